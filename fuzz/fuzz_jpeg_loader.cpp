// libFuzzer target: the JPEG loader (header reading and decoding).
#include "platform/gfx/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        (void)lm::gfx::ReadJpegInfo({data, size});
        const lm::gfx::Bitmap bmp = lm::gfx::DecodeJpeg({data, size});
        if (!bmp.Empty())
            (void)bmp.Pixel(bmp.Width() - 1, bmp.Height() - 1);
    } catch (const lm::gfx::ImageError&) {
    }
    return 0;
}
