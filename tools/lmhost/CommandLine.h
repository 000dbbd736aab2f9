#pragma once
// The harness's command line, read with QCommandLineParser:
//   lmhost [options] COMMAND [ARGS] [+ COMMAND [ARGS] ...]
// Options may stand anywhere; the host options (--plugin, --pad, --registry) apply to the whole
// run, the command options (--format, -o, --chunk) to the command of their "+" group.
#include "tools/lmhost/Commands.h"

#include <optional>
#include <string>
#include <vector>

namespace lmhost {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> plugin;
    std::optional<std::string> pad;
    std::optional<std::string> registry;
    std::vector<std::pair<const CommandSpec*, Invocation>> commands;
};

// Reads Args (the program name left out). Throws UsageError for unknown options, missing
// values, unknown commands, wrong argument counts and values outside their lists or ranges.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Whether Mode is a pad mode the stand-in knows: none, replay, replay:FILE, interactive.
bool IsPadMode(const std::string& mode);

// The --help text, made from the command table and the option list.
std::string HelpText();

} // namespace lmhost
