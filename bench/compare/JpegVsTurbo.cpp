// Our JPEG coding (platform/gfx/JpegCodec) against libjpeg-turbo called directly with the same
// parameters: decoding into a BGR buffer, and coding at quality 100 (the capture's setting)
// into memory.
#include "SideBySide.h"
#include "TestPictures.h"
#include "platform/gfx/JpegCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

using lm::gfx::Bitmap;

// Decodes into tightly packed BGR rows. The standard error manager ends the process on a fatal
// error, so there is no failure result for the caller to check.
std::vector<std::uint8_t> TurboDecode(const std::vector<std::uint8_t>& data) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    // The library reads straight from the vector's memory, which must therefore stay alive and
    // unchanged until decoding is finished.
    jpeg_mem_src(&cinfo, data.data(), data.size());
    jpeg_read_header(&cinfo, TRUE);
    // Belongs between these two calls: reading the header sets a default output colour space, and
    // starting the decompression fixes the choice.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    // The output size is valid only once decompression has started. A picture 640 pixels wide
    // gives rows of 1920 bytes.
    const size_t row = static_cast<size_t>(cinfo.output_width) * 3;
    std::vector<std::uint8_t> out(row * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW line = out.data() + row * cinfo.output_scanline;
        // Each call advances output_scanline, which both ends the loop and places the next row.
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

// Returns the length of the JPEG and drops its bytes. The input must hold h rows of w * 3 bytes
// without padding.
size_t TurboEncode(const std::vector<std::uint8_t>& bgr, int w, int h, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and enlarges it as
    // needed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality
    // tables, so the quality comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t row = static_cast<size_t>(w) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library's row type isn't const, but compression only reads the samples.
        JSAMPROW line = const_cast<std::uint8_t*>(bgr.data()) + row * cinfo.next_scanline;
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor doesn't release the output memory; it belongs to the caller.
    std::free(buffer);
    return size;
}

// Copies row by row through ScanLine, so the result doesn't depend on how the bitmap lays out its
// rows in memory.
std::vector<std::uint8_t> Packed(const Bitmap& bmp) {
    const size_t row = static_cast<size_t>(bmp.Width()) * 3;
    std::vector<std::uint8_t> out(row * static_cast<size_t>(bmp.Height()));
    for (int y = 0; y < bmp.Height(); ++y)
        std::copy_n(bmp.ScanLine(y), row, out.data() + row * static_cast<size_t>(y));
    return out;
}

void BM_JpegDecodeVsTurbo(benchmark::State& state) {
    const Bitmap picture =
        lm::bench::PhotoPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Coded once, so that both decoders work on identical bytes.
    const std::vector<std::uint8_t> jpeg = lm::gfx::EncodeJpeg(picture, 85);
    lm::bench::SideBySide(
        state, [&] { benchmark::DoNotOptimize(lm::gfx::DecodeJpeg(jpeg).ScanLine(0)); },
        [&] { benchmark::DoNotOptimize(TurboDecode(jpeg).data()); });
}

void BM_JpegEncodeVsTurbo(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const Bitmap picture = lm::bench::PhotoPicture(w, h);
    // Packed ahead of the comparison, which keeps this conversion out of the peer's time.
    const std::vector<std::uint8_t> bgr = Packed(picture);
    lm::bench::SideBySide(
        state, [&] { benchmark::DoNotOptimize(lm::gfx::EncodeJpeg(picture, 100).data()); },
        [&] { benchmark::DoNotOptimize(TurboEncode(bgr, w, h, 100)); });
}

// With manual time the library reports the durations handed to it for each iteration instead of
// timing the loop itself.
void Args(benchmark::internal::Benchmark* b) {
    b->Args({640, 398})->Args({1920, 1440});
    b->ArgNames({"w", "h"})->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_JpegDecodeVsTurbo)->Apply(Args);
BENCHMARK(BM_JpegEncodeVsTurbo)->Apply(Args);

} // namespace
