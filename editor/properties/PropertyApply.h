#pragma once
// Writing a change of the object property bar into the selected objects: into their controls
// (font, alignment, shape, pen and brush, size, colour) and into their stored text (the keys
// the control has no place for: psz, fsp, barcode and data-field keys, bak, ang, prn, dbl).
// Every routine takes the new value itself, so the pages only read their controls; the
// routines act on the objects of their page's kind and leave the others alone.
//
// A change of the text, shape, card or barcode page runs inside the undo bracket of the
// property kind and marks the layout changed; the data-field page marks it changed only.
#include "editor/card/Selection.h"
#include "engine/common/TextAlignment.h"
#include "engine/controls/TExShape.h"
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"

#include <functional>
#include <optional>

namespace lm::editor {

// The undo kind of property changes.
inline constexpr int kPropertiesUndoKind = 5;

class PropertyApply {
public:
    explicit PropertyApply(Selection& selection) : sel_(selection) {}

    // The window's undo bracket and changed mark; each may be empty.
    std::function<void(int kind)> beginUndo;
    std::function<void(int kind)> endUndo;
    std::function<void()> markChanged;

    // --- Text page (fixed, data and combined texts) ---
    // A change applies to every selected text, or, when the current text belongs to a text
    // group, to that text alone; its group is then put together again in the stacking order,
    // side by side and on the first selected text's baseline.
    void ApplyFontName(const AnsiString& name);
    // fsp := Text and the font its size; only a number above 0 (either separator) applies,
    // to every selected text; false (and nothing changed) otherwise.
    bool ApplyFontSize(const AnsiString& text);
    // The selection takes the opposite of the current text's bold (italic); false without a
    // current text. A font name, size or style change sizes each text as the font name does:
    // the line height, then the width grown to the caption.
    bool ToggleBold();
    bool ToggleItalic();
    void ApplyBold(bool on);
    void ApplyItalic(bool on);
    void ApplyAlignment(TAlignment alignment);
    void ApplyFontColor(gfx::Color colour);
    // The edit's integer, 0 when it is not one.
    void ApplyExtraSpace(const AnsiString& text);
    // The text editor for every selected text in turn; a text whose editor is cancelled stays
    // as it was. False when every editor was cancelled.
    bool EditTexts();
    // The spacing edit's text after a step of the up (1) or down (-1) button.
    static AnsiString StepExtraSpace(const AnsiString& text, int step);

    // --- Shape page ---
    // psz := Text and the pen its width in pixels (at least one for a width above 0); only a
    // number from 0 to kMaxLineWidthMm applies, to every selected shape; false otherwise.
    bool ApplyLineWidth(const AnsiString& text);
    // The width edit's text after a step up or down of 0.05 mm ("0.00"); down never below 0, up
    // never above kMaxLineWidthMm (the text stays as it is then).
    static AnsiString StepLineWidth(const AnsiString& text, bool up);
    void ApplyShapeType(TShapeType shape);
    // No colour: the pen (brush) is clear; else solid in the colour.
    void ApplyPenColor(std::optional<gfx::Color> colour);
    void ApplyBrushColor(std::optional<gfx::Color> colour);

    // --- Card page ---
    // Item 0 to 3 of the size list: 100 x 82, 164 x 50, 54 x 85.6, 85.6 x 54 mm.
    void ApplyCardSize(int item);
    void ApplyCardSide(bool back);
    // ang := 0, 90, 180 or 270.
    void ApplyCardAngle(int angle);

    // --- Barcode page ---
    // btp by the item (0 Code39, 1 Interleaved2of5, 2 EAN128, 3 Code128) or, for later items,
    // by the item's text; the pictures are drawn again.
    void ApplyBarType(int item, const AnsiString& itemText);
    // chk: "0" when unchecked, else "1" for check type 0 and the type + 1 above it.
    void ApplyBarCheck(bool checked, int checkType);
    // The current barcode's DataMatrix encoding (dxt) and size ("Auto" item 0 removes both).
    void ApplyDataMatrixType(int item);
    void ApplyDataMatrixSize(int item, const AnsiString& itemText);
    // The current barcode's dat through the text editor; false when cancelled.
    bool EditBarcodeText();

    // --- Data-field page ---
    void ApplyFieldFontName(const AnsiString& name);
    // Only a number above 0 applies; false otherwise.
    bool ApplyFieldFontSize(const AnsiString& text);
    void ApplyFieldBold(bool on);
    void ApplyFieldItalic(bool on);
    void ApplyFieldData(const AnsiString& field);
    void ApplyFieldCaption(bool on);
    void ApplyFieldFreeHeight(bool on);
    void ApplyFieldCaptionText(const AnsiString& text);
    void ApplyFieldFontColor(gfx::Color colour);
    void ApplyFieldFillColor(gfx::Color colour);

    // --- Every page ---
    // prn "0" when checked, "1" when not, on every selected object.
    void ApplyNotPrint(bool checked);
    // The current object's leading text (dbl) through the leading-text dialog; false when
    // cancelled.
    bool EditLeadingText();

private:
    template <class Change> void Bracketed(Change change);
    template <class Change> void TextChange(Change change);
    LayoutObject* GroupedCurrentText() const;
    void Changed();
    // Changed, when the object's stored text is no longer Before.
    void ChangedIfStored(const LayoutObject& object, const AnsiString& before);

    Selection& sel_;
};

} // namespace lm::editor
