#pragma once
// The effect parameters of an image object: record normalising, whether effects are asked for,
// keypad sample positions, and the parameters read with their defaults.
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm {

// Every TAB-separated item without "=" gets one after its third character (hei40.00 becomes
// hei=40.00); the items are joined again with TAB.
AnsiString NormalizePropertyString(const AnsiString& text);

// Params with ";" turned into TAB: trp present and not "0", opa present and not "0", or ImFx
// present and not empty.
bool HasImageEffects(const AnsiString& params);

// Pixel of keypad position 1 to 9 (7 8 9 top, 4 5 6 middle, 1 2 3 bottom) of a W x H bitmap.
std::optional<std::pair<int, int>> KeypadPixel(int position, int width, int height);
// Colour of the keypad pixel, 0x1FFFFFFF for a position that is not 1 to 9 or an empty bitmap.
gfx::Color PixelColorAtPosition(int position, const gfx::Bitmap& bitmap);

inline constexpr gfx::Color NoPositionColor = 0x1FFFFFFF;

// The parameters of one image object (TAB-separated name-value items).
struct ImageEffectParams {
    AnsiString Trp = "0"; // "0", a keypad position, or RRGGBB
    int Tpf = -1;         // -1 whole picture, 0 or more region spread
    int Tpt = 0;          // tolerance per channel, 0..255
    AnsiString Opa = "100";
    int Opacity = 100; // Opa as a percent, clamped to 0..100
    AnsiString ImFx;
    double Hei = 40;      // object height in millimetres
    double LineSpace = 1; // millimetres
    gfx::Color LineColor = 0x000000;
    int LineThreshold = 127;

    static ImageEffectParams Read(const AnsiString& params);
    // Line distance in pixels for a picture Height pixels high, kept within 1..255.
    int LineSpacingPixels(int height) const;
};

} // namespace lm
