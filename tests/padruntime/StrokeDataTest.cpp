/*
 * Checks the text form of a signature in both directions. Parsing yields a stroke set or, on bad
 * input, nothing plus a message that names the line, and formatting a set must give text that
 * parses back to the same strokes. The built-in sample is held to the bounds of its own area.
 */
#include "padruntime/core/StrokeData.h"

#include <gtest/gtest.h>

namespace lm::padrt {
namespace {

TEST(StrokeData, ReadsAreaStrokesAndComments) {
    const std::optional<StrokeSet> set = ParseStrokes("# a pad\n"
                                                      "area 640 480\r\n"
                                                      "\n"
                                                      "  stroke 1,2 3.5,-4\n"
                                                      "stroke\n"
                                                      "stroke 7,8\n");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->areaWidth, 640);
    EXPECT_EQ(set->areaHeight, 480);
    ASSERT_EQ(set->strokes.size(), 2u); // the empty stroke is dropped
    EXPECT_EQ(set->strokes[0], (Stroke{{1, 2}, {3.5, -4}}));
    EXPECT_EQ(set->strokes[1], (Stroke{{7, 8}}));
    // Formatting and parsing again must lose nothing, including the fraction in 3.5 and the
    // negative coordinate.
    EXPECT_EQ(ParseStrokes(FormatStrokes(*set))->strokes, set->strokes);
}

TEST(StrokeData, RefusesMalformedText) {
    const char* const bad[] = {
        "area 0 240\n",   "area 320\n",     "area 320 240 1\n", "stroke 1;2\n",   "stroke 1,2abc\n",
        "stroke inf,2\n", "stroke nan,1\n", "stroke +1,2\n",    "line 1,2 3,4\n", "stroke 1,\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ParseStrokes(text, &error));
        // Searching backwards from position 0 can only match at the start, so this demands the
        // message begin with the line number.
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u);
    }
}

TEST(StrokeData, TheSampleIsASignature) {
    const StrokeSet& sample = SampleSignature();
    EXPECT_GE(sample.strokes.size(), 3u);
    std::size_t points = 0;
    for (const Stroke& stroke : sample.strokes) {
        points += stroke.size();
        // Both ends are inclusive: a point may lie exactly on the width or the height.
        for (const StrokePoint& p : stroke) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, sample.areaWidth);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, sample.areaHeight);
        }
    }
    EXPECT_GT(points, 200u);
}

} // namespace
} // namespace lm::padrt
