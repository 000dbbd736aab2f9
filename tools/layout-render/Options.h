#pragma once
// Command line of layout-render, read with QCommandLineParser.
#include <optional>
#include <string>
#include <vector>

namespace lm::tools {

// Resolution limits of --dpi. The largest keeps a CR80 card (85.6 x 54 mm) under the bitmap
// limit of 100 megapixels.
inline constexpr int kMinDpi = 1;
inline constexpr int kMaxDpi = 3600;
// Limits of one side of --size in pixels; the whole picture must also stay within 100
// megapixels.
inline constexpr int kMaxSide = 20000;

struct RenderOptions {
    bool help = false;
    bool version = false;
    std::string layout;
    std::string output;
    std::optional<int> mode;
    std::optional<std::string> size;
    std::optional<int> dpi;
    std::optional<int> bpp;
    bool invert = false;
    std::optional<std::string> dataFile;
    std::optional<std::string> hostDir;
    std::optional<std::string> printerName;
    bool dumpRecords = false;
    bool dumpImages = false;
    bool dumpGeometry = false;
};

// Parses the arguments after the program name; on failure gives nullopt and sets Error.
// --help and --version anywhere give options with help or version set and nothing checked.
std::optional<RenderOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string UsageText();

} // namespace lm::tools
