/*
 * Converts EMF and WMF bytes to SVG text with two libraries that are opened at run time, not
 * linked. The first use of each library fills a table of function pointers that stays for the life
 * of the process. A conversion works on its own copy of the input, calls the library under one
 * shared lock and copies the result into a string. Failures give an empty string, which callers
 * must test for.
 */
#include "platform/gfx/MetafileSvg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <dlfcn.h>
#include <emf2svg.h>
// libwmf's headers need FreeType's include folder (pkg-config libwmf); without it WMF
// pictures keep their size but draw nothing.
#if __has_include(<ft2build.h>)
#include <libwmf/api.h>
#include <libwmf/svg.h>
#define LM_HAVE_LIBWMF 1
#else
#define LM_HAVE_LIBWMF 0
#endif

namespace lm::gfx {

namespace {

// Callers take F from the header's own declaration through decltype, so the pointer type follows
// the installed header. The symbol name is not checked by the compiler.
template <class F> bool Resolve(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

struct Emf2Svg {
    decltype(&::emf2svg) convert = nullptr;
    bool ok = false;

    Emf2Svg() {
        // RTLD_NOW makes unresolved symbols fail here and not in the middle of a conversion. The
        // handle is never closed, because the function pointers stay in use.
        void* lib = dlopen("libemf2svg.so.1", RTLD_NOW | RTLD_LOCAL);
        ok = lib && Resolve(lib, "emf2svg", convert);
    }
};

#if LM_HAVE_LIBWMF
struct Wmf {
    decltype(&::wmf_api_create) apiCreate = nullptr;
    decltype(&::wmf_api_destroy) apiDestroy = nullptr;
    decltype(&::wmf_mem_open) memOpen = nullptr;
    decltype(&::wmf_scan) scan = nullptr;
    decltype(&::wmf_play) play = nullptr;
    decltype(&::wmf_stream_create) streamCreate = nullptr;
    decltype(&::wmf_stream_destroy) streamDestroy = nullptr;
    decltype(&::wmf_svg_function) svgFunction = nullptr;
    bool ok = false;

    Wmf() {
        void* lib = dlopen("libwmf-0.2.so.7", RTLD_NOW | RTLD_LOCAL);
        // Stops at the first missing symbol and leaves the later pointers null, so nothing may be
        // called unless ok is true.
        ok = lib && Resolve(lib, "wmf_api_create", apiCreate) &&
             Resolve(lib, "wmf_api_destroy", apiDestroy) && Resolve(lib, "wmf_mem_open", memOpen) &&
             Resolve(lib, "wmf_scan", scan) && Resolve(lib, "wmf_play", play) &&
             Resolve(lib, "wmf_stream_create", streamCreate) &&
             Resolve(lib, "wmf_stream_destroy", streamDestroy) &&
             Resolve(lib, "wmf_svg_function", svgFunction);
    }
};

#else
// Keeps WmfLib() and WmfLibraryAvailable() compiling without the headers; ok stays false.
struct Wmf {
    bool ok = false;
};
#endif

const Emf2Svg& EmfLib() {
    // Built once, on the first call, even with several threads. A failed load is remembered as
    // well.
    static const Emf2Svg lib;
    return lib;
}

const Wmf& WmfLib() {
    static const Wmf lib;
    return lib;
}

// The libraries keep global state (font caches); one conversion at a time.
std::mutex& ConversionLock() {
    static std::mutex m;
    return m;
}

} // namespace

bool EmfLibraryAvailable() {
    return EmfLib().ok;
}
bool WmfLibraryAvailable() {
    return WmfLib().ok;
}

std::string EmfToSvg(std::span<const std::uint8_t> emf, double width, double height) {
    const auto& lib = EmfLib();
    if (!lib.ok || emf.empty())
        return {};
    // The converter takes a writable pointer, and the description offset may be cleared below.
    std::vector<char> copy(emf.begin(), emf.end());
    // The converter reads a description at its offset even when its length is 0.
    if (copy.size() >= 68 && copy[60] == 0 && copy[61] == 0 && copy[62] == 0 && copy[63] == 0)
        std::fill(copy.begin() + 64, copy.begin() + 68, '\0');
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = width;
    options.imgHeight = height;
    char* out = nullptr;
    size_t outLength = 0;
    int ok = 0;
    {
        // Only the library call needs the lock; the result belongs to this call.
        std::lock_guard<std::mutex> guard(ConversionLock());
        ok = lib.convert(copy.data(), copy.size(), &out, &outLength, &options);
    }
    std::string svg;
    if (ok && out)
        svg.assign(out, outLength);
    // Also reached on failure, where freeing a null pointer does nothing.
    std::free(out);
    return svg;
}

#if !LM_HAVE_LIBWMF
std::string WmfToSvg(std::span<const std::uint8_t>, const WmfFrame&, int, int) {
    return {};
}
#else
std::string WmfToSvg(std::span<const std::uint8_t> wmf, const WmfFrame& frame, int width,
                     int height) {
    const auto& lib = WmfLib();
    if (!lib.ok || wmf.empty())
        return {};
    std::vector<unsigned char> copy(wmf.begin(), wmf.end());
    // Held until the return, so creating, playing and destroying the API form one unit.
    std::lock_guard<std::mutex> guard(ConversionLock());
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    // Selects the SVG device; it is read because WMF_OPT_FUNCTION is among the flags.
    options.function = lib.svgFunction;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    if (lib.apiCreate(&api, flags, &options) != wmf_E_None) {
        // A failed create may still have left an API object to release.
        if (api)
            lib.apiDestroy(api);
        return {};
    }
    std::string svg;
    wmfD_Rect bbox;
    std::memset(&bbox, 0, sizeof bbox);
    // The order is fixed: open, scan, then play. The scan writes the bounds it found into bbox.
    if (lib.memOpen(api, copy.data(), static_cast<long>(copy.size())) == wmf_E_None &&
        lib.scan(api, 0, &bbox) == wmf_E_None) {
        auto* ddata = WMF_SVG_GetData(api);
        // Show the whole picture, not only the drawn part that the scan found.
        bbox.TL.x = static_cast<float>(frame.left);
        bbox.TL.y = static_cast<float>(frame.top);
        bbox.BR.x = static_cast<float>(frame.right);
        bbox.BR.y = static_cast<float>(frame.bottom);
        const unsigned int w = static_cast<unsigned int>(width);
        const unsigned int h = static_cast<unsigned int>(height);
        // With no FILE given, the stream collects its output in memory.
        ddata->out = lib.streamCreate(api, nullptr);
        ddata->bbox = bbox;
        ddata->Description = const_cast<char*>("");
        ddata->width = w;
        ddata->height = h;
        // Embeds bitmaps in the SVG text, so the result needs no files beside it.
        ddata->flags |= WMF_SVG_INLINE_IMAGES;
        const bool played = ddata->out && lib.play(api, 0, &bbox) == wmf_E_None;
        char* buffer = nullptr;
        unsigned long length = 0;
        // Closing the stream hands over its buffer, so this is done even when playing failed. The
        // text is used only after a complete play.
        if (ddata->out)
            lib.streamDestroy(api, ddata->out, &buffer, &length);
        if (played && buffer)
            svg.assign(buffer, length);
        // The stream's memory belongs to the library's allocator, released with the API.
    }
    // Releases the stream's buffer too, so svg must have its copy by now.
    lib.apiDestroy(api);
    return svg;
}
#endif

} // namespace lm::gfx
