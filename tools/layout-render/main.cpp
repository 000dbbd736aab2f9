// layout-render: reads a layout file of any kind and prints or renders it.
#include "Dump.h"
#include "Options.h"
#include "Render.h"

#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingState.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/UiService.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    using namespace lm;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << tools::UsageText;
        return 0;
    }
    std::string error;
    std::optional<tools::RenderOptions> options = tools::ParseOptions(args, error);
    if (!options) {
        std::cerr << "layout-render: " << error << "\n" << tools::UsageText;
        return 2;
    }
    if (options->hostDir) {
        ::setenv("LM_HOST_DIR", options->hostDir->c_str(), 1);
    }
    std::filesystem::path layout(options->layout);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(layout, ec)) {
        std::cerr << "layout-render: cannot open " << options->layout << "\n";
        return 1;
    }
    LayoutReadingState& state = ReadingState();
    state.BeginRendering();
    try {
        OpenLayoutFile(layout, state.layoutLines);
    } catch (const std::exception& e) {
        std::cerr << "layout-render: " << e.what() << "\n";
        return 1;
    }
    if (options->dumpRecords) {
        tools::DumpRecords(state.layoutLines, std::cout);
    }
    if (options->dumpImages) {
        tools::DumpImages(state.embeddedImages, std::cout);
    }
    if (!options->output.empty() || options->dumpGeometry) {
        // Messages go to standard error and never wait for an answer.
        static ui::ConsoleUiService console(std::cerr);
        const char* uiMode = std::getenv("LM_UI");
        if (uiMode == nullptr || std::string(uiMode) != "qt")
            ui::SetUi(&console);
        ui::EnsureApplication();
        return tools::RenderLayout(*options, std::cout, std::cerr);
    }
    if (!options->dumpRecords && !options->dumpImages) {
        std::cerr << "layout-render: nothing to do\n" << tools::UsageText;
        return 2;
    }
    return 0;
}
