#pragma once
// How the stand-in pad behaves: its mode, its call log and the calls told to fail.
//
// Sources, read when a control is created: $LM_PAD_MODE, $LM_PAD_LOG, $LM_PAD_FAIL and the file
// "padmode.txt" in the runtime folder (words separated by blanks or lines, "#" starts a
// comment line): a mode word (none, replay, replay:FILE, interactive), "padlog" (log to
// "padlog.txt" in the runtime folder) and "fail:NAME,NAME". The environment wins over the file
// for the mode and the log; failing names of both add up.
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace lm::padrt {

enum class PadMode { None, Replay, Interactive };

struct RuntimeConfig {
    PadMode mode = PadMode::Replay;
    // Replay: the stroke file; empty means the built-in sample signature.
    std::filesystem::path replayFile;
    // Empty: no log.
    std::filesystem::path logFile;
    // Names of the calls that fail, compared without case.
    std::set<std::string> failing;
    // A mode word that was not understood (the pad then acts as "none").
    std::optional<std::string> badMode;

    bool Fails(const std::string& name) const;
};

// Reads the sources above; Folder is the runtime folder.
RuntimeConfig ReadRuntimeConfig(const std::filesystem::path& folder);

// Applies one mode word ("none", "replay", "replay:FILE", "interactive"); relative replay
// files are taken inside Base. False for an unknown word.
bool ApplyModeWord(const std::string& word, const std::filesystem::path& base,
                   RuntimeConfig& config);

// Adds the comma-separated names of Text to the failing calls.
void AddFailingNames(const std::string& text, RuntimeConfig& config);

// Whether $LM_PAD_FAIL (and the mode file in Folder) name Name; read at each call.
bool CallFails(const std::filesystem::path& folder, const std::string& name);

} // namespace lm::padrt
