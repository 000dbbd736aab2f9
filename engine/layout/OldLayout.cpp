/*
 * A component stream is turned into layout records by scanning its bytes rather than parsing its
 * structure. ConvertFormStream gathers bytes into a block until the length-prefixed name of a
 * known class follows a zero byte, then FormComponentToRecord converts the finished block and a
 * new one begins. BuildRecord picks the record type from the class code and looks each property up
 * by searching the block for its name. A component with an unusable number is noted in
 * failedClasses and the scan goes on, while a stream that is cut off stops the conversion with
 * OldLayoutError.
 */
#include "engine/layout/OldLayout.h"

#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/layout/ByteReader.h"
#include "engine/layout/LayoutRecordsText.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"

#include <array>
#include <optional>
#include <utility>

namespace lm {
namespace {

// Value types of the component stream.
enum : std::uint8_t {
    kInt8 = 2,
    kInt16 = 3,
    kInt32 = 4,
    kFalse = 8,
    kTrue = 9,
    kSet = 11,
    kLongString = 12,
    kWideString = 18,
    kUtf8String = 20,
};

struct ConversionFailed {};

// "TPF0" is the signature that opens the stream, not a class. It is listed so that the first
// block, which starts with it, converts as the form and yields the header record. BuildRecord has
// one case for each code used here.
constexpr std::array<std::pair<std::string_view, int>, 9> kClasses{{
    {"TPF0", 121},
    {"TjuRotateLabel", 101},
    {"TjuRotateDBText", 102},
    {"TDBMemo", 102},
    {"TLabel", 106},
    {"TMyShape", 106},
    {"Tju2of5", 113},
    {"TImage", 104},
    {"TPanel", 104},
}};

// The numbers hold blue, green and red from the high byte down: clBlue is 255 * 65536 = 16711680
// and clRed is 255. Names are matched in exact case.
constexpr std::array<std::pair<std::string_view, const char*>, 21> kColours{{
    {"clBlack", "0"},         {"clMaroon", "128"},        {"clGreen", "32768"},
    {"clOlive", "32896"},     {"clNavy", "8388608"},      {"clPurple", "8388736"},
    {"clTeal", "8421376"},    {"clGray", "8421504"},      {"clSilver", "12632256"},
    {"clRed", "255"},         {"clLime", "65280"},        {"clYellow", "65535"},
    {"clBlue", "16711680"},   {"clFuchsia", "16711935"},  {"clAqua", "16776960"},
    {"clLtGray", "12632256"}, {"clDkGray", "8421504"},    {"clWhite", "16777215"},
    {"clNone", "536870911"},  {"clDefault", "536870912"}, {"clWindowText", "-2147483640"},
}};

AnsiString ReadLongText(ByteReader& reader, std::size_t unit) {
    std::uint32_t length = reader.ReadUInt32LE();
    // Dividing the remaining bytes keeps length * unit from overflowing, and a corrupt length is
    // refused before anything is allocated. With 10 bytes left and two-byte units, a length of 5
    // passes and 6 throws.
    if (length > reader.Remaining() / unit) {
        throw ByteReadError("string passes the end of the component");
    }
    return AnsiString(reader.ReadBytes(length * unit));
}

AnsiString ReadValue(ByteReader& reader) {
    std::uint8_t type = reader.ReadByte();
    switch (type) {
    case kInt8:
        return IntToStr(reader.ReadInt8());
    case kInt16:
        return IntToStr(reader.ReadInt16LE());
    case kInt32:
        return IntToStr(reader.ReadInt32LE());
    case kFalse:
        return "False";
    case kTrue:
        return "True";
    case kSet: {
        // The elements are returned raw up to the closing zero byte, length bytes included. That
        // is enough for FontItems, which only searches the text for style names. Without a zero
        // byte the rest of the block is taken.
        std::string_view rest = reader.Data().substr(reader.Position());
        return AnsiString(rest.substr(0, rest.find('\0')));
    }
    case kLongString:
        return ReadLongText(reader, 1);
    case kUtf8String:
        return Utf8ToAnsi(ReadLongText(reader, 1));
    case kWideString: {
        AnsiString bytes = ReadLongText(reader, 2);
        std::u16string wide;
        // Each unit is stored low byte first: E5 00 becomes U+00E5.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            wide += static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        }
        return Utf16ToAnsi(wide);
    }
    default:
        // A type without a case of its own is not rejected but read as a short string.
        return reader.ReadShortString();
    }
}

// A property value made safe for a record (no TAB or line break).
AnsiString Value(std::string_view block, std::string_view name) {
    // A TAB inside a caption would otherwise split the record into extra items, and a line break
    // would split it into two lines.
    return SanitizeRecordValue(ReadFormStreamValue(name, block));
}

int IntegerValue(std::string_view block, std::string_view name) {
    std::int32_t v = 0;
    // An absent property arrives here as empty text, which is no number either. The exception
    // abandons the whole component, so no record with a missing measure is written.
    if (!TryStrToInt(Value(block, name), v)) {
        throw ConversionFailed{};
    }
    return v;
}

AnsiString Quarters(double quarters) {
    // Stored lengths count four units to the millimetre, so 342 is written as 85.5 with two
    // decimals.
    return FormatFloat("0.00", quarters / 4.0);
}

AnsiString Length(std::string_view block, std::string_view name) {
    return Quarters(IntegerValue(block, name));
}

AnsiString Geometry(std::string_view block) {
    return "lft" + Length(block, "Left") + TAB + "top" + Length(block, "Top") + TAB + "wid" +
           Length(block, "Width") + TAB + "hei" + Length(block, "Height") + TAB;
}

AnsiString Angle(std::string_view block) {
    AnsiString angle = Value(block, "Angle");
    // BuildRecord writes the "ang" key itself, so a stored "ang90" must shrink to "90" or the item
    // would read "angang90".
    if (angle.starts_with("ang")) {
        angle = angle.substr(3);
    }
    return angle.empty() ? "0" : angle;
}

AnsiString FontItems(std::string_view block) {
    AnsiString height = Value(block, "Font.Height");
    // Without a stored height the whole font falls back to fixed items; a stored name or style is
    // then not looked at.
    if (height.empty()) {
        return AnsiString("fnmArial") + TAB + "fsz2,75" + TAB + "fst0" + TAB;
    }
    int h = IntegerValue(block, "Font.Height");
    AnsiString style = Value(block, "Font.Style");
    bool bold = style.find("fsBold") != AnsiString::npos;
    bool italic = style.find("fsItalic") != AnsiString::npos;
    const char* fst = bold && italic ? "3" : italic ? "2" : bold ? "1" : "0";
    // A negative height counts by its magnitude, so -11 and 11 both give 2.75. The negation is
    // done as a double because the lowest 32-bit integer has no positive counterpart.
    return "fnm" + Value(block, "Font.Name") + TAB + "fsz" +
           Quarters(h < 0 ? -static_cast<double>(h) : h) + TAB + "fst" + fst + TAB;
}

bool NamesExistingFile(const AnsiString& hint) {
    if (hint.empty()) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(sys::NativePath(ResolveRelativePath(hint, "")), ec);
}

AnsiString BuildRecord(int code, std::string_view block, bool keepMissingPictures) {
    switch (code) {
    case 121:
        return AnsiString("typcsz") + TAB + "wid" + Length(block, "Width") + TAB + "hei" +
               Length(block, "Height") + TAB + "tblLumora" + TAB;
    case 101:
    case 102: {
        AnsiString text;
        if (code == 101) {
            text = Value(block, "Caption");
        } else {
            text = Value(block, "DataField");
            // The field name alone does not say which data source a memo belongs to, so the source
            // is added: "Memo" becomes "MemoPD" for dsPerson and "MemoKD" for any other.
            if (SameTextAscii(text, "Memo")) {
                text += Value(block, "DataSource") == "dsPerson" ? "PD" : "KD";
            }
        }
        return AnsiString(code == 101 ? "typftx" : "typdtx") + TAB + Geometry(block) + "ang" +
               Angle(block) + TAB + FontItems(block) + "col" +
               ColorNameToValue(Value(block, "Font.Color")) + TAB + "dat" + text + TAB;
    }
    case 113:
        return AnsiString("typbam") + TAB + Geometry(block) + "btpInterleaved2of5" + TAB + "ang" +
               Angle(block) + TAB + "tdt" + Value(block, "Text") + TAB + "dat" +
               Value(block, "DataField") + TAB;
    case 106: {
        AnsiString record = AnsiString("typshp") + TAB + Geometry(block);
        // Tag 5 selects fixed colour items; with any other tag bcl comes from the component's
        // Color.
        if (IntegerValue(block, "Tag") == 5) {
            return record + "bcl-1\tpcl0\tpsz0,25\tknd0\tprn0\t";
        }
        return record + "bcl" + ColorNameToValue(Value(block, "Color")) + TAB +
               "pcl-1\tpsz0,25\tknd0\tprn1\t";
    }
    case 104: {
        // Tag 7 marks a place for a photo: the record carries only its geometry, and Hint is not
        // read.
        if (IntegerValue(block, "Tag") == 7) {
            return AnsiString("typpho") + TAB + Geometry(block);
        }
        AnsiString hint = Value(block, "Hint");
        AnsiString record =
            AnsiString("typfim") + TAB + Geometry(block) + "trp0\trat1\tdat" + hint + TAB;
        // With keepMissingPictures set the disk is not consulted. Otherwise a picture without a
        // file gives an empty record, which the caller drops without listing the class as failed.
        return keepMissingPictures || NamesExistingFile(hint) ? record : AnsiString();
    }
    default:
        return {};
    }
}

} // namespace

int FormClassToKind(std::string_view className) {
    for (const auto& [name, code] : kClasses) {
        if (SameTextAscii(AnsiString(name), AnsiString(className))) {
            return code;
        }
    }
    return -1;
}

AnsiString ColorNameToValue(const AnsiString& text) {
    if (!text.starts_with("cl")) {
        return text;
    }
    for (const auto& [name, value] : kColours) {
        if (text == name) {
            return value;
        }
    }
    // A "cl" name outside the table becomes 0, the number of clBlack, so the record still holds a
    // number.
    return "0";
}

AnsiString ReadFormStreamValue(std::string_view name, std::string_view block) {
    if (name.empty() || name.size() > 255) {
        return {};
    }
    // Names are stored behind a length byte, and searching for it too keeps a name from matching
    // the tail of a longer one. "Height" is sought as 06 "Height", which does not occur in 0B
    // "Font.Height".
    std::string needle(1, static_cast<char>(name.size()));
    needle += name;
    std::size_t at = block.find(needle);
    if (at == std::string_view::npos) {
        return {};
    }
    ByteReader reader(block);
    try {
        reader.Seek(at + needle.size());
        return ReadValue(reader);
    } catch (const ByteReadError&) {
        return {};
    }
}

void FormComponentToRecord(std::string_view block, AnsiStringList& lines) {
    FormStreamConversion conversion;
    FormComponentToRecord(block, lines, conversion);
}

void FormComponentToRecord(std::string_view block, AnsiStringList& lines,
                           FormStreamConversion& conversion) {
    if (block.empty()) {
        return;
    }
    std::string_view className = block.substr(0, 4);
    int code = FormClassToKind(className);
    if (code == -1) {
        // Later blocks begin with the length byte of the class name, as ConvertFormStream leaves
        // it. The cast keeps lengths above 127 positive, and substr cuts a length that passes the
        // end.
        auto length = static_cast<std::uint8_t>(block[0]);
        className = block.substr(1, length);
        code = FormClassToKind(className);
    }
    if (code == -1) {
        return;
    }
    try {
        AnsiString record = BuildRecord(code, block, conversion.keepMissingPictures);
        if (!record.empty()) {
            lines.push_back(std::move(record));
        }
    } catch (const ConversionFailed&) {
        // Swallowing the failure here lets the remaining components convert.
        conversion.failedClasses.push_back(SanitizeRecordValue(AnsiString(className)));
    }
}

AnsiStringList ConvertFormStream(std::string_view stream) {
    FormStreamConversion conversion;
    return ConvertFormStream(stream, conversion);
}

AnsiStringList ConvertFormStream(std::string_view stream, FormStreamConversion& conversion) {
    static constexpr std::string_view kData = ".Data";
    AnsiStringList lines;
    ByteReader reader(stream);
    std::string block;
    try {
        while (!reader.AtEnd()) {
            char byte = static_cast<char>(reader.ReadByte());
            block += byte;
            if (block.ends_with(kData)) {
                // Raw picture data never enters a block.
                std::size_t at = reader.Position();
                // One type byte stands between the name and the four-byte size. The data has to be
                // jumped over as a whole, since a zero byte in it followed by something like a
                // class name would end the block early.
                reader.Skip(1);
                std::uint32_t length = reader.ReadUInt32LE();
                if (length > reader.Remaining()) {
                    const std::string size = std::to_string(length);
                    const std::string offset = std::to_string(at);
                    throw OldLayoutError("picture data of " + size + " bytes at offset " + offset +
                                             " passes the end of the layout",
                                         "bilddata på " + size + " byte vid position " + offset +
                                             " går förbi layoutens slut");
                }
                reader.Skip(length);
                continue;
            }
            if (byte != '\0' || reader.AtEnd()) {
                continue;
            }
            std::uint8_t next = reader.ReadByte();
            if (next == 0) {
                if (!reader.AtEnd()) {
                    // The second zero is handed back so that it can itself stand before a class
                    // name. In 00 00 06 "TLabel" the first zero sees only another zero, and the
                    // second one finds the name.
                    reader.StepBack();
                }
                continue;
            }
            block += static_cast<char>(next);
            std::string_view name = reader.ReadAtMost(next);
            // Only a known class closes the block; any other text after a zero byte, such as a
            // property name, joins it. The old block keeps the length byte of the new name at its
            // end, and the new block is started with that byte, because FormComponentToRecord
            // reads the class name from there.
            if (FormClassToKind(name) != -1) {
                FormComponentToRecord(block, lines, conversion);
                block.assign(1, static_cast<char>(next));
            }
            block += name;
        }
    } catch (const ByteReadError& e) {
        throw OldLayoutError(std::string("the layout is cut off: ") + e.what(),
                             "layouten är avkortad: " + SwedishReason(e));
    }
    // No class name follows the last component, so its block is converted here. An empty stream
    // reaches this with an empty block and adds nothing.
    FormComponentToRecord(block, lines, conversion);
    return lines;
}

bool ReadFormStreamLayout(const std::filesystem::path& fileName, AnsiStringList& lines) {
    FormStreamConversion conversion;
    return ReadFormStreamLayout(fileName, lines, conversion);
}

AnsiStringList ConvertFormStreamBounded(std::string_view stream, FormStreamConversion& conversion) {
    AnsiStringList converted = ConvertFormStream(stream, conversion);
    for (std::size_t i = 0; i < converted.size(); ++i) {
        // SplitLayoutLinesBounded refuses longer lines, so such a record could not be loaded again
        // once saved. The number reported is the position among the converted records, not among
        // the components.
        if (converted[i].size() > kMaxLayoutLineLength) {
            const std::string record = std::to_string(i + 1);
            const std::string limit = std::to_string(kMaxLayoutLineLength);
            throw OldLayoutError("record " + record + " is longer than " + limit + " bytes",
                                 "post " + record + " är längre än " + limit + " byte");
        }
    }
    return converted;
}

bool ReadFormStreamLayout(const std::filesystem::path& fileName, AnsiStringList& lines,
                          FormStreamConversion& conversion) {
    std::optional<std::string> bytes = ReadFileBytes(fileName);
    if (!bytes) {
        return false;
    }
    // Conversion fills a separate list, so an exception leaves the caller's lines as they were.
    AnsiStringList converted;
    try {
        converted = ConvertFormStreamBounded(*bytes, conversion);
    } catch (const OldLayoutError& e) {
        throw Prefixed<OldLayoutError>(fileName.string() + ": ", e);
    }
    lines.insert(lines.end(), converted.begin(), converted.end());
    return true;
}

} // namespace lm
