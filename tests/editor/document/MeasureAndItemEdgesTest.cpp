// Odd inputs of the length conversions and of the copied record items.
#include "editor/document/Measures.h"
#include "editor/document/RecordItems.h"

#include <gtest/gtest.h>

#include <limits>

namespace lm::editor {
namespace {

TEST(MeasureZoom, AZoomThatIsNoPositiveNumberCountsAsOne) {
    const double zooms[] = {0.0, -2.0, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double zoom : zooms) {
        SCOPED_TRACE(zoom);
        EXPECT_EQ(MmToPixels(10.0, zoom), 40);
        EXPECT_EQ(MmToZoomedPixels(10.1, zoom), 40);
        EXPECT_DOUBLE_EQ(PixelsToMm(40, zoom), 10.0);
    }
    // Usable zooms do scale: 10 * 4 * 0.5 = 20 pixels, and 40 / (4 * 2) = 5 mm.
    EXPECT_EQ(MmToPixels(10.0, 0.5), 20);
    EXPECT_DOUBLE_EQ(PixelsToMm(40, 2.0), 5.0);
}

TEST(CopyPropertyItem, AnEmptyValueIsCopiedOnlyWhenForced) {
    struct Case {
        const char* source;
        bool force;
        const char* result;
    };
    // The source x1 has no rat item and is treated like an empty one: nothing is added to a unless
    // forced, and then a bare rat.
    const Case cases[] = {
        {"rat1\t", false, "a\trat1\t"}, {"rat1\t", true, "a\trat1\t"}, {"rat\t", false, "a\t"},
        {"rat\t", true, "a\trat\t"},    {"x1\t", false, "a\t"},        {"x1\t", true, "a\trat\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyPropertyItem("rat", c.source, "a\t", c.force), c.result)
            << c.source << " " << c.force;
}

} // namespace
} // namespace lm::editor
