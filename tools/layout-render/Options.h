#pragma once
// Command line of layout-render.
#include <optional>
#include <string>
#include <vector>

namespace lm::tools {

struct RenderOptions {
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
std::optional<RenderOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const UsageText;

} // namespace lm::tools
