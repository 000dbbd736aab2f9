/*
 * Carries one new property value from a page into the objects it concerns. A routine picks its
 * targets by kind and control type, changes a copy of the font, pen or brush and sets it back, and
 * writes the matching key of the stored text where it has one. Text, shape and card changes, and
 * the barcode type and check digit, go through Bracketed, which opens the undo bracket, runs the
 * change, closes the bracket and then reports the change. Texts pass through TextChange first,
 * which also puts a group in order again. The data-field, DataMatrix, barcode text, leading text
 * and print routines report their change without a bracket.
 */
#include "editor/properties/PropertyApply.h"

#include "editor/card/Arrangement.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "editor/document/DataFieldBox.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/CaseRules.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rounding.h"

#include <string>

namespace lm::editor {

namespace {

// Tests the kind and the control together, because the text routines use the label from ControlAs
// without testing it for null again.
bool IsText(const LayoutObject& o) {
    const ObjectKind k = o.Kind();
    return (k == ObjectKind::FixedText || k == ObjectKind::DataText || k == ObjectKind::Text) &&
           o.ControlAs<TjuRotateLabel>() != nullptr;
}

bool IsShape(const LayoutObject& o) {
    return o.Kind() == ObjectKind::Shape && o.ControlAs<TExShape>() != nullptr;
}

bool IsField(const LayoutObject& o) {
    return o.Kind() == ObjectKind::DataField && o.ControlAs<DataFieldBox>() != nullptr;
}

// A number above 0 in either decimal separator.
std::optional<double> PositiveNumber(const AnsiString& text) {
    try {
        // Text that StrictMm refuses ends in the catch below, so bad input and a number such as 0
        // or -3 give the same answer: no value.
        const double v = StrictMm(text);
        if (v > 0)
            return v;
    } catch (const MeasureError&) {
    }
    return std::nullopt;
}

// The sizing after a change of a text's font: the line height, then the width grown to the
// caption.
void FitTextToFont(LayoutDocument& doc, LayoutObject& o) {
    AutoSizeText(doc, o);
    GrowTextToWidth(doc, o);
}

// Empty text or text that is no integer counts as 0, so the spacing edit may hold anything while
// the user types.
int IntOrZero(const AnsiString& text) {
    std::int32_t v = 0;
    return TryStrToInt(text, v) ? v : 0;
}

} // namespace

void PropertyApply::Changed() {
    if (LayoutDocument* doc = sel_.Document())
        doc->SetModified(true);
    // The callback is optional and an empty std::function throws when called, hence the test; the
    // same goes for the undo callbacks.
    if (markChanged)
        markChanged();
}

// Changed comes after the bracket is closed, and it also runs when the change found no object of
// its kind. A routine that may refuse its input must therefore do so before it calls this.
template <class Change> void PropertyApply::Bracketed(Change change) {
    if (beginUndo)
        beginUndo(kPropertiesUndoKind);
    change();
    if (endUndo)
        endUndo(kPropertiesUndoKind);
    Changed();
}

// --- Text page ---

LayoutObject* PropertyApply::GroupedCurrentText() const {
    // Gives the current text only if it is grouped; a null result makes TextChange work on the
    // whole selection instead.
    LayoutObject* current = sel_.CurrentObject();
    return current != nullptr && IsText(*current) && IsGrouped(*current) ? current : nullptr;
}

// The target is settled before the change runs. For a grouped text the frames are synced first,
// then the group is restacked, arranged and aligned to the baselines, and the frames are synced
// once more because those steps can move the texts. All of it lies inside the undo bracket, so one
// undo step covers the value and the new positions.
template <class Change> void PropertyApply::TextChange(Change change) {
    LayoutObject* grouped = GroupedCurrentText();
    Bracketed([&] {
        if (grouped != nullptr) {
            change(*grouped);
        } else {
            for (LayoutObject* o : sel_.SelectedObjects())
                if (IsText(*o))
                    change(*o);
        }
        sel_.SyncFramesToObjects();
        if (grouped != nullptr) {
            RestackGroupOf(sel_, *grouped);
            ArrangeGroupOf(sel_, *grouped);
            AlignTextBaselines(sel_);
            sel_.SyncFramesToObjects();
        }
    });
}

// Needs a selection with a document. The label's font is copied, renamed and set back, so size,
// style and colour stay as each text had them.
void PropertyApply::ApplyFontName(const AnsiString& name) {
    LayoutDocument& doc = *sel_.Document();
    TextChange([&](LayoutObject& o) {
        auto* label = o.ControlAs<TjuRotateLabel>();
        gfx::Font font = label->Font();
        font.SetName(name);
        label->SetFont(font);
        FitTextToFont(doc, o);
    });
}

// The size is checked before TextChange, so refused input opens no undo bracket. The stored fsp
// keeps the text as typed, while the font takes whole points at the current zoom: "10,5" is stored
// as it is and the font gets 10 points, as a half goes to the even number.
bool PropertyApply::ApplyFontSize(const AnsiString& text) {
    const std::optional<double> points = PositiveNumber(text);
    if (!points)
        return false;
    LayoutDocument& doc = *sel_.Document();
    TextChange([&](LayoutObject& o) {
        o.SetStoredValue("fsp", text);
        auto* label = o.ControlAs<TjuRotateLabel>();
        gfx::Font font = label->Font();
        font.SetHeight(TextFontHeight(RoundHalfEven(*points), doc.Zoom()));
        label->SetFont(font);
        FitTextToFont(doc, o);
    });
    return true;
}

namespace {

// Changes one bit and leaves the others: taking bold from a bold italic font leaves it italic.
void SetStyleBit(TjuRotateLabel& label, unsigned bit, bool on) {
    gfx::Font font = label.Font();
    font.SetStyle(on ? (font.Style() | bit) : (font.Style() & ~bit));
    label.SetFont(font);
}

} // namespace

bool PropertyApply::ToggleBold() {
    LayoutObject* current = sel_.CurrentObject();
    if (current == nullptr || !IsText(*current))
        return false;
    // The new state comes from the current text alone, so a mixed selection ends up uniform: with
    // a bold current text and two plain ones, all three become plain.
    ApplyBold(!current->ControlAs<TjuRotateLabel>()->Font().Bold());
    return true;
}

bool PropertyApply::ToggleItalic() {
    LayoutObject* current = sel_.CurrentObject();
    if (current == nullptr || !IsText(*current))
        return false;
    ApplyItalic(!current->ControlAs<TjuRotateLabel>()->Font().Italic());
    return true;
}

void PropertyApply::ApplyBold(bool on) {
    LayoutDocument& doc = *sel_.Document();
    TextChange([&](LayoutObject& o) {
        SetStyleBit(*o.ControlAs<TjuRotateLabel>(), gfx::FontBold, on);
        // Bold glyphs usually have other widths than plain ones, so the text is sized again after
        // the style is set.
        FitTextToFont(doc, o);
    });
}

void PropertyApply::ApplyItalic(bool on) {
    LayoutDocument& doc = *sel_.Document();
    TextChange([&](LayoutObject& o) {
        SetStyleBit(*o.ControlAs<TjuRotateLabel>(), gfx::FontItalic, on);
        FitTextToFont(doc, o);
    });
}

void PropertyApply::ApplyAlignment(TAlignment alignment) {
    TextChange([&](LayoutObject& o) {
        o.ControlAs<TjuRotateLabel>()->SetAlignment(alignment);
        // Runs for each changed text after its own label has the new alignment, still inside the
        // undo bracket.
        ApplyGroupAlignment(sel_, o);
    });
}

// Colour has no influence on the extent of a text, so there is no sizing step here.
void PropertyApply::ApplyFontColor(gfx::Color colour) {
    TextChange([&](LayoutObject& o) {
        auto* label = o.ControlAs<TjuRotateLabel>();
        gfx::Font font = label->Font();
        font.SetColor(colour);
        label->SetFont(font);
    });
}

void PropertyApply::ApplyExtraSpace(const AnsiString& text) {
    const int space = IntOrZero(text);
    TextChange([&](LayoutObject& o) { o.ControlAs<TjuRotateLabel>()->SetExtraSpace(space); });
}

bool PropertyApply::EditTexts() {
    LayoutDocument& doc = *sel_.Document();
    bool any = false;
    TextChange([&](LayoutObject& o) {
        // The editor works on a copy of the record. If it is cancelled, the lambda returns before
        // the copy is stored, and the loop in TextChange goes on to the next text.
        AnsiString record = o.StoredText();
        if (!EditTextObject(*o.ControlAs<TjuRotateLabel>(), record,
                            doc.DataFields().GetDataFieldList()))
            return;
        o.SetStoredText(record);
        AutoSizeText(doc, o);
        any = true;
    });
    return any;
}

// Sets no lower limit: "0" with step -1 gives "-1", and an empty edit with step 1 gives "1".
AnsiString PropertyApply::StepExtraSpace(const AnsiString& text, int step) {
    return std::to_string(IntOrZero(text) + step);
}

// --- Shape page ---

bool PropertyApply::ApplyLineWidth(const AnsiString& text) {
    if (!MeasureInputError(text, MeasureRange::LineWidth).empty())
        return false;
    const double mm = StrictMm(text); // a measure from 0 to kMaxLineWidthMm, checked above
    LayoutDocument& doc = *sel_.Document();
    int pixels = MmTextToPixels(text, doc.Zoom());
    // A thin line can round to no pixels at a small zoom. It then gets one pixel, while an entered
    // 0 stays 0; psz keeps the typed millimetres in both cases.
    if (pixels == 0 && mm > 0)
        pixels = 1;
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (!IsShape(*o))
                continue;
            o->SetStoredValue("psz", text);
            auto* shape = o->ControlAs<TExShape>();
            gfx::Pen pen = shape->Pen();
            pen.SetWidth(pixels);
            shape->SetPen(pen);
        }
    });
    return true;
}

