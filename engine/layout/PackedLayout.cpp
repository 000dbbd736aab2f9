/*
 * A layout and its pictures are joined into one file and taken apart again here. The file is a
 * header of byte counts, a marker byte, the record text and then the pictures end to end. No names
 * are stored with the pictures: the n-th picture belongs to the n-th "fim" record after the first
 * line, so packing and unpacking must count those records alike. Packing collects one entry per
 * such record, and unpacking checks the sizes against the file before it cuts anything out.
 * ReadPackedLayout then moves the pictures into an image store.
 */
#include "engine/layout/PackedLayout.h"

#include "engine/common/Paths.h"
#include "engine/common/TabRecords.h"
#include "engine/layout/LayoutRecords.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"

#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace lm {
namespace {

constexpr std::size_t kNoSize = std::numeric_limits<std::size_t>::max();

// Digits only, no overflow; kNoSize otherwise.
std::size_t ParseSize(const AnsiString& item) {
    // Eighteen digits stay below the 64-bit maximum of about 1.8e19, so the loop cannot overflow
    // and no valid size equals kNoSize.
    if (item.empty() || item.size() > 18) {
        return kNoSize;
    }
    std::size_t value = 0;
    for (char c : item) {
        if (c < '0' || c > '9') {
            return kNoSize;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

std::string Quoted(const AnsiString& item) {
    // The item comes from a file that may hold anything before the marker, so the message shows at
    // most 40 bytes of it.
    return "\"" + (item.size() > 40 ? item.substr(0, 40) + "..." : item) + "\"";
}

std::string FileNameText(const std::filesystem::path& path) {
    return path.string() + ": ";
}

std::optional<std::string> ReadPictureFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    try {
        return ReadFileBytes(path);
    } catch (const LayoutFileError&) {
        // An unreadable picture is treated like a missing one, so packing continues with an empty
        // entry.
        return std::nullopt;
    }
}

// Calls F with every line of Text as SplitLayoutLines splits it (CR, LF or CR LF ends a line).
template <typename F> void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            f(text.substr(start, i - start));
            // CR LF is stepped over as one break; taken singly, the LF would report an extra empty
            // line.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) {
        f(text.substr(start));
    }
}

// False when Line cannot be a picture record: no "typ" followed by "fim" in any case.
bool MayBePictureRecord(std::string_view line) {
    // This cheap search spares most lines the copy and the full record check. It may say yes to a
    // line that merely contains the text somewhere, which IsRecordOfType then sorts out. Setting
    // bit 0x20 turns an ASCII capital into its small letter.
    for (std::size_t at = line.find("typ"); at != std::string_view::npos;
         at = line.find("typ", at + 1)) {
        if (at + 6 <= line.size() && (line[at + 3] | 0x20) == 'f' && (line[at + 4] | 0x20) == 'i' &&
            (line[at + 5] | 0x20) == 'm') {
            return true;
        }
    }
    return false;
}

// The picture of every picture record from line 1 on, each read once into its own buffer
// (empty when found nowhere): first in the store when it holds files, then in the file
// named by the record (the card's background for "bgb_" names).
std::vector<std::string> CollectPictures(std::string_view recordText, const PackSources& sources) {
    const bool fromStore =
        sources.store != nullptr && sources.store->Exists() && sources.store->HoldsFiles();
    std::vector<std::string> pictures;
    bool first = true;
    ForEachLine(recordText, [&](std::string_view text) {
        if (std::exchange(first, false) || !MayBePictureRecord(text)) {
            return;
        }
        const AnsiString line(text);
        if (!IsRecordOfType(line, "fim")) {
            return;
        }
        const AnsiString name = RecordDataOf(line);
        std::optional<std::string> bytes;
        if (fromStore) {
            bytes = sources.store->ReadStoredImage(name);
        }
        // A background that the store does not have comes from backgroundPath; its "bgb_" name is
        // not used as a file name.
        if (!bytes && name.starts_with(BackgroundPrefix)) {
            bytes = ReadPictureFile(sources.backgroundPath);
        } else if (!bytes && !name.empty()) {
            bytes = ReadPictureFile(sys::NativePath(ResolveRelativePath(name, sources.hostDir)));
        }
        // A picture found nowhere still takes its place with zero bytes. Leaving it out would
        // shift every later picture to the wrong record.
        pictures.push_back(bytes ? std::move(*bytes) : std::string());
    });
    return pictures;
}

// The sizes of the record text and of every picture, each followed by a TAB, and the marker.
std::string PackedHeader(std::size_t textSize, std::span<const std::string_view> pictures) {
    // A text of 1200 bytes with pictures of 500 and 0 bytes gives the items 1200, 500 and 0, each
    // with its TAB, and then the marker.
    std::string header = std::to_string(textSize) + TAB;
    for (std::string_view picture : pictures) {
        header += std::to_string(picture.size()) + TAB;
    }
    header += PackedMarker;
    return header;
}

} // namespace

