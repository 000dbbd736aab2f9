// libFuzzer target: the BMP reader.
#include "platform/gfx/BmpCodec.h"

// ImageError is the accepted answer to bad input; any other exception escapes and ends the fuzzing
// run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        const lm::gfx::Bitmap bmp = lm::gfx::ReadBmp({data, size});
        if (!bmp.Empty())
            (void)bmp.Pixel(bmp.Width() - 1, bmp.Height() - 1);
    } catch (const lm::gfx::ImageError&) {
    }
    return 0;
}