// Takes either decimal separator. From 0.50 a step up gives 0.55; from 0.05 a step down gives
// 0.00; from 0.03 a step down would give -0.02, so the text is returned unchanged.
AnsiString PropertyApply::StepLineWidth(const AnsiString& text, bool up) {
    const double v = StrToFloatAnySep(text);
    if (up) {
        // Up to the widest line the box takes, as down stops at 0.
        const AnsiString next = FormatFloat("0.00", v + 0.05);
        // The limit is tested on the rounded text, since that is what the edit will hold; the raw
        // sum could lie a trace above the limit through binary rounding.
        return StrToFloatAnySep(next) > kMaxLineWidthMm ? text : next;
    }
    if (v - 0.05 < 0)
        return text;
    return FormatFloat("0.00", v - 0.05);
}

// The type goes into the control only; no key of the stored text is written here.
void PropertyApply::ApplyShapeType(TShapeType type) {
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects())
            if (IsShape(*o))
                o->ControlAs<TExShape>()->SetShape(type);
    });
}

void PropertyApply::ApplyPenColor(std::optional<gfx::Color> colour) {
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (!IsShape(*o))
                continue;
            auto* shape = o->ControlAs<TExShape>();
            gfx::Pen pen = shape->Pen();
            // Without a colour only the style changes, so the pen keeps its old colour.
            // PropertyBar therefore has to look at the style before it shows the colour.
            pen.SetStyle(colour ? gfx::PenStyle::Solid : gfx::PenStyle::Clear);
            if (colour)
                pen.SetColor(*colour);
            shape->SetPen(pen);
        }
    });
}