AnsiStringList PictureRecordNames(const AnsiStringList& lines) {
    AnsiStringList names;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (IsRecordOfType(lines[i], "fim")) {
            // Names that are empty are kept too, because the position in this list is what ties a
            // picture to its record.
            names.push_back(RecordDataOf(lines[i]));
        }
    }
    return names;
}

std::size_t MeasureRecordText(std::string_view data, std::size_t position) {
    std::size_t total = 0;
    std::size_t lineStart = position;
    while (lineStart < data.size()) {
        std::size_t lf = data.find('\n', lineStart);
        if (lf == std::string_view::npos) {
            break;
        }
        std::string_view line = data.substr(lineStart, lf - lineStart + 1);
        // The text ends at the first line that does not begin with "typ" in any case; picture
        // bytes normally fail this test. A last line without LF is not counted.
        if (line.size() < 3 || AsciiLower(AnsiString(line.substr(0, 3))) != "typ") {
            break;
        }
        total += line.size();
        lineStart = lf + 1;
    }
    return total;
}

namespace {

AnsiStringList RecordLines(std::string_view text) {
    try {
        return SplitLayoutLinesBounded(text);
    } catch (const LayoutFileError& e) {
        // The empty prefix changes only the type of the error, so that ReadPackedLayout catches it
        // together with the other unpacking errors and adds the file name.
        throw Prefixed<PackedLayoutError>("", e);
    }
}

} // namespace

UnpackedLayout UnpackLayout(std::string_view file, bool repairTextLength) {
    UnpackedLayout result;
    std::size_t marker = file.find(PackedMarker);
    // A file without the marker is taken as plain record text, and packed stays unset.
    if (marker == std::string_view::npos) {
        result.lines = RecordLines(file);
        return result;
    }
    result.packed = true;
    AnsiString header(file.substr(0, marker));
    // The code below uses the first item without asking whether there is one, so an empty header
    // is split as a lone TAB.
    AnsiStringList items = SplitTabItems(EnsureTrailingTab(header.empty() ? "\t" : header));
    std::size_t available = file.size() - marker - 1;

    if (repairTextLength) {
        std::size_t total = 0;
        for (const AnsiString& item : items) {
            std::size_t size = ParseSize(item);
            if (size != kNoSize) {
                // The sum stops near the maximum instead of wrapping round, so huge sizes cannot
                // happen to equal the bytes available.
                total = total > kNoSize - size ? kNoSize - 1 : total + size;
            }
        }
        // A wrong sum is blamed on the text size, and the picture sizes are kept. With sizes 90
        // and 500 but 600 bytes after the marker, the text is measured afresh and becomes 100 if
        // its lines are that long. A text size that is no number is replaced in the same way, as
        // long as the other sizes add up to something.
        if (total > 0 && total != available) {
            items[0] = std::to_string(MeasureRecordText(file, marker + 1));
        }
    }

    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t size = ParseSize(items[i]);
        if (size == kNoSize) {
            const std::string n = std::to_string(i + 1);
            throw PackedLayoutError("size " + n + " of the packed header, " + Quoted(items[i]) +
                                        ", is not a byte count",
                                    "storlek " + n + " i den packade filens huvud, " +
                                        Quoted(items[i]) + ", är inget antal byte");
        }
        // total never exceeds available, so the subtraction cannot wrap, whereas total + size
        // could. Bytes left over after the last picture are accepted.
        if (size > available - total) {
            const std::string n = std::to_string(available);
            throw PackedLayoutError(
                "the packed file is truncated: its sizes need more than the " + n +
                    " bytes after the header",
                "den packade filen är avkortad: dess storlekar kräver mer än de " + n +
                    " byte som följer efter huvudet");
        }
        total += size;
        sizes.push_back(size);
    }

    std::size_t pos = marker + 1;
    result.lines = RecordLines(file.substr(pos, sizes[0]));
    pos += sizes[0];
    AnsiStringList names = PictureRecordNames(result.lines);
    // Fewer pictures than records is allowed, and the later records then have none. More would
    // read past the end of names below.
    if (sizes.size() - 1 > names.size()) {
        const std::string held = std::to_string(sizes.size() - 1);
        const std::string records = std::to_string(names.size());
        throw PackedLayoutError("the packed file holds " + held + " picture sizes but only " +
                                    records + " picture records",
                                "den packade filen har " + held + " bildstorlekar men bara " +
                                    records + " bildposter");
    }
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        result.pictures.push_back({names[i - 1], file.substr(pos, sizes[i])});
        pos += sizes[i];
    }
    return result;
}

