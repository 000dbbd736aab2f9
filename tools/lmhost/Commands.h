#pragma once
// The harness's commands: one table entry per command, each calling the plug-in's exports.
// A new command is one entry in Commands() and one handler.
#include "tools/lmhost/PluginApi.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lmhost {

// Options that belong to single commands (and may only be given with them).
enum CommandOption : unsigned {
    kOptFormat = 1u << 0, // --format bmp|jpg
    kOptOutput = 1u << 1, // -o FILE
    kOptChunk = 1u << 2,  // --chunk N
};

// One command as read from the command line.
struct Invocation {
    std::string name;              // the command's words, "capture stream"
    std::vector<std::string> args; // the arguments after them
    std::optional<std::string> format;
    std::optional<std::string> output;
    std::int32_t chunk = 4096;
};

struct CommandSpec {
    const char* name;     // one or two words
    const char* synopsis; // the arguments and options after the name, for the help
    const char* help;
    std::size_t minArgs;
    std::size_t maxArgs;
    unsigned options;  // CommandOption bits
    bool needsOutput;  // -o is required
    bool needsDisplay; // shows a window that waits for a user
    int (*run)(const PluginApi& api, const Invocation& invocation);
};

std::span<const CommandSpec> Commands();
// The command whose words start Words (two-word names first); null when none does.
const CommandSpec* FindCommand(const std::vector<std::string>& words, std::size_t& used);

} // namespace lmhost
