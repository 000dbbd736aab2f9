/*
 * Compresses Bitmaps to JPEG in memory and reads JPEG data back, in full or only its header. The
 * work is split in two layers because libjpeg reports fatal errors by a long jump: EncodeInto and
 * DecodeInto run the library between setjmp and destroy and answer with a return value, while
 * EncodeJpeg and Decode sit outside the jump and turn that value into an ImageError. Results
 * travel in structs owned by the outer layer, so they outlive a jump.
 */
#include "platform/gfx/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <jpeglib.h>

namespace lm::gfx {

namespace {

// A small progressive file can hold a great many scans, each costing a pass over the picture, so
// the data size alone does not bound the decoding time.
constexpr int kMaxScans = 1000;
// Bytes that libjpeg may use for its own working storage; the output Bitmap is allocated
// separately and does not count.
constexpr long kMaxWorkMemory = 512L * 1024 * 1024;

// libjpeg calls error_exit on fatal errors; we jump back to the setjmp of the calling routine,
// which cleans up and reports the message. The routines that call setjmp keep every C++
// object with a destructor outside the region that a jump can cross.
struct ErrorManager {
    // Must stay the first member: the callbacks cast cinfo->err back to ErrorManager, which works
    // only while both share one address.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this never returns. The message is formatted before the jump, because the
// code after setjmp destroys cinfo.
extern "C" void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Replaces the default output to stderr. Warnings about recoverable damage are dropped as well, so
// such a picture still decodes.
extern "C" void SilentMessage(j_common_ptr) {}

// Runs as libjpeg's progress monitor. Scan 1000 passes and scan 1001 leaves through the same jump
// as a fatal error.
extern "C" void LimitScans(j_common_ptr cinfo) {
    if (cinfo->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (d->input_scan_number > kMaxScans) {
            auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
            std::snprintf(err->message, sizeof err->message, "too many scans");
            std::longjmp(err->jump, 1);
        }
    }
}

// The defaults go in first, since jpeg_std_error would overwrite the two handlers. The jump target
// is not set here: the caller must reach setjmp before its first libjpeg call.
void InstallErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = SilentMessage;
    err.message[0] = '\0';
}

struct EncodeState {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

// Returns false with the message in err on a libjpeg error.
bool EncodeInto(const Bitmap& bmp, int quality, EncodeState& out, ErrorManager& err) {
    jpeg_compress_struct cinfo;
    // If the create call itself fails, destroy then finds a null memory manager and has nothing to
    // release.
    std::memset(&cinfo, 0, sizeof cinfo);
    InstallErrors(err);
    cinfo.err = &err.pub;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out.buffer, &out.size);
    cinfo.image_width = static_cast<JDIMENSION>(bmp.Width());
    cinfo.image_height = static_cast<JDIMENSION>(bmp.Height());
    cinfo.input_components = 3;
    // Has to precede jpeg_set_defaults, which picks the file's colour space from the input's.
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // TRUE caps the table entries at 255, as baseline JPEG needs.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg advances next_scanline itself. Passing one row pointer per call makes the Bitmap's
    // row padding irrelevant.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bmp.ScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the last bytes and stores the final buffer address and length in out.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Tells Decode where the message is: in the ErrorManager for JpegError, in the request's problem
// text for BadHeader.
enum class DecodeResult { Done, JpegError, BadHeader };

// Input and results of one decode. out may stay null only when headerOnly is set.
struct DecodeRequest {
    std::span<const std::uint8_t> data;
    bool headerOnly = false;
    int width = 0;
    int height = 0;
    int components = 0;
    std::array<std::array<std::uint16_t, 64>, NUM_QUANT_TBLS> tables{};
    std::array<bool, NUM_QUANT_TBLS> hasTable{};
    Bitmap* out = nullptr;
    char problem[128] = {};
};

DecodeResult DecodeInto(DecodeRequest& req, ErrorManager& err) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    InstallErrors(err);
    cinfo.err = &err.pub;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::JpegError;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxWorkMemory;
    progress.progress_monitor = LimitScans;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, req.data.data(), static_cast<unsigned long>(req.data.size()));
    // TRUE makes a stream with tables but no picture an error. Reading stops at the first scan, so
    // only tables defined before it are seen below.
    jpeg_read_header(&cinfo, TRUE);
    const auto width = static_cast<std::int64_t>(cinfo.image_width);
    const auto height = static_cast<std::int64_t>(cinfo.image_height);
    // Checked before jpeg_start_decompress allocates for the picture. The product needs 64 bits:
    // 65535 x 65535 is 4294836225.
    if (width <= 0 || height <= 0 || width * height > kMaxBitmapPixels) {
        std::snprintf(req.problem, sizeof req.problem, "size %lld x %lld refused",
                      static_cast<long long>(width), static_cast<long long>(height));
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::BadHeader;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK ||
        (cinfo.num_components != 1 && cinfo.num_components != 3)) {
        std::snprintf(req.problem, sizeof req.problem, "colour space not supported");
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::BadHeader;
    }
    req.width = static_cast<int>(width);
    req.height = static_cast<int>(height);
    req.components = cinfo.num_components;
    for (int i = 0; i < NUM_QUANT_TBLS; ++i) {
        if (cinfo.quant_tbl_ptrs[i] == nullptr)
            continue;
        req.hasTable[i] = true;
        std::copy(cinfo.quant_tbl_ptrs[i]->quantval, cinfo.quant_tbl_ptrs[i]->quantval + 64,
                  req.tables[i].begin());
    }
    if (req.headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::Done;
    }
    // Only effective between reading the header, which sets a default, and starting the
    // decompressor.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    // The rows below are sized from the header, so a different output format would write past
    // their ends.
    if (cinfo.output_components != 3 || static_cast<std::int64_t>(cinfo.output_width) != width ||
        static_cast<std::int64_t>(cinfo.output_height) != height) {
        std::snprintf(req.problem, sizeof req.problem, "unexpected output format");
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::BadHeader;
    }
    // An exception leaving this function would skip jpeg_destroy_decompress, so a failed
    // allocation becomes a flag and then an ordinary refusal.
    bool allocated = true;
    try {
        *req.out = Bitmap::Uninitialised(req.width, req.height); // every row is decoded
    } catch (...) {
        allocated = false;
    }
    if (!allocated) {
        std::snprintf(req.problem, sizeof req.problem, "out of memory");
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::BadHeader;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = req.out->ScanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return DecodeResult::Done;
}

void Decode(DecodeRequest& req) {
    // The upper bound keeps the cast to unsigned long in DecodeInto from cutting the size.
    if (req.data.size() < 4 || req.data.size() > std::numeric_limits<unsigned long>::max() / 2)
        throw ImageError("Invalid JPEG: too short");
    if (req.data[0] != 0xFF || req.data[1] != 0xD8)
        throw ImageError("Invalid JPEG: no start of image");
    ErrorManager err;
    DecodeResult result = DecodeInto(req, err);
    if (result == DecodeResult::JpegError)
        throw ImageError(std::string("Invalid JPEG: ") + err.message);
    if (result == DecodeResult::BadHeader)
        throw ImageError(std::string("Invalid JPEG: ") + req.problem);
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality) {
    if (bitmap.Empty())
        throw ImageError("Cannot code an empty bitmap as JPEG");
    Bitmap converted;
    const Bitmap* src = &bitmap;
    // The encoder is told to expect three bytes per pixel, so other formats are converted in a
    // local Bitmap first.
    if (bitmap.Format() != PixelFormat::Bpp24) {
        converted = bitmap;
        converted.SetPixelFormat(PixelFormat::Bpp24);
        src = &converted;
    }
    ErrorManager err;
    EncodeState state;
    const bool ok = EncodeInto(*src, std::clamp(quality, 1, 100), state, err);
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(state.buffer, &std::free);
    std::vector<std::uint8_t> bytes;
    if (ok && state.buffer != nullptr)
        bytes.assign(state.buffer, state.buffer + state.size);
    if (!ok)
        throw ImageError(std::string("JPEG coding failed: ") + err.message);
    return bytes;
}

Bitmap DecodeJpeg(std::span<const std::uint8_t> data) {
    Bitmap out;
    DecodeRequest req;
    req.data = data;
    req.out = &out;
    Decode(req);
    return out;
}

JpegInfo ReadJpegInfo(std::span<const std::uint8_t> data) {
    DecodeRequest req;
    req.data = data;
    req.headerOnly = true;
    Decode(req);
    JpegInfo info;
    info.width = req.width;
    info.height = req.height;
    info.components = req.components;
    // Empty slots are skipped, so an index in quantTables is not a slot number: tables in slots 0
    // and 2 become entries 0 and 1.
    for (int i = 0; i < NUM_QUANT_TBLS; ++i)
        if (req.hasTable[i])
            info.quantTables.push_back(req.tables[i]);
    return info;
}

} // namespace lm::gfx
