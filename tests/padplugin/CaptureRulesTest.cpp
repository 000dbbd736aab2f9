/*
 * Pins the tables that turn the size, pen and format texts of the settings into the numbers a
 * capture uses, including what unknown or empty texts fall back to.
 */
#include "padplugin/core/dlgGetVezaSign.h"

#include <gtest/gtest.h>

namespace lm::pad {
namespace {

TEST(CaptureRules, InkWidthForEverySizeAndPen) {
    // Bold is three times the scale (3, 6, 9) and an unnamed pen the scale plus one; "Huge" and
    // "Thick" count as if empty, giving 2 and 3.
    struct Case {
        const char* size;
        const char* pen;
        int scale;
        int width;
    } cases[] = {
        {"Small", "Fine", 1, 1}, {"Small", "", 1, 2},
        {"Small", "Bold", 1, 3}, {"", "Fine", 2, 2},
        {"", "", 2, 3},          {"", "Bold", 2, 6},
        {"Large", "Fine", 3, 2}, {"Large", "Normal", 3, 4},
        {"Large", "Bold", 3, 9}, {"large", "bold", 3, 9},
        {"Huge", "Thick", 2, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StreamScale(c.size), c.scale) << c.size;
        EXPECT_EQ(StreamInkWidth(StreamScale(c.size), c.pen), c.width) << c.size << "/" << c.pen;
    }
}

TEST(CaptureRules, FormatCodesIgnoreCaseAndDefaultToJpeg) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"bmp", 0}, {"BMP", 0}, {"jpg", 1}, {"jpeg", 1}, {"GIF", 2},
                 {"gif", 2}, {"tif", 1}, {"png", 1}, {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CaptureFormatCode(c.text), c.code) << c.text;
}

} // namespace
} // namespace lm::pad