void PropertyApply::ApplyBrushColor(std::optional<gfx::Color> colour) {
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (!IsShape(*o))
                continue;
            auto* shape = o->ControlAs<TExShape>();
            gfx::Brush brush = shape->Brush();
            brush.SetStyle(colour ? gfx::BrushStyle::Solid : gfx::BrushStyle::Clear);
            if (colour)
                brush.SetColor(*colour);
            shape->SetBrush(brush);
        }
    });
}

// --- Card page ---

namespace {

// Passes over objects of other kinds, so a mixed selection needs no test in the callers.
template <class Each> void EachCard(Selection& sel, Each each) {
    for (LayoutObject* o : sel.SelectedObjects())
        if (o->Kind() == ObjectKind::CardObject)
            each(*o);
}

} // namespace

void PropertyApply::ApplyCardSize(int item) {
    static constexpr double sizes[][2] = {{100, 82}, {164, 50}, {54, 85.6}, {85.6, 54}};
    // PropertyBar selects item 4 when a card matches none of the sizes; that item ends here,
    // before an undo bracket is opened.
    if (item < 0 || item > 3)
        return;
    LayoutDocument& doc = *sel_.Document();
    Bracketed([&] {
        EachCard(sel_, [&](LayoutObject& o) {
            // The geometry is synced before it is read. Only width and height are then replaced,
            // so the other values go back as they were read.
            doc.SyncGeometry(o);
            MmGeometry mm = o.Geometry();
            mm.width = sizes[item][0];
            mm.height = sizes[item][1];
            doc.SetGeometry(o, mm);
        });
        sel_.SyncFramesToObjects();
    });
}

void PropertyApply::ApplyCardSide(bool back) {
    Bracketed([&] {
        EachCard(sel_, [&](LayoutObject& o) { o.SetStoredValue("bak", back ? "1" : "0"); });
    });
}

// PropertyBar compares ang with the exact texts "0", "90", "180" and "270", so another angle would
// leave its four direction buttons unset.
void PropertyApply::ApplyCardAngle(int angle) {
    Bracketed([&] {
        EachCard(sel_, [&](LayoutObject& o) { o.SetStoredValue("ang", std::to_string(angle)); });
    });
}

