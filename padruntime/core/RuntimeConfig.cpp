/*
 * Gathers the pad's settings from the mode file and the environment into one RuntimeConfig.
 * ReadRuntimeConfig first sorts the file's words into log, failing names and mode, then lets the
 * environment override mode and log and add failing names. Names are stored in lower case and
 * looked up the same way, so adding and asking must both go through Lower.
 */
#include "padruntime/core/RuntimeConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace lm::padrt {
namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the mode file still applies.
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

// The words of the mode file, comment lines left out; empty when there is no file.
std::vector<std::string> ModeFileWords(const std::filesystem::path& folder) {
    std::vector<std::string> words;
    std::ifstream file(folder / "padmode.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string word;
        while (in >> word) {
            // A "#" starting any word drops the rest of that line; one inside a word is kept.
            if (word[0] == '#')
                break;
            words.push_back(word);
        }
    }
    return words;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return Lower(text.substr(0, prefix.size())) == prefix;
}

// A replay name from the mode file stays inside the runtime folder.
bool StaysInside(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute())
        return false;
    // Judges the written parts alone, so "a/../b" is refused as well.
    for (const auto& part : name)
        if (part == "..")
            return false;
    return true;
}

} // namespace

bool RuntimeConfig::Fails(const std::string& name) const {
    return failing.count(Lower(name)) > 0;
}

// Leaves config untouched when it returns false. An empty base, as used for the environment, takes
// the replay file as given, absolute paths included.
bool ApplyModeWord(const std::string& word, const std::filesystem::path& base,
                   RuntimeConfig& config) {
    const std::string lower = Lower(word);
    if (lower == "none") {
        config.mode = PadMode::None;
    } else if (lower == "interactive") {
        config.mode = PadMode::Interactive;
    } else if (lower == "replay") {
        config.mode = PadMode::Replay;
        config.replayFile.clear();
    } else if (StartsWithNoCase(word, "replay:") && word.size() > 7) {
        // Skips the 7 characters of "replay:"; the file name keeps its case.
        const std::filesystem::path file = word.substr(7);
        if (!base.empty() && !StaysInside(file))
            return false;
        config.mode = PadMode::Replay;
        config.replayFile = base.empty() ? file : base / file;
    } else {
        return false;
    }
    return true;
}

void AddFailingNames(const std::string& text, RuntimeConfig& config) {
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        const std::size_t first = name.find_first_not_of(" \t");
        const std::size_t last = name.find_last_not_of(" \t");
        // Blank items are skipped: " A, ,b" adds "a" and "b".
        if (first != std::string::npos)
            config.failing.insert(Lower(name.substr(first, last - first + 1)));
    }
}

RuntimeConfig ReadRuntimeConfig(const std::filesystem::path& folder) {
    RuntimeConfig config;
    bool fileLog = false;
    std::optional<std::string> fileMode;
    // Any word that is neither "padlog" nor a "fail:" list is taken as the mode, and the last one
    // wins. A blank after a comma in a list therefore turns the next name into a mode word.
    for (const std::string& word : ModeFileWords(folder)) {
        if (Lower(word) == "padlog")
            fileLog = true;
        else if (StartsWithNoCase(word, "fail:"))
            AddFailingNames(word.substr(5), config);
        else
            fileMode = word;
    }
    // A bad mode in the environment does not fall back to the file's mode.
    if (const std::optional<std::string> mode = Env("LM_PAD_MODE")) {
        if (!ApplyModeWord(*mode, {}, config))
            config.badMode = *mode;
    } else if (fileMode) {
        if (!ApplyModeWord(*fileMode, folder, config))
            config.badMode = *fileMode;
    }
    // Without this the default mode, Replay, would stay in force after a misspelt word.
    if (config.badMode)
        config.mode = PadMode::None;
    if (const std::optional<std::string> log = Env("LM_PAD_LOG"))
        config.logFile = *log;
    else if (fileLog)
        config.logFile = folder / "padlog.txt";
    if (const std::optional<std::string> fail = Env("LM_PAD_FAIL"))
        AddFailingNames(*fail, config);
    return config;
}

bool CallFails(const std::filesystem::path& folder, const std::string& name) {
    return ReadRuntimeConfig(folder).Fails(name);
}

} // namespace lm::padrt
