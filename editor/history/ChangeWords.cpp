/*
 * Turns a change into the words of an undo or redo caption. ObjectSignature reduces an object to a
 * list of printable values, taken once before and once after a property change; DescribeChange
 * compares the two lists and the two records and names what differs. The word tables in
 * DescribeChange are matched to the signature by position alone, so the order of values in one and
 * of words in the other must change together. Nothing here keeps state between calls.
 */
#include "editor/history/ChangeWords.h"

#include "editor/document/Measures.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"

#include <cstdint>
#include <string>

namespace lm::editor {

namespace {

AnsiString Flag(bool on) {
    return on ? "1" : "0";
}

AnsiString ColourText(gfx::Color c) {
    // Goes through a signed 32-bit value, so a colour with its top bit set prints as a negative
    // number: 0x80000008 becomes -2147483640.
    return std::to_string(static_cast<std::int32_t>(c));
}

// The platform's shape numbering: 0 rectangle, 4 ellipse, 1 horizontal line, 5 vertical
// line, 3 diagonal from top left, 2 diagonal from bottom left.
AnsiString ShapeNumber(TShapeType shape) {
    return std::to_string(static_cast<int>(shape));
}

AnsiString AlignmentNumber(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return "1";
    case taCenter:
        return "2";
    // Left alignment and any unknown value both give "0".
    default:
        return "0";
    }
}

struct RecordWord {
    const char* key;
    const char* english;
    const char* swedish;
};

constexpr RecordWord kNotPrint{"prn", "do not print", "skriv inte ut"};

} // namespace

AnsiString ChangeKindWord(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::Move:
        return "flytta";
    case ChangeKind::Size:
        return "storlek";
    case ChangeKind::Delete:
        return "ta bort";
    case ChangeKind::Align:
        return "justera";
    case ChangeKind::Change:
        // The byte E4 is "ä" in the single-byte Western code page. A hex escape takes in every hex
        // digit after it, so it must be followed by a letter outside a to f, as the "n" is here.
        return "\xE4ndra";
    case ChangeKind::Paste:
        return "klistra in";
    }
    // Reached only by a number cast to ChangeKind that names none of its values.
    return {};
}

AnsiString ObjectKindWord(PropertyPage page, int selectedCount) {
    // A count of zero takes the singular word, as one does.
    const bool several = selectedCount > 1;
    switch (page) {
    case PropertyPage::Text:
        return several ? Translate("texts", "texter") : Translate("text", "text");
    case PropertyPage::Shape:
        return several ? Translate("shapes", "figurer") : Translate("shape", "figur");
    case PropertyPage::Card:
        return several ? Translate("card objects", "kortobjekten")
                       : Translate("card object", "kortobjekt");
    case PropertyPage::Barcode:
        return several ? Translate("barcodes", "streckkoder") : Translate("barcode", "streckkod");
    case PropertyPage::Image:
        return several ? Translate("images", "bilder") : Translate("image", "bild");
    default:
        return {};
    }
}

std::vector<AnsiString> ObjectSignature(PropertyPage page, const LayoutObject& object) {
    std::vector<AnsiString> values;
    if (page == PropertyPage::Text) {
        const auto* label = object.ControlAs<TjuRotateLabel>();
        // A control of another type yields an empty signature, and DescribeChange then has only
        // the record to go by.
        if (label == nullptr)
            return values;
        const gfx::Font& font = label->Font();
        // A stored "fsp" value goes before the size worked out from the font's height, so the size
        // compared is the one the record carries when it has one.
        values = {font.Name(),
                  object.HasStoredValue("fsp") ? object.StoredValue("fsp")
                                               : std::to_string(FontHeightToPoints(font)),
                  Flag(font.Bold()),
                  Flag(font.Italic()),
                  ColourText(font.Color()),
                  AlignmentNumber(label->Alignment()),
                  label->Caption(),
                  std::to_string(label->ExtraSpace())};
    } else if (page == PropertyPage::Shape) {
        const auto* shape = object.ControlAs<TExShape>();
        if (shape == nullptr)
            return values;
        values = {ColourText(shape->Pen().Color()), std::to_string(shape->Pen().Width()),
                  ColourText(shape->Brush().Color()), ShapeNumber(shape->Shape())};
    } else if (page == PropertyPage::Card) {
        // Two values, yet both map to "storlek": a changed width and a changed height read the
        // same in the caption.
        values = {std::to_string(object.Control().Width()),
                  std::to_string(object.Control().Height())};
    }
    return values;
}

AnsiString DescribeChange(PropertyPage page, const std::vector<AnsiString>& before,
                          const AnsiString& recordBefore, const std::vector<AnsiString>& after,
                          const AnsiString& recordAfter) {
    // One word for each value of ObjectSignature, in the same order.
    static const char* const textWords[] = {"typsnitt", "storlek",   "fetstil", "kursiv",
                                            "f\xE4rg",  "justering", "text",    "tillriktning"};
    static const char* const shapeWords[] = {"linjef\xE4rg", "linjebredd", "bakgrundsf\xE4rg",
                                             "typ"};
    static const char* const cardWords[] = {"storlek", "storlek"};
    const char* const* words = nullptr;
    std::size_t wordCount = 0;
    std::vector<RecordWord> recordWords;
    switch (page) {
    case PropertyPage::Text:
        words = textWords;
        wordCount = std::size(textWords);
        recordWords = {kNotPrint};
        break;
    case PropertyPage::Shape:
        words = shapeWords;
        wordCount = std::size(shapeWords);
        recordWords = {kNotPrint};
        break;
    case PropertyPage::Card:
        words = cardWords;
        wordCount = std::size(cardWords);
        recordWords = {{"bak", "front back", "baksida framsida"}, kNotPrint};
        break;
    case PropertyPage::Barcode:
        recordWords = {{"btp", "type", "typ"},
                       {"dat", "data", "data"},
                       {"chk", "check digit", "checksiffra"},
                       {"tdt", "test data", "testdata"},
                       kNotPrint};
        break;
    case PropertyPage::Image:
        recordWords = {{"knd", "type", "typ"}, {"dat", "data", "data"}, kNotPrint};
        break;
    default:
        return {};
    }
    AnsiString description;
    // Stops at the shortest of the three lists, so an empty signature is harmless. Later
    // differences overwrite earlier ones: if bold (2) and colour (4) both changed, the result is
    // the word for colour.
    for (std::size_t i = 0; i < wordCount && i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i])
            description = words[i];
    }
    if (recordBefore != recordAfter) {
        // Record items are looked at after the signature and so win over it: a text whose colour
        // and "prn" both changed is described by the "prn" words. Among the items, too, the last
        // one that differs is kept.
        for (const RecordWord& w : recordWords) {
            if (GetTabValue(w.key, recordBefore) != GetTabValue(w.key, recordAfter))
                description = Translate(w.english, w.swedish);
        }
    }
    return description;
}

} // namespace lm::editor
