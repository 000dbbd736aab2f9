#pragma once
// The editor's own clipboard text for copied objects:
//
//   "RovaveVida CopyObject" TAB source TAB sizes 0xFE record-text [Base64 lines]
//
// Sizes are decimal byte counts, each followed by TAB: the record text's, then one per picture
// record ("fim") of the record text in order, 0 for a picture found nowhere. The record text's
// first line is the source again, then one object record per line, every line ended by CR LF.
// The pictures follow back to back as MIME Base64 (76 characters a line, lines ended by
// CR LF). The source names the copying editor instance.
//
// The reader checks the whole text before it answers: every size, the Base64 text against the
// picture sizes, and the record types (object records only), so that a damaged or foreign
// text yields nothing to paste.
#include "platform/text/AnsiString.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lm {
struct PackSources;
}

namespace lm::editor {

inline constexpr std::string_view kCopyObjectTag = "RovaveVida CopyObject";
// The MIME type that carries the same text's bytes unconverted beside the plain text.
inline constexpr const char* kCopyObjectMimeType = "application/x-rovavevida-copyobject";

// Why a clipboard text cannot be pasted.
class ClipboardPayloadError : public std::runtime_error {
public:
    enum class Reason { NotOurs, NoMarker, Damaged };
    ClipboardPayloadError(Reason reason, const std::string& what)
        : std::runtime_error(what), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

struct ClipboardPicture {
    AnsiString name; // the dat of its picture record
    std::string bytes;
};

struct ClipboardPayload {
    AnsiString source;     // the copying editor's id; empty when the text names none
    AnsiString recordText; // the record text with its source line, as it came
    AnsiStringList records;
    std::vector<ClipboardPicture> pictures; // in pairing order, one per size after the first
};

// True for the record types a paste may create objects of.
bool IsPastableRecordType(const AnsiString& typ);

// MIME Base64 of Bytes: lines of 76 characters, each followed by CR LF.
std::string MimeBase64Lines(std::string_view bytes);

// The block after the source: sizes, 0xFE, the record text (lines each followed by CR LF,
// the first being the source) and the pictures of its picture records as Base64, each looked
// up in the sources' image store first, then as a file.
std::string PackForClipboard(const AnsiStringList& lines, const PackSources& sources);
// The whole clipboard text of a copy: tag, source and the block of the source line and the
// records.
std::string ClipboardCopyText(const AnsiString& source, const AnsiStringList& records,
                              const PackSources& sources);

// True when the text's first TAB item is the tag.
bool IsCopyObjectText(std::string_view text);
// Reads a clipboard text; throws ClipboardPayloadError.
ClipboardPayload ReadClipboardPayload(std::string_view text);

} // namespace lm::editor
