#pragma once
// The real plug-in, loaded with dlopen as a host loads it (the host harness's loader), and a
// way to run the tools as separate processes.
#include "tools/lmhost/PluginApi.h"

#include <string>

namespace lm::test {

using Plugin = lmhost::PluginApi;

std::string PluginPath();
// Loaded once per test process; throws when an export is missing.
const Plugin& LoadedPlugin();

// Runs a shell command, returning its standard output and setting Status to its exit status.
std::string RunCommand(const std::string& command, int& status);

} // namespace lm::test
