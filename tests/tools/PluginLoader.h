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
// LoadedPlugin() with the runtime registered in the current registry. The plug-in remembers a
// registration for the rest of its process, and every test has a registry of its own, so a test
// that captures registers first; throws when the registration fails.
const Plugin& RegisteredPlugin();

// Runs a shell command, returning its standard output and setting Status to its exit status.
std::string RunCommand(const std::string& command, int& status);

} // namespace lm::test
