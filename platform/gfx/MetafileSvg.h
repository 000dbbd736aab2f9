#pragma once
// Metafiles as SVG documents, converted by Debian's metafile libraries: libemf2svg for EMF,
// libwmf's SVG device for WMF. The libraries are loaded on first use; without them the
// conversions give empty text.
#include <cstdint>
#include <span>
#include <string>

namespace lm::gfx {

// SVG of an EMF file drawn at width x height; empty on failure.
std::string EmfToSvg(std::span<const std::uint8_t> emf, double width, double height);
// The part of a WMF picture to show, in points (1/72 inch) for placeable files and in logical
// units for plain ones.
struct WmfFrame {
    double left = 0, top = 0, right = 0, bottom = 0;
};
// SVG of a WMF file (placeable or not) showing frame at width x height; empty on failure.
std::string WmfToSvg(std::span<const std::uint8_t> wmf, const WmfFrame& frame, int width,
                     int height);

// Whether each library could be loaded.
bool EmfLibraryAvailable();
bool WmfLibraryAvailable();

} // namespace lm::gfx
