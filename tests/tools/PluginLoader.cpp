/*
 * Loads the plug-in from the tools' own folder, registers its runtime on request, and runs shell
 * commands for the tests. The loaded plug-in is one static object shared by the whole process, and
 * registering goes through it; running a command needs neither.
 */
#include "tests/tools/PluginLoader.h"

#include "platform/ole/AnsiConv.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>

namespace lm::test {
namespace {

// The parameter export's code that registers the runtime files.
constexpr std::int32_t kRegisterCode = 1;

} // namespace

std::string PluginPath() {
    return (BinDir() / "lmPlugin_vEza.so").string();
}

const Plugin& LoadedPlugin() {
    // Loading happens on the first call. If it throws, the static stays uninitialised and the next
    // call tries again.
    static const Plugin plugin = lmhost::LoadPlugin(PluginPath());
    return plugin;
}

const Plugin& RegisteredPlugin() {
    const Plugin& plugin = LoadedPlugin();
    BSTR failed = nullptr;
    const std::int32_t result = plugin.Dll_ParamsW(kRegisterCode, &failed);
    // The message is copied out and the BSTR freed before the throw, so a failed registration does
    // not leak it.
    const AnsiString text = ole::BstrToAnsi(failed);
    SysFreeString(failed);
    if (result != 0)
        throw std::runtime_error("cannot register the runtime: " + text);
    return plugin;
}

std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int raw = pclose(pipe);
    // -1 means that the shell did not exit normally, which no real exit status (0 to 255) can be
    // mistaken for.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

} // namespace lm::test
