// lmhost: a host harness that loads the plug-in with dlopen and calls its exports.
#include "tools/common/QuietQt.h"
#include "tools/common/ToolVersion.h"
#include "tools/lmhost/CommandLine.h"
#include "tools/lmhost/DisplayCheck.h"
#include "tools/lmhost/HostStrings.h"
#include "tools/lmhost/PluginApi.h"

#include "platform/text/ShownText.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace {

// The result becomes the process exit status; exceptions pass through to main, which turns them
// into 1 or 2.
int Run(const std::vector<std::string>& args) {
    const lmhost::CommandLine line = lmhost::ParseCommandLine(args);
    // Help is tested first, so it wins when both flags are set, and either flag returns before any
    // command runs.
    if (line.help) {
        std::cout << lmhost::HelpText();
        return 0;
    }
    if (line.version) {
        std::cout << "lmhost " << lm::tools::ProjectVersion() << "\n";
        return 0;
    }
    // Windows nobody could answer are refused before the plug-in is loaded.
    for (const auto& [spec, invocation] : line.commands)
        if (spec->needsDisplay)
            lmhost::RequireDisplay(spec->name);
    // Set before LoadPlugin so the values are already in the environment when the plug-in's code
    // first runs. The final 1 replaces an inherited value; without the option, the inherited one
    // stays.
    if (line.pad)
        ::setenv("LM_PAD_MODE", line.pad->c_str(), 1);
    if (line.registry)
        ::setenv("LM_REGISTRY", line.registry->c_str(), 1);
    const lmhost::PluginApi api =
        lmhost::LoadPlugin(line.plugin.value_or(lmhost::DefaultPluginPath()));
    // Commands run in stored order and the first nonzero status ends the run: with results 0, 3, 0
    // the third is not called and lmhost exits with 3.
    for (const auto& [spec, invocation] : line.commands) {
        if (const int status = spec->run(api, invocation); status != 0)
            return status;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    lm::tools::DropRuntimeFolderWarning();
    try {
        // Skips the program name in argv[0].
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const lmhost::NoDisplay& e) {
        std::cerr << "lmhost: " << e.what() << "\n";
        return 2;
    } catch (const lmhost::UsageError& e) {
        std::cerr << "lmhost: " << e.what() << "\n(lmhost --help lists the commands)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "lmhost: " << lm::ShownText(std::string(e.what())) << "\n";
        return 1;
    }
}
