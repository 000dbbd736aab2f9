#include "Options.h"

#include <charconv>

namespace lm::tools {

const char* const UsageText =
    "usage: layout-render LAYOUT [-o out.png|out.bmp|out.pdf] [--mode N] [--size WxH]\n"
    "                     [--dpi N] [--bpp 1|24] [--invert] [--data FILE] [--host-dir DIR]\n"
    "                     [--printer-name NAME] [--dump-records] [--dump-images]\n"
    "                     [--dump-geometry]\n"
    "  --mode N       render mode: -1 or 2 print (default), 25 print, 4 preview,\n"
    "                 1 print with placeholders, any other plain\n"
    "  --size WxH     output size in pixels (default: the card's size at --dpi)\n"
    "  --dpi N        resolution (default 96)\n"
    "  --bpp 1|24     pixel format of a BMP or PNG (default 24)\n"
    "  --invert       invert a one-bit output (the pad's background form)\n"
    "  --data FILE    card data file instead of the one the layout names\n"
    "  --host-dir DIR the host program's folder (pictures, logo folders)\n"
    "  --printer-name NAME  the selected printer's name\n"
    "  --dump-geometry      print the card's placement and every object's rectangle\n"
    "  --dump-records       print every record read, TABs shown as \\t\n"
    "  --dump-images        print the embedded pictures with their names and sizes\n";

namespace {

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::optional<RenderOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    RenderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(what) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        auto number = [&](const char* what, std::optional<int>& out) {
            auto text = value(what);
            int n = 0;
            if (!text) {
                return false;
            }
            if (!ParseInt(*text, n)) {
                error = std::string(what) + " needs a number, not \"" + *text + "\"";
                return false;
            }
            out = n;
            return true;
        };
        if (arg == "-o") {
            auto v = value("-o");
            if (!v) {
                return std::nullopt;
            }
            options.output = *v;
        } else if (arg == "--mode") {
            if (!number("--mode", options.mode)) {
                return std::nullopt;
            }
        } else if (arg == "--dpi") {
            if (!number("--dpi", options.dpi)) {
                return std::nullopt;
            }
        } else if (arg == "--bpp") {
            if (!number("--bpp", options.bpp)) {
                return std::nullopt;
            }
            if (*options.bpp != 1 && *options.bpp != 24) {
                error = "--bpp is 1 or 24";
                return std::nullopt;
            }
        } else if (arg == "--size" || arg == "--data" || arg == "--host-dir" ||
                   arg == "--printer-name") {
            auto v = value(arg.c_str());
            if (!v) {
                return std::nullopt;
            }
            (arg == "--size"       ? options.size
             : arg == "--data"     ? options.dataFile
             : arg == "--host-dir" ? options.hostDir
                                   : options.printerName) = *v;
        } else if (arg == "--invert") {
            options.invert = true;
        } else if (arg == "--dump-records") {
            options.dumpRecords = true;
        } else if (arg == "--dump-images") {
            options.dumpImages = true;
        } else if (arg == "--dump-geometry") {
            options.dumpGeometry = true;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (options.layout.empty()) {
            options.layout = arg;
        } else {
            error = "more than one layout given";
            return std::nullopt;
        }
    }
    if (options.layout.empty()) {
        error = "no layout given";
        return std::nullopt;
    }
    return options;
}

} // namespace lm::tools
