/*
 * Holds the catalogue of layout records as constant tables and answers lookups in it. Each key
 * table lists the items of one or more record types in writing order, and kRecordTypes ties a type
 * name and an ObjectKind to its table. The lookup functions scan these tables from the front,
 * while RecordTypeOf, RecordDataOf and IsRecordOfType work on the text of an actual record. The
 * same key may have another syntax or default in another type, so a key has meaning only together
 * with its type.
 */
#include "engine/layout/LayoutRecords.h"

#include "engine/common/TabRecords.h"
#include "platform/text/CaseRules.h"

#include <array>

namespace lm {
namespace {

using S = ValueSyntax;
using W = KeyWriting;

// First entry of every key table, which keeps typ at the front of the writing order.
constexpr RecordKey kTyp{"typ", S::Choice, W::Always, "required"};

// The array size is deduced from the entries, so a key is added by inserting a line at its place
// in the writing order. The trailing true on some entries sets anyCase; the others keep its
// default, false.
constexpr std::array kHeaderKeys{
    kTyp,
    RecordKey{"ver", S::Text, W::Always, "no effect"},
    RecordKey{"wid", S::Measure, W::Always, "required; 0 for the renderer"},
    RecordKey{"hei", S::Measure, W::Always, "required; 0 for the renderer"},
    RecordKey{"ori", S::Integer, W::WhenSet, "0 (as the printer)"},
    RecordKey{"mal", S::Text, W::WhenSet, "no print template"},
    RecordKey{"bak", S::Text, W::WhenSet, "no back side"},
    RecordKey{"tbl", S::Text, W::WhenSet, "no data table"},
    RecordKey{"bgb", S::Text, W::WhenSet, "no background picture"},
    RecordKey{"emt", S::Measure, W::WhenSet, "0", true},
    RecordKey{"eml", S::Measure, W::WhenSet, "0", true},
    RecordKey{"emr", S::Measure, W::WhenSet, "0", true},
    RecordKey{"emb", S::Measure, W::WhenSet, "0", true},
    RecordKey{"etk", S::Integer, W::WhenSet, "required in label sheets", true},
    RecordKey{"etr", S::Integer, W::WhenSet, "required in label sheets", true},
    RecordKey{"mt1", S::SpecialText, W::WhenSet, "empty"},
    RecordKey{"mt2", S::SpecialText, W::WhenSet, "empty"},
    RecordKey{"mt3", S::SpecialText, W::WhenSet, "empty"},
    RecordKey{"che", S::Text, W::WhenSet, "no chip layout"},
};

// lft and top are spelled out here because they are looked up without regard to case, unlike the
// shared kLft and kTop. Defaults chain: a missing fsz is derived from fsp and a missing fsp from
// fsz, with 8 points when both are absent. The column items cco, cfn, cfp and cft fall back to the
// row's settings in the same way.
constexpr std::array kListKeys{
    kTyp,
    RecordKey{"lft", S::Measure, W::Always, "required", true},
    RecordKey{"top", S::Measure, W::Always, "required", true},
    RecordKey{"wid", S::Measure, W::Always, "required"},
    RecordKey{"hei", S::Measure, W::Always, "required"},
    RecordKey{"bcl", S::Colour, W::Always, "white"},
    RecordKey{"pcl", S::Colour, W::Always, "black"},
    RecordKey{"psz", S::Measure, W::Always, "0,25"},
    RecordKey{"fnm", S::Text, W::Always, "unchanged"},
    RecordKey{"rhe", S::Text, W::Always, "empty"},
    RecordKey{"fsz", S::Measure, W::Always, "from fsp"},
    RecordKey{"fsp", S::FontSizePoints, W::Always, "from fsz, else 8"},
    RecordKey{"fst", S::Choice, W::Always, "0"},
    RecordKey{"col", S::Colour, W::Always, "0"},
    RecordKey{"ron", S::Flag, W::Always, "0"},
    RecordKey{"con", S::Flag, W::Always, "0"},
    RecordKey{"rco", S::Integer, W::Always, "not read"},
    RecordKey{"cco", S::Colour, W::Always, "the row colour"},
    RecordKey{"cfn", S::Text, W::Always, "the row font name"},
    RecordKey{"cfp", S::FontSizePoints, W::Always, "the row size"},
    RecordKey{"cft", S::Choice, W::Always, "fst, else 0"},
    RecordKey{"cnm", S::SemicolonList, W::Always, "no fixed columns"},
    RecordKey{"cwd", S::SemicolonList, W::Always, "empty"},
};

// Shared entries for the tables in which these items behave alike, so a change here reaches each
// of those types. A table whose item differs spells out its own, as kDataFieldBoxKeys does for
// hei.
constexpr RecordKey kLft{"lft", S::Measure, W::Always, "required"};
constexpr RecordKey kTop{"top", S::Measure, W::Always, "required"};
constexpr RecordKey kWid{"wid", S::Measure, W::Always, "required"};
constexpr RecordKey kHei{"hei", S::Measure, W::Always, "required"};
// Absence means printed and, for kEna, enabled, so these two flags appear in a record only for an
// object that is not.
constexpr RecordKey kPrn{"prn", S::Flag, W::NonDefault, "printed"};
constexpr RecordKey kEna{"ena", S::Flag, W::NonDefault, "enabled"};
constexpr RecordKey kOpa{"opa", S::Integer, W::WhenSet, "100"};

// Serves the three text types ftx, dtx and ctx, so an edit here changes all of them. The ctx entry
// below is a flag inside a record and has nothing to do with the record type of the same name. fsz
// is a FontSizeMm here, but a plain Measure in the list and data-field box tables.
constexpr std::array kTextKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    RecordKey{"ali", S::Choice, W::WhenSet, "left", true},
    RecordKey{"ang", S::Choice, W::Always, "0"},
    RecordKey{"fnm", S::Text, W::Always, "the control's font"},
    RecordKey{"fsz", S::FontSizeMm, W::Always, "-"},
    RecordKey{"fsp", S::FontSizePoints, W::Always, "from fsz"},
    RecordKey{"fst", S::Choice, W::Always, "regular"},
    RecordKey{"col", S::Colour, W::Always, "0"},
    kPrn,
    kEna,
    RecordKey{"ctx", S::Flag, W::NonDefault, "off"},
    RecordKey{"grp", S::Text, W::WhenSet, "no group"},
    RecordKey{"dbl", S::DataFieldRef, W::WhenSet, "no leading text"},
    RecordKey{"afs", S::Flag, W::NonDefault, "off"},
    RecordKey{"fxs", S::Integer, W::Always, "0"},
    kOpa,
    RecordKey{"wwp", S::Flag, W::NonDefault, "off"},
    RecordKey{"val", S::Choice, W::WhenSet, "top", true},
    RecordKey{"dat", S::SpecialText, W::Last, "empty"},
};

// hei is written only when set, since a box without it takes the editor's height; the shared kHei
// would make it a required item.
constexpr std::array kDataFieldBoxKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    RecordKey{"hei", S::Measure, W::WhenSet, "the editor's height"},
    RecordKey{"bcl", S::Colour, W::Always, "the window colour"},
    RecordKey{"fnm", S::Text, W::Always, "unchanged"},
    RecordKey{"fsz", S::Measure, W::Always, "-"},
    RecordKey{"fst", S::Choice, W::Always, "regular"},
    RecordKey{"col", S::Colour, W::Always, "0"},
    kPrn,
    kEna,
    RecordKey{"lon", S::Flag, W::NonDefault, "off"},
    RecordKey{"lfx", S::Text, W::WhenSet, "the field name"},
    RecordKey{"mul", S::Flag, W::NonDefault, "off"},
    RecordKey{"dat", S::DataFieldRef, W::Last, "DataField[DB]"},
};

