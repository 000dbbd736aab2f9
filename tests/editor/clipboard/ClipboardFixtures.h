// Layout records and a small picture shared by the copy and paste tests.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lm::test {

inline const AnsiString kClipHeader = "typcsz\tver4.12\twid85.60\thei53.98\t";
inline const AnsiString kClipShape =
    "typshp\tlft10.00\ttop12.00\twid20.00\thei8.00\tshp0\tpcl0\tbcl16777215\t";
inline const AnsiString kClipPicture =
    "typfim\tlft50.00\ttop5.00\twid8.00\thei4.00\trat1\tang0\tdatpic.bmp";

// An 8 x 4 BMP with a different colour in every pixel, so any change to a byte shows.
inline std::string SmallPictureBytes() {
    gfx::Bitmap bitmap(8, 4);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            bitmap.SetPixel(x, y, gfx::RgbColor(x * 30, y * 60, 200));
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace lm::test