// --- Barcode page ---

namespace {

template <class Each> void EachBarcode(Selection& sel, Each each) {
    for (LayoutObject* o : sel.SelectedObjects()) {
        if (o->Kind() != ObjectKind::BarcodeImage)
            continue;
        each(*o);
        // The picture is drawn after the key is written, as it has to show the new value.
        RenderBarcode(*o);
    }
}

} // namespace

// The first four items go by position and must keep the order of the table; later ones go by their
// text, without regard to case. Item 5 with "datamatrix" stores "DataMatrix"; an item that matches
// nothing stores "Code39".
void PropertyApply::ApplyBarType(int item, const AnsiString& itemText) {
    static const char* types[] = {"Code39", "Interleaved2of5", "EAN128", "Code128"};
    AnsiString type = "Code39";
    if (item >= 0 && item < 4)
        type = types[item];
    else if (SameTextAscii(itemText, "Plessey"))
        type = "Plessey";
    else if (SameTextAscii(itemText, "DataMatrix"))
        type = "DataMatrix";
    Bracketed([&] { EachBarcode(sel_, [&](LayoutObject& o) { o.SetStoredValue("btp", type); }); });
}

void PropertyApply::ApplyBarCheck(bool checked, int checkType) {
    // Check type 2 is stored as "3", and FillBarcode takes 1 off again to find index 2. A type of
    // -1, as a combo box without a selection gives, is stored as "1".
    const AnsiString chk = !checked        ? AnsiString("0")
                           : checkType < 1 ? AnsiString("1")
                                           : AnsiString(std::to_string(checkType + 1));
    Bracketed([&] { EachBarcode(sel_, [&](LayoutObject& o) { o.SetStoredValue("chk", chk); }); });
}

// The caller must take the text before it writes the key. Writing the value that was there already
// then leaves the layout unmarked.
void PropertyApply::ChangedIfStored(const LayoutObject& object, const AnsiString& before) {
    if (object.StoredText() != before)
        Changed();
}

void PropertyApply::ApplyDataMatrixType(int item) {
    LayoutObject* o = sel_.CurrentObject();
    if (o == nullptr)
        return;
    const AnsiString before = o->StoredText();
    o->SetStoredValue("dxt", std::to_string(item));
    ChangedIfStored(*o, before);
}

void PropertyApply::ApplyDataMatrixSize(int item, const AnsiString& itemText) {
    LayoutObject* o = sel_.CurrentObject();
    if (o == nullptr)
        return;
    const AnsiString before = o->StoredText();
    const AnsiString size = item != 0 ? itemText : AnsiString();
    // "16 x 48" is split at position 2: dxw gets "16", and dxh gets what follows the three
    // characters of the separator, "48". Item 0 makes the text empty, so both keys get empty
    // values; text without the separator goes into dxw whole.
    const std::size_t x = size.find(" x ");
    o->SetStoredValue("dxw", x == AnsiString::npos ? size : size.substr(0, x));
    o->SetStoredValue("dxh", x == AnsiString::npos ? AnsiString() : size.substr(x + 3));
    ChangedIfStored(*o, before);
}

bool PropertyApply::EditBarcodeText() {
    LayoutObject* o = sel_.CurrentObject();
    if (o == nullptr)
        return false;
    AnsiString text = o->StoredValue("dat");
    // Only a DataMatrix code may hold several lines, so the editor is told the type first.
    const bool multiLine = SameTextAscii(o->StoredValue("btp"), "DataMatrix");
    if (!EditTextValue(text, sel_.Document()->DataFields().GetDataFieldList(), multiLine, false))
        return false;
    const AnsiString before = o->StoredText();
    o->SetStoredValue("dat", text);
    ChangedIfStored(*o, before);
    return true;
}

// --- Data-field page ---

namespace {

// Each box is redrawn after its change, and the frames follow once at the end, since a caption row
// or free height can alter a box's size. It reports nothing itself, so the callers must call
// Changed.
template <class Each> void EachField(Selection& sel, Each each) {
    for (LayoutObject* o : sel.SelectedObjects()) {
        if (!IsField(*o))
            continue;
        each(*o, *o->ControlAs<DataFieldBox>());
        o->Control().Invalidate();
    }
    sel.SyncFramesToObjects();
}

void EditFieldFont(DataFieldBox& box, auto change) {
    gfx::Font font = box.Font();
    change(font);
    box.SetFont(font);
}

} // namespace