// chk is a flag here, whereas in kBarcodeImageKeys it is an integer that is written only when set.
constexpr std::array k2of5Keys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    RecordKey{"dig", S::Integer, W::Always, "required"},
    RecordKey{"tic", S::Measure, W::Always, "required"},
    RecordKey{"tin", S::Measure, W::Always, "required"},
    RecordKey{"ang", S::Choice, W::Always, "vertical"},
    RecordKey{"chk", S::Flag, W::Always, "no check digit"},
    RecordKey{"dat", S::Text, W::Last, "empty"},
};

// dxw and dxh may be missing, which selects the smallest square symbol. dat has to stay the last
// entry because W::Last writes it without a closing TAB.
constexpr std::array kBarcodeImageKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    kPrn,
    RecordKey{"btp", S::Choice, W::Always, "code39", true},
    RecordKey{"ang", S::Choice, W::Always, "0"},
    kOpa,
    RecordKey{"tdt", S::Text, W::Always, "00000000"},
    RecordKey{"chk", S::Integer, W::WhenSet, "no check character"},
    kEna,
    RecordKey{"dxt", S::Choice, W::WhenSet, "-"},
    RecordKey{"dxw", S::Integer, W::WhenSet, "the smallest square symbol"},
    RecordKey{"dxh", S::Integer, W::WhenSet, "the smallest square symbol"},
    RecordKey{"dat", S::SpecialText, W::Last, "empty"},
};

