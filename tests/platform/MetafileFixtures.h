#pragma once
// Small metafiles written record by record for the tests.
#include <cstdint>
#include <vector>

namespace lm::gfx::testing {

// A WMF showing a filled rectangle (left, top, right, bottom in logical units) of colour
// 0x00BBGGRR on a window of width x height units; placeable with unitsPerInch when not 0.
std::vector<std::uint8_t> MakeWmf(int width, int height, int unitsPerInch, std::uint32_t color,
                                  int left, int top, int right, int bottom);

// An EMF with a frame of frameW x frameH (0.01 mm) and bounds of boundsW x boundsH device
// pixels, showing a filled rectangle in device pixels.
std::vector<std::uint8_t> MakeEmf(int frameW, int frameH, int boundsW, int boundsH,
                                  std::uint32_t color, int left, int top, int right, int bottom);

} // namespace lm::gfx::testing
