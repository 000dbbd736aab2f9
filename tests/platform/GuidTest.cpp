/*
 * Pins the text form of GUIDs in both directions and the bit layout of freshly made ones. One
 * sample value links the first two tests: it is written out and read back, then serves as the
 * marker that a refused parse must leave alone. New GUIDs pass through the same writer and reader,
 * so the two must agree on them as well.
 */
#include "platform/ole/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace lm::ole {
namespace {

constexpr GUID kSample = {
    0x0D3C4E5F, 0x1A2B, 0x3C4D, {0x5E, 0x6F, 0x70, 0x81, 0x92, 0xA3, 0xB4, 0xC5}};

TEST(GuidTest, TextForm) {
    EXPECT_EQ(GuidToString(kSample), "{0D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5}");
    GUID g{};
    // Reading takes lower-case digits although writing yields upper case.
    ASSERT_TRUE(StringToGuid("{0d3c4e5f-1a2b-3c4d-5e6f-708192a3b4c5}", g));
    EXPECT_EQ(g, kSample);
}

TEST(GuidTest, StrictParsing) {
    const char* bad[] = {
        "0D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5",    // no braces
        "{0D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5",   // no closing brace
        "{0D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5} ", // trailing blank
        "{0D3C4E5F-1A2B-3C4D-5E6F708192A3B4C5-}",  // misplaced dash
        "{0D3C4E5G-1A2B-3C4D-5E6F-708192A3B4C5}",  // not hex
        "{ D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5}",  // blank
        "{+D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5}",  // sign
        "",
    };
    for (const char* text : bad) {
        // Starts from a known value so that a parser storing fields before it has checked the
        // whole text is caught.
        GUID g = kSample;
        EXPECT_FALSE(StringToGuid(text, g)) << text;
        EXPECT_EQ(g, kSample) << "unchanged on failure";
    }
}

TEST(GuidTest, NewGuidsAreVersion4AndDistinct) {
    std::set<GUID> seen;
    for (int i = 0; i < 100; ++i) {
        const GUID g = NewGuid();
        // The version is the top four bits of Data3: 0x4ABC >> 12 gives 4.
        EXPECT_EQ(g.Data3 >> 12, 4);
        // The two top bits must be 10, so the first byte of Data4 lies between 0x80 and 0xBF.
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        GUID back{};
        ASSERT_TRUE(StringToGuid(GuidToString(g), back));
        EXPECT_EQ(back, g);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100u);
}

} // namespace
} // namespace lm::ole