// A missing psz has two meanings: 1 pixel in general, but 0.25 mm in the renderer.
constexpr std::array kShapeKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    RecordKey{"bcl", S::Colour, W::Always, "required"},
    RecordKey{"pcl", S::Colour, W::Always, "required"},
    RecordKey{"psz", S::Measure, W::Always, "1 pixel; 0.25 mm in the renderer"},
    kOpa,
    RecordKey{"knd", S::Choice, W::Always, "rectangle"},
    kPrn,
    kEna,
};

// bak is a flag here that defaults to the front, while the header's bak is text. tpe is read from
// existing records but never written by the editor.
constexpr std::array kCardKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    RecordKey{"bak", S::Flag, W::NonDefault, "front"},
    RecordKey{"tpe", S::Choice, W::ReadOnly, "-"},
    RecordKey{"ang", S::Choice, W::WhenSet, "0"},
};

// Entries common to the fixed and dynamic picture tables. The equals sign belongs to the longer
// names: a search for TAB and "ImFx=" cannot stop at "ImFxLineSpace=", and the value starts right
// after the sign.
constexpr RecordKey kTrp{"trp", S::Choice, W::WhenSet, "0, no transparency"};
constexpr RecordKey kTpf{"tpf", S::Integer, W::WhenSet, "-1"};
constexpr RecordKey kTpt{"tpt", S::Integer, W::WhenSet, "0"};
constexpr RecordKey kFx{"ImFx=", S::Choice, W::WhenSet, "none"};
constexpr RecordKey kFxSpace{"ImFxLineSpace=", S::Measure, W::WhenSet, "1"};
constexpr RecordKey kFxThreshold{"ImFxLineThreshold=", S::Integer, W::WhenSet, "127"};
constexpr RecordKey kFxColor{"ImFxLineColor=", S::HexColour, W::WhenSet, "000000"};
constexpr RecordKey kAlp{"alp", S::Text, W::WhenSet, "-"};

// pos is only read for fixed pictures, while dynamic pictures also write it when it is set. rat is
// written in every fixed picture, and a missing one counts as 1.
constexpr std::array kFixedImageKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    kPrn,
    kEna,
    kAlp,
    kOpa,
    kTrp,
    kTpf,
    kTpt,
    RecordKey{"gry", S::Text, W::WhenSet, "-"},
    kFx,
    kFxSpace,
    kFxThreshold,
    kFxColor,
    RecordKey{"rat", S::Flag, W::Always, "1"},
    RecordKey{"ang", S::Integer, W::WhenSet, "0"},
    RecordKey{"pos", S::Choice, W::ReadOnly, "top left", true},
    RecordKey{"dat", S::FilePath, W::Last, "required"},
};

// dat is the final entry, but it is marked WhenSet instead of Last, because a dynamic picture may
// have no dat at all.
constexpr std::array kDynamicImageKeys{
    kTyp,
    kLft,
    kTop,
    kWid,
    kHei,
    kPrn,
    kEna,
    kAlp,
    kOpa,
    kTrp,
    kTpf,
    kTpt,
    kFx,
    kFxSpace,
    kFxThreshold,
    kFxColor,
    RecordKey{"rat", S::Flag, W::WhenSet, "-"},
    RecordKey{"knd", S::Choice, W::WhenSet, "photo"},
    RecordKey{"ang", S::Integer, W::WhenSet, "0"},
    RecordKey{"pos", S::Choice, W::WhenSet, "top left", true},
    RecordKey{"dat", S::SpecialText, W::WhenSet, "-"},
};

