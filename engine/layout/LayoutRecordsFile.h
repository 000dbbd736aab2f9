#pragma once
// Reading and writing layout files as bytes. Writing goes to a temporary file in the same
// folder that is then renamed over the target, so a failed save leaves the old file whole.
#include "platform/text/AnsiString.h"
#include "platform/text/TranslatedError.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lm {

// Worded in English (what()) and Swedish (swedish()).
class LayoutFileError : public TranslatedError {
public:
    using TranslatedError::TranslatedError;
};

// "cannot open the layout file", in both languages.
LayoutFileError LayoutFileNotOpened();

// The whole file; nullopt when it cannot be opened. Throws LayoutFileError when reading fails
// after opening.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Writes Bytes to Path with sys::WriteTargetFile (a temporary file and a rename; a link's
// target is written). Throws LayoutFileError (with the old file untouched) on failure, also
// when Path is anything but a writable regular file or nothing (sys::TargetFileProblem).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same for the bytes of Pieces one after the other, written from where they are (gathering
// writes, no joined copy).
void WriteFileAtomically(const std::filesystem::path& path,
                         std::span<const std::string_view> pieces);

// Limits of the readers of layout, card data and table files: no real record comes near them.
inline constexpr std::size_t kMaxLayoutLineLength = 1 << 20; // bytes of one line
inline constexpr std::size_t kMaxLayoutLines = 1'000'000;

// SplitLayoutLines within the limits; throws LayoutFileError ("line 3 is longer than 1048576
// bytes", "more than 1000000 lines"; "rad 3 är längre än 1048576 byte") otherwise. The lines take
// about the text's size plus a string per line.
AnsiStringList SplitLayoutLinesBounded(std::string_view text);
// The file's lines (SplitLayoutLinesBounded); nullopt when it cannot be opened. Throws
// LayoutFileError, naming the file, for a file beyond the limits.
std::optional<AnsiStringList> LoadTextLines(const std::filesystem::path& path);
// The lines, each ended by CR LF, written atomically.
void SaveTextLines(const std::filesystem::path& path, const AnsiStringList& lines);

} // namespace lm
