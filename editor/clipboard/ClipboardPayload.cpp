#include "editor/clipboard/ClipboardPayload.h"

#include "engine/layout/LayoutRecords.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <optional>

namespace lm::editor {
namespace {

using Reason = ClipboardPayloadError::Reason;

[[noreturn]] void Damaged(const std::string& what) {
    throw ClipboardPayloadError(Reason::Damaged, what);
}

// Digits only and no overflow.
std::optional<std::size_t> ParseSize(std::string_view item) {
    // At most 18 digits keeps the value below 10^18, which a 64-bit size cannot overflow.
    if (item.empty() || item.size() > 18)
        return std::nullopt;
    std::size_t value = 0;
    for (char c : item) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// Has no length limit, unlike ParseSize, because the source stays text and is not turned into a
// number.
bool IsDecimal(std::string_view item) {
    return !item.empty() &&
           std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The items of a TAB list; a final TAB ends the last item.
std::vector<std::string_view> TabItems(std::string_view text) {
    // An empty text gives no items. An empty item between two TABs is kept, so that ParseSize
    // later rejects it instead of the sizes silently moving up. The views point into the caller's
    // text.
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    return items;
}

// Cuts long items to 40 characters so that a damaged text cannot flood the error message.
std::string Shown(std::string_view item) {
    std::string shown(item.substr(0, 40));
    if (item.size() > 40)
        shown += "...";
    return "\"" + shown + "\"";
}

} // namespace

bool IsPastableRecordType(const AnsiString& typ) {
    // Object records; the layout header, the list record and the background are no objects.
    static constexpr std::array<std::string_view, 10> kTypes = {"ftx", "dtx", "ctx", "fim", "bar",
                                                                "shp", "crd", "pho", "bam", "dfl"};
    return std::find(kTypes.begin(), kTypes.end(), typ) != kTypes.end();
}

std::string MimeBase64Lines(std::string_view bytes) {
    // fromRawData does not copy, which is enough here because toBase64 makes a new array at once.
    const QByteArray encoded =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    std::string out;
    // Leaves room for the line breaks: 60 bytes become 80 characters in lines of 76 and 4, and 80
    // + 2 + 2 is exactly the 84 written.
    out.reserve(static_cast<std::size_t>(encoded.size()) +
                static_cast<std::size_t>(encoded.size()) / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out.append(encoded.constData() + i,
                   static_cast<std::size_t>(std::min<qsizetype>(76, encoded.size() - i)));
        out += "\r\n";
    }
    return out;
}

std::string PackForClipboard(const AnsiStringList& lines, const PackSources& sources) {
    const AnsiString text = JoinLayoutLines(lines);
    // The packed form finds each picture record's picture (a size of 0 when it is found
    // nowhere); its pictures are then carried as Base64 instead of raw bytes.
    const std::string packed = PackLayoutRecords(text, sources);
    const std::size_t marker = packed.find(PackedMarker);
    // The pictures start after the sizes, the marker and the record text. With 6 characters of
    // sizes and 120 of text, the marker is at 6 and the pictures begin at 127. This relies on the
    // packer keeping the joined text unchanged.
    const std::size_t pictures = marker + 1 + text.size();
    std::string block = packed.substr(0, pictures);
    if (pictures < packed.size())
        block += MimeBase64Lines(std::string_view(packed).substr(pictures));
    return block;
}

std::string ClipboardCopyText(const AnsiString& source, const AnsiStringList& records,
                              const PackSources& sources) {
    // The source goes in twice, as an item after the tag and as the first record line. The reader
    // demands a first line of digits only, so a source with other characters makes a copy that
    // cannot be read back.
    AnsiStringList lines;
    lines.reserve(records.size() + 1);
    lines.push_back(source);
    lines.insert(lines.end(), records.begin(), records.end());
    return std::string(kCopyObjectTag) + '\t' + source + '\t' + PackForClipboard(lines, sources);
}

bool IsCopyObjectText(std::string_view text) {
    // Without a TAB, find gives npos and the whole text is compared, so the bare tag passes too.
    return text.substr(0, text.find('\t')) == kCopyObjectTag;
}

ClipboardPayload ReadClipboardPayload(std::string_view text) {
    if (!IsCopyObjectText(text) || text.size() == kCopyObjectTag.size())
        throw ClipboardPayloadError(Reason::NotOurs, "not a copy of layout objects");
    text.remove_prefix(kCopyObjectTag.size() + 1);

    ClipboardPayload payload;
    if (const std::size_t tab = text.find('\t'); tab != std::string_view::npos) {
        if (IsDecimal(text.substr(0, tab))) {
            payload.source = AnsiString(text.substr(0, tab));
            text.remove_prefix(tab + 1);
        }
    }

    const std::size_t marker = text.find(PackedMarker);
    if (marker == std::string_view::npos)
        throw ClipboardPayloadError(Reason::NoMarker, "the size marker is missing");
    const std::vector<std::string_view> items = TabItems(text.substr(0, marker));
    const std::string_view rest = text.substr(marker + 1);
    if (items.empty())
        Damaged("the sizes are missing");

    std::vector<std::size_t> sizes;
    std::size_t pictureTotal = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::optional<std::size_t> size = ParseSize(items[i]);
        if (!size)
            Damaged("size " + std::to_string(i + 1) + ", " + Shown(items[i]) +
                    ", is not a byte count");
        if (i == 0) {
            if (*size > rest.size())
                Damaged("the record text is shorter than its size of " + std::to_string(*size));
        } else {
            // Base64 carries at most three bytes in four characters.
            if (*size > (rest.size() - sizes[0]) / 4 * 3 - pictureTotal)
                Damaged("the pictures are shorter than their sizes");
            pictureTotal += *size;
        }
        sizes.push_back(*size);
    }

    const std::string_view recordText = rest.substr(0, sizes[0]);
    if (recordText.empty() || recordText.back() != '\n')
        Damaged("the record text does not end with a line break");
    payload.recordText = AnsiString(recordText);
    AnsiStringList lines = SplitLayoutLines(recordText);
    if (lines.empty() || !IsDecimal(lines.front()))
        Damaged("the record text does not begin with its source");
    lines.erase(lines.begin());

    AnsiStringList names;
    for (const AnsiString& record : lines) {
        const AnsiString typ = RecordTypeOf(record);
        if (!IsPastableRecordType(typ))
            Damaged("a record of type " + Shown(typ) + " is no layout object");
        if (typ == "fim") {
            const AnsiString name = RecordDataOf(record);
            if (name.starts_with(BackgroundPrefix))
                Damaged("a background record is no layout object");
            names.push_back(name);
        }
    }
    if (sizes.size() - 1 > names.size())
        Damaged(std::to_string(sizes.size() - 1) + " picture sizes for " +
                std::to_string(names.size()) + " picture records");

    // The Base64 text: characters outside its alphabet (line breaks, blanks, TABs...) are
    // skipped, and the bytes must be exactly those the sizes announce.
    const auto inAlphabet = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=';
    };
    QByteArray base64;
    for (char c : rest.substr(sizes[0]))
        if (inAlphabet(c))
            base64.append(c);
    QByteArray decoded;
    if (!base64.isEmpty()) {
        auto result =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            Damaged("the pictures are not Base64 text");
        decoded = std::move(result.decoded);
    }
    if (static_cast<std::size_t>(decoded.size()) != pictureTotal)
        Damaged("the pictures hold " + std::to_string(decoded.size()) + " bytes, their sizes " +
                std::to_string(pictureTotal));

    std::size_t offset = 0;
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        payload.pictures.push_back(
            {names[i - 1], std::string(decoded.constData() + offset, sizes[i])});
        offset += sizes[i];
    }
    payload.records = std::move(lines);
    return payload;
}

} // namespace lm::editor
