#pragma once
// Packed layout files: decimal sizes each followed by a TAB (the record text's, then one per
// picture record), the byte 0xFE, the record text, then the pictures back to back. The i-th
// picture belongs to the i-th "fim" record after line 0; a size of 0 means no picture.
#include "engine/layout/ImageStore.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/text/AnsiString.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class PackedLayoutError : public LayoutFileError {
public:
    using LayoutFileError::LayoutFileError;
};

inline constexpr char PackedMarker = '\xFE';

struct PackedPicture {
    AnsiString name;        // the dat of its record
    std::string_view bytes; // inside the file's bytes; empty for a size of 0
};

struct UnpackedLayout {
    bool packed = false; // false: no marker, the whole file is record text
    AnsiStringList lines;
    std::vector<PackedPicture> pictures; // in pairing order
};

// The pairing names: the dat of every "fim" record from line 1 on, empty ones included.
AnsiStringList PictureRecordNames(const AnsiStringList& lines);

// Splits a file's bytes. Every size is checked (digits only, no overflow, within the file,
// no more picture sizes than picture records) before anything is returned; a bad file throws
// PackedLayoutError. With RepairTextLength, a wrong record-text size is replaced by
// MeasureRecordText when the sizes do not add up to the bytes after the marker.
UnpackedLayout UnpackLayout(std::string_view file, bool repairTextLength);

// Bytes of the lines from Position on that begin with "typ" (any case), each up to and
// including its LF; stops at the first other line and before a last line without LF.
std::size_t MeasureRecordText(std::string_view data, std::size_t position);

// The packed form of a record text and its pictures.
std::string PackLayout(std::string_view recordText, const std::vector<std::string_view>& pictures);

// True for the extensions the editor packs: lmb, lmc, lmm, lml, lme, lmi (any case).
bool IsPackedLayoutExtension(const std::filesystem::path& fileName);

struct PackSources {
    ImageStore* store = nullptr;          // looked in first when it holds files
    std::filesystem::path backgroundPath; // the card's background picture, for "bgb_" names
    AnsiString hostDir;                   // base of relative picture names; empty: ExeDir
};

// The packed form of a record text, each picture record's picture looked up as
// PackLayoutFile does.
std::string PackLayoutRecords(std::string_view recordText, const PackSources& sources);

// Writes PackLayoutRecords(RecordText, Sources) to Target (WriteFileAtomically), every
// picture written from the buffer it was read into. Throws LayoutFileError when Target cannot
// be written; an old Target then stays whole.
void WritePackedLayout(const std::filesystem::path& target, std::string_view recordText,
                       const PackSources& sources);

// Replaces the plain record file FileName by its packed form, with a size for every picture
// record (0 when its picture is found nowhere). Throws LayoutFileError when the file cannot be
// read or written; the old file then stays whole.
void PackLayoutFile(const std::filesystem::path& fileName, const PackSources& sources);

// Reads a packed (or plain) layout file into Lines and its pictures into Store, which is
// emptied first. Picture records without a name are left out of Lines. A bad file throws
// (PackedLayoutError, LayoutFileError) with Lines and Store untouched.
void ReadPackedLayout(const std::filesystem::path& fileName, AnsiStringList& lines,
                      ImageStore& store);

} // namespace lm