std::string PackLayout(std::string_view recordText, const std::vector<std::string_view>& pictures) {
    std::string header = PackedHeader(recordText.size(), pictures);
    std::size_t total = header.size() + recordText.size();
    for (std::string_view picture : pictures) {
        total += picture.size();
    }
    std::string out;
    out.reserve(total);
    out += header;
    out += recordText;
    for (std::string_view picture : pictures) {
        out += picture;
    }
    return out;
}

bool IsPackedLayoutExtension(const std::filesystem::path& fileName) {
    // The extension is compared in lower case, so ".LMB" counts as well.
    AnsiString ext = AsciiLower(sys::FromNativePath(fileName.extension()));
    return ext == ".lmb" || ext == ".lmc" || ext == ".lmm" || ext == ".lml" || ext == ".lme" ||
           ext == ".lmi";
}

std::string PackLayoutRecords(std::string_view recordText, const PackSources& sources) {
    std::vector<std::string> pictures = CollectPictures(recordText, sources);
    // The views point into pictures, which has to stay alive until PackLayout has copied the
    // bytes.
    std::vector<std::string_view> views(pictures.begin(), pictures.end());
    return PackLayout(recordText, views);
}

void WritePackedLayout(const std::filesystem::path& target, std::string_view recordText,
                       const PackSources& sources) {
    std::vector<std::string> pictures = CollectPictures(recordText, sources);
    // The header, the record text and the pictures, written from where they are.
    std::vector<std::string_view> pieces(2);
    // The first two slots are held free for the header and the text, because the header can only
    // be built once the picture sizes are known. The pieces are views, so header and pictures must
    // remain unchanged until the write is done.
    pieces.insert(pieces.end(), pictures.begin(), pictures.end());
    std::string header =
        PackedHeader(recordText.size(), std::span<const std::string_view>(pieces).subspan(2));
    pieces[0] = header;
    pieces[1] = recordText;
    WriteFileAtomically(target, pieces);
}

void PackLayoutFile(const std::filesystem::path& fileName, const PackSources& sources) {
    std::optional<std::string> body = ReadFileBytes(fileName);
    if (!body) {
        throw Prefixed<LayoutFileError>(FileNameText(fileName), LayoutFileNotOpened());
    }
    // The whole content of the file becomes the text section, so it must be plain records.
    // Everything is in memory before the file is replaced by its packed form.
    WritePackedLayout(fileName, *body, sources);
}

void ReadPackedLayout(const std::filesystem::path& fileName, AnsiStringList& lines,
                      ImageStore& store) {
    std::optional<std::string> bytes = ReadFileBytes(fileName);
    if (!bytes) {
        throw Prefixed<LayoutFileError>(FileNameText(fileName), LayoutFileNotOpened());
    }
    UnpackedLayout unpacked;
    try {
        // Unpacking is finished before the store is touched, so a damaged file changes neither the
        // store nor the caller's lines.
        unpacked = UnpackLayout(*bytes, true);
    } catch (const PackedLayoutError& e) {
        throw Prefixed<PackedLayoutError>(FileNameText(fileName), e);
    }
    store.EnsureImageStore(true);
    if (!unpacked.packed) {
        // An empty file leaves the caller's lines as they are instead of clearing them.
        if (!bytes->empty()) {
            lines = std::move(unpacked.lines);
        }
        return;
    }
    AnsiStringList kept;
    kept.reserve(unpacked.lines.size());
    for (std::size_t i = 0; i < unpacked.lines.size(); ++i) {
        const AnsiString& line = unpacked.lines[i];
        // Picture records without a name are dropped only now, after UnpackLayout has paired
        // pictures and records by position. The first line is exempt, as it is in the pairing.
        if (i > 0 && IsRecordOfType(line, "fim") && RecordDataOf(line).empty()) {
            continue;
        }
        kept.push_back(line);
    }
    for (const PackedPicture& picture : unpacked.pictures) {
        store.SaveToImageStore(picture.name, picture.bytes);
    }
    // The lines are handed over last, so an exception while pictures are being stored leaves the
    // caller's list unchanged.
    lines = std::move(kept);
}

} // namespace lm