// The last two values of a row are drawnByRenderer and createdByEditor: the header is drawn but
// not created by the editor, and ctx is created but not drawn. Each row holds a span of its key
// table, which works because the tables have static storage. Each ObjectKind occurs in exactly one
// row, so a search by kind has one answer.
constexpr std::array kRecordTypes{
    RecordType{"csz", ObjectKind::LayoutHeader, "layout header", kHeaderKeys, true, false},
    RecordType{"lob", ObjectKind::ListObject, "list record", kListKeys, false, false},
    RecordType{"ftx", ObjectKind::FixedText, "fixed text", kTextKeys, true, true},
    RecordType{"dtx", ObjectKind::DataText, "data text", kTextKeys, true, true},
    RecordType{"ctx", ObjectKind::Text, "text", kTextKeys, false, true},
    RecordType{"dfl", ObjectKind::DataField, "data-field box", kDataFieldBoxKeys, false, true},
    RecordType{"bar", ObjectKind::Barcode2of5, "2 of 5 barcode control", k2of5Keys, false, true},
    RecordType{"bam", ObjectKind::BarcodeImage, "barcode picture", kBarcodeImageKeys, true, true},
    RecordType{"shp", ObjectKind::Shape, "shape", kShapeKeys, true, true},
    RecordType{"crd", ObjectKind::CardObject, "card placeholder", kCardKeys, true, true},
    RecordType{"fim", ObjectKind::FixedImage, "fixed picture", kFixedImageKeys, true, true},
    RecordType{"pho", ObjectKind::DynamicImage, "dynamic picture", kDynamicImageKeys, true, true},
};

} // namespace

std::span<const RecordType> RecordTypes() {
    return kRecordTypes;
}

// The name must match in exact case. The pointer leads into the static table, so it stays valid
// for the whole run and the caller must not free it.
const RecordType* FindRecordType(std::string_view typ) {
    for (const RecordType& type : kRecordTypes) {
        if (type.typ == typ) {
            return &type;
        }
    }
    return nullptr;
}

// Names are compared exactly, even for entries marked anyCase, and a name such as "ImFx=" must be
// passed with its equals sign.
const RecordKey* FindRecordKey(const RecordType& type, std::string_view key) {
    for (const RecordKey& k : type.keys) {
        if (k.key == key) {
            return &k;
        }
    }
    return nullptr;
}

std::optional<ObjectKind> ObjectKindOfType(std::string_view typ) {
    const RecordType* type = FindRecordType(typ);
    if (type == nullptr) {
        return std::nullopt;
    }
    return type->kind;
}

std::string_view RecordTypeOfKind(ObjectKind kind) {
    // Without this case the loop would return "ctx", the table's own name for the kind. A caller
    // that has the text picks between "ftx" and "dtx" with TextRecordType.
    if (kind == ObjectKind::Text) {
        return "ftx";
    }
    for (const RecordType& type : kRecordTypes) {
        if (type.kind == kind) {
            return type.typ;
        }
    }
    // Reached only by a value outside the enumerators, since each of them has a row.
    return {};
}

AnsiString RecordTypeOf(const AnsiString& record) {
    return GetTabValue("typ", record);
}

AnsiString RecordDataOf(const AnsiString& record) {
    return GetTabValue("dat", record);
}

bool IsRecordOfType(const AnsiString& record, std::string_view typ) {
    // Looser than FindRecordType: a record whose typ reads "FTX" counts as "ftx" here, although
    // FindRecordType("FTX") finds nothing.
    return SameTextAscii(RecordTypeOf(record), AnsiString(typ));
}

std::string_view TextRecordType(const AnsiString& text) {
    // "{Name[DB]}" passes and gives "dtx". "{A[DB]} {B[DB]}" fails on the second brace, and text
    // between "]" and "}" fails the ending, so both give "ftx". The size test comes first because
    // front() needs a non-empty string.
    bool single = text.size() >= 3 && text.front() == '{' && text.ends_with("]}") &&
                  text.find('{', 1) == AnsiString::npos;
    return single ? "dtx" : "ftx";
}

} // namespace lm