void PropertyApply::ApplyFieldFontName(const AnsiString& name) {
    EachField(sel_, [&](LayoutObject&, DataFieldBox& box) {
        EditFieldFont(box, [&](gfx::Font& f) { f.SetName(name); });
    });
    Changed();
}

bool PropertyApply::ApplyFieldFontSize(const AnsiString& text) {
    // Refused input returns before any box is touched. The points are rounded to a whole number
    // before the zoom is applied: 9.5 gives 10.
    const std::optional<double> points = PositiveNumber(text);
    if (!points)
        return false;
    const double zoom = sel_.Document()->Zoom();
    EachField(sel_, [&](LayoutObject&, DataFieldBox& box) {
        EditFieldFont(
            box, [&](gfx::Font& f) { f.SetHeight(TextFontHeight(RoundHalfEven(*points), zoom)); });
    });
    Changed();
    return true;
}

void PropertyApply::ApplyFieldBold(bool on) {
    EachField(sel_, [&](LayoutObject&, DataFieldBox& box) {
        EditFieldFont(box, [&](gfx::Font& f) {
            f.SetStyle(on ? f.Style() | gfx::FontBold : f.Style() & ~gfx::FontBold);
        });
    });
    Changed();
}

void PropertyApply::ApplyFieldItalic(bool on) {
    EachField(sel_, [&](LayoutObject&, DataFieldBox& box) {
        EditFieldFont(box, [&](gfx::Font& f) {
            f.SetStyle(on ? f.Style() | gfx::FontItalic : f.Style() & ~gfx::FontItalic);
        });
    });
    Changed();
}

void PropertyApply::ApplyFieldData(const AnsiString& field) {
    EachField(sel_, [&](LayoutObject& o, DataFieldBox& box) {
        // The key and the box are set together: PropertyBar reads the stored text, while the box
        // shows its own copy.
        o.SetStoredValue("dat", field);
        box.SetDataText(field);
    });
    Changed();
}

void PropertyApply::ApplyFieldCaption(bool on) {
    EachField(sel_, [&](LayoutObject& o, DataFieldBox& box) {
        // PropertyBar takes just "1" as on, for this key and for mul.
        o.SetStoredValue("lon", on ? "1" : "0");
        box.SetCaptionRow(on);
    });
    Changed();
}

void PropertyApply::ApplyFieldFreeHeight(bool on) {
    EachField(sel_, [&](LayoutObject& o, DataFieldBox& box) {
        o.SetStoredValue("mul", on ? "1" : "0");
        box.SetFreeHeight(on);
    });
    Changed();
}

void PropertyApply::ApplyFieldCaptionText(const AnsiString& text) {
    EachField(sel_, [&](LayoutObject& o, DataFieldBox& box) {
        o.SetStoredValue("lfx", text);
        box.SetCaptionText(text);
    });
    Changed();
}

void PropertyApply::ApplyFieldFontColor(gfx::Color colour) {
    EachField(sel_, [&](LayoutObject&, DataFieldBox& box) {
        EditFieldFont(box, [&](gfx::Font& f) { f.SetColor(colour); });
    });
    Changed();
}

void PropertyApply::ApplyFieldFillColor(gfx::Color colour) {
    EachField(sel_, [&](LayoutObject&, DataFieldBox& box) { box.SetColor(colour); });
    Changed();
}

// --- Every page ---

void PropertyApply::ApplyNotPrint(bool checked) {
    for (LayoutObject* o : sel_.SelectedObjects())
        o->SetStoredValue("prn", checked ? "0" : "1");
    Changed();
}

bool PropertyApply::EditLeadingText() {
    LayoutObject* o = sel_.CurrentObject();
    if (o == nullptr)
        return false;
    const DataFieldTable& fields = sel_.Document()->DataFields();
    // The record holds the stored name and the dialog shows the display name, so the name is
    // converted on the way in and back on the way out. An empty name skips both conversions.
    AnsiString field = GetTabValueCI("dbl", o->StoredText());
    if (!field.empty())
        field = fields.DataFieldDisplayName(field);
    const AnsiString chosen = ExecuteTextAsLabel(field, fields.GetDataFieldList());
    // "-1" is the answer for a cancelled dialog. It has to differ from an empty answer, which is a
    // choice too and clears dbl.
    if (chosen == "-1")
        return false;
    const AnsiString before = o->StoredText();
    o->SetStoredValue("dbl", chosen.empty() ? AnsiString() : fields.DataFieldStoredName(chosen));
    ChangedIfStored(*o, before);
    return true;
}

} // namespace lm::editor
