// layout-render: reads a layout file of any kind and prints or renders it.
#include "Dump.h"
#include "Options.h"
#include "Render.h"

#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingState.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/ShownText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/UiService.h"
#include "tools/common/FileChecks.h"
#include "tools/common/QuietQt.h"
#include "tools/common/ToolVersion.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

// Checks run from cheap to costly, so a bad command line ends with 2 before a file is touched, and
// an unreadable input ends with 1 before the layout is parsed.
int main(int argc, char** argv) {
    using namespace lm;
    tools::DropRuntimeFolderWarning();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<tools::RenderOptions> options = tools::ParseOptions(args, error);
    if (!options) {
        std::cerr << "layout-render: " << error << "\n(layout-render --help lists the options)\n";
        return 2;
    }
    if (options->help) {
        std::cout << tools::UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << "layout-render " << tools::ProjectVersion() << "\n";
        return 0;
    }
    // One dump option is job enough without an output file, so a run with --dump-style output
    // alone passes here.
    if (options->output.empty() && !options->dumpGeometry && !options->dumpRecords &&
        !options->dumpImages) {
        std::cerr << "layout-render: nothing to do: give -o FILE or a --dump option\n"
                  << "(layout-render --help lists the options)\n";
        return 2;
    }
    // The variable is set before the layout is opened, so code that reads the environment during
    // loading or drawing already finds it. The last argument 1 replaces a value inherited from the
    // shell.
    if (options->hostDir) {
        ::setenv("LM_HOST_DIR", options->hostDir->c_str(), 1);
    }
    const std::filesystem::path layout(options->layout);
    if (const std::string why = tools::UnreadableReason(layout); !why.empty()) {
        std::cerr << "layout-render: cannot open " << ShownText(options->layout) << ": " << why
                  << "\n";
        return 1;
    }
    if (options->dataFile) {
        if (const std::string why = tools::UnreadableReason(*options->dataFile); !why.empty()) {
            std::cerr << "layout-render: cannot read the data file "
                      << ShownText(*options->dataFile) << ": " << why << "\n";
            return 1;
        }
    }
    // The output never replaces what it is drawn from.
    const std::pair<std::optional<std::string>, const char*> inputs[] = {
        {options->layout, "the layout"}, {options->dataFile, "the data file"}};
    for (const auto& [input, what] : inputs) {
        std::error_code ec;
        // The comparison is by file, not by spelling, so "a.x" and "./a.x" count as the same. With
        // ec passed in, an output that does not exist yet gives false instead of an exception.
        if (input && !options->output.empty() &&
            std::filesystem::equivalent(*input, options->output, ec)) {
            std::cerr << "layout-render: the output " << ShownText(options->output) << " is "
                      << what << " itself; choose another file\n";
            return 2;
        }
    }
    LayoutReadingState& state = ReadingState();
    // Must come before OpenLayoutFile, which fills layoutLines of this same shared state; the
    // dumps below read from it too.
    state.BeginRendering();
    try {
        OpenLayoutFile(layout, state.layoutLines);
    } catch (const std::exception& e) {
        std::cerr << "layout-render: " << ShownText(std::string(e.what())) << "\n";
        return 1;
    }
    // Dumps go out before any rendering, so they are printed even when RenderLayout then fails.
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
        // Only the exact value "qt" leaves the UI service as it is; unset or anything else
        // installs the console one. It is static because SetUi is given its address.
        if (uiMode == nullptr || std::string(uiMode) != "qt")
            ui::SetUi(&console);
        ui::EnsureApplication();
        return tools::RenderLayout(*options, std::cout, std::cerr);
    }
    return 0;
}
