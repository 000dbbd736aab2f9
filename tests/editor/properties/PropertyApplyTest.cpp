/*
 * Runs the changes of the property pages on small documents and checks which objects they reach. A
 * test adds objects, selects them, calls an Apply, Toggle or Edit method and reads the result back
 * from the saved record, the stored values or the control. The first object selected becomes the
 * current one, which matters because some methods work from the current object and others from the
 * selection. The undo and change callbacks write into one list, so a test can also see whether a
 * change was announced and in which order. Dialogs are answered by a scripted FakeUi.
 */
#include "editor/properties/PropertyApply.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "editor/document/DataFieldBox.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/CardUndoSelection.h"
#include "editor/history/UndoHistory.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/card/CardFixture.h"

#include <QComboBox>
#include <functional>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// Fixture with a PropertyApply bound to the card's selection. The callbacks only record their
// names, so no undo history is involved unless a test replaces them.
struct Apply : CardFixture {
    PropertyApply apply{sel};
    std::vector<std::string> calls;
    Apply() {
        apply.beginUndo = [this](int kind) { calls.push_back("begin" + std::to_string(kind)); };
        apply.endUndo = [this](int kind) { calls.push_back("end" + std::to_string(kind)); };
        apply.markChanged = [this] { calls.push_back("changed"); };
    }
    // Throws because gtest's ASSERT macros cannot be used in a function that returns a value; the
    // exception ends the test before a null object is dereferenced.
    LayoutObject& Add(const std::string& record) {
        LayoutObject* o = CreateLayoutObject(doc, record);
        if (o == nullptr)
            throw std::logic_error("no object");
        return *o;
    }
    // Reads a key from the record the document would write. This can differ from StoredValue: a
    // line width typed as "0,05" is stored like that but may be saved as "0.05".
    std::string Saved(LayoutObject& o, const char* key) {
        return GetTabValue(key, doc.ObjectRecord(o));
    }
    // Selects in stacking order, so the object at index 0 is selected first and becomes the
    // current one if nothing was selected before.
    void SelectAllObjects() {
        for (int i = 0; i < doc.Count(); ++i)
            sel.SelectObject(&doc.At(i));
    }
    // What one undoable change must record: the undo step is opened and closed with the same kind,
    // and the change is reported after that.
    const std::vector<std::string> bracket{"begin5", "end5", "changed"};
};

const char* kShape = "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kBarcode = "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\tbtpCode39\tang0\t"
                       "tdt123\tchk1\tdat123";
const char* kCard = "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tbak1\tprn1\t";
const char* kField = "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
                     "col0\tdatNamn[DB]";

TEST(PropertyApply, TextPageChangesEverySelectedTextAndNothingElse) {
    Apply f;
    LayoutObject& a = f.AddText(0, 0, 80, 20);
    LayoutObject& b = f.AddText(0, 40, 80, 20);
    LayoutObject& s = f.Add(kShape);
    f.SelectAllObjects();
    // The shape is selected too, so an unchanged record shows that the text page skips objects of
    // other types.
    const std::string shapeBefore = f.doc.ObjectRecord(s);

    f.apply.ApplyFontName("Liberation Serif");
    EXPECT_EQ(f.calls, f.bracket);
    EXPECT_TRUE(f.doc.Modified());
    // A decimal comma is accepted, and the size is saved as it was typed.
    ASSERT_TRUE(f.apply.ApplyFontSize("12,5"));
    f.apply.ApplyAlignment(taCenter);
    f.apply.ApplyFontColor(0x0000FF);
    f.apply.ApplyExtraSpace("7");
    for (LayoutObject* o : {&a, &b}) {
        EXPECT_EQ(f.Saved(*o, "fnm"), "Liberation Serif");
        EXPECT_EQ(f.Saved(*o, "fsp"), "12,5");
        EXPECT_EQ(f.Saved(*o, "ali"), "center");
        // Colours are saved as decimal numbers: 0x0000FF becomes 255.
        EXPECT_EQ(f.Saved(*o, "col"), "255");
        EXPECT_EQ(o->ControlAs<TjuRotateLabel>()->ExtraSpace(), 7);
    }
    EXPECT_EQ(f.doc.ObjectRecord(s), shapeBefore);
}

TEST(PropertyApply, EveryChangeOfAPropertyCountsAsAChangeOfTheLayout) {
    struct Case {
        const char* what;
        std::function<void(PropertyApply&)> change;
    };
    const Case cases[] = {
        {"font name", [](PropertyApply& a) { a.ApplyFontName("Liberation Serif"); }},
        {"bold", [](PropertyApply& a) { a.ApplyBold(true); }},
        {"alignment", [](PropertyApply& a) { a.ApplyAlignment(taCenter); }},
        {"font colour", [](PropertyApply& a) { a.ApplyFontColor(0x0000FF); }},
        {"pen colour", [](PropertyApply& a) { a.ApplyPenColor(0x00FF00); }},
        {"not printed", [](PropertyApply& a) { a.ApplyNotPrint(true); }},
    };
    Apply f;
    f.AddText(0, 0, 80, 20);
    // The pen colour case needs a shape, the font cases need a text; with both selected one list
    // of cases serves them.
    f.Add(kShape);
    f.SelectAllObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the flag set by an earlier case would hide a later change that fails
        // to set it.
        f.doc.SetModified(false); // as after a save
        c.change(f.apply);
        EXPECT_TRUE(f.doc.Modified());
    }
}

TEST(PropertyApply, AFontSizeThatIsNotAPositiveNumberChangesNothing) {
    Apply f;
    LayoutObject& a = f.AddText(0, 0, 80, 20);
    f.SelectAllObjects();
    const std::string before = f.doc.ObjectRecord(a);
    // A number with something after it, as in "12pt", is refused as a whole, not read as 12.
    for (const char* text : {"", "abc", "0", "-3", "12pt"}) {
        EXPECT_FALSE(f.apply.ApplyFontSize(text)) << text;
        EXPECT_EQ(f.doc.ObjectRecord(a), before) << text;
    }
    // No call at all means the text is checked before an undo step is opened, so a refused size
    // leaves no empty entry behind.
    EXPECT_TRUE(f.calls.empty());
}

TEST(PropertyApply, BoldFollowsTheOppositeOfTheCurrentText) {
    Apply f;
    LayoutObject& a = f.AddText(0, 0, 80, 20, "");
    LayoutObject& b = f.AddText(0, 40, 80, 20);
    auto* la = a.ControlAs<TjuRotateLabel>();
    // The font is changed on a copy and set back, which makes only the first text bold.
    gfx::Font bold = la->Font();
    bold.SetStyle(gfx::FontBold);
    la->SetFont(bold);
    f.sel.SelectObject(&a);
    f.sel.SelectObject(&b);
    ASSERT_EQ(f.sel.CurrentObject(), &a);
    // The new state is worked out once, from the current text, and given to both. Since a is bold,
    // both become regular; toggling each on its own would have made b bold.
    ASSERT_TRUE(f.apply.ToggleBold());
    EXPECT_FALSE(a.ControlAs<TjuRotateLabel>()->Font().Bold());
    EXPECT_FALSE(b.ControlAs<TjuRotateLabel>()->Font().Bold());
    ASSERT_TRUE(f.apply.ToggleItalic());
    // Bold is off and italic on, which fst writes as 2.
    EXPECT_EQ(f.Saved(a, "fst"), "2");
    EXPECT_EQ(f.Saved(b, "fst"), "2");
}

TEST(PropertyApply, BoldAndItalicNeedACurrentText) {
    Apply f;
    LayoutObject& text = f.AddText(0, 0, 80, 20);
    LayoutObject& shape = f.Add(kShape);
    f.SelectAllObjects();
    const std::string textBefore = f.doc.ObjectRecord(text);
    // A text is selected in both rounds, but the state to reverse comes from the current object.
    // With none, or with a shape, there is nothing to reverse and the toggles return false.
    for (LayoutObject* current : {static_cast<LayoutObject*>(nullptr), &shape}) {
        f.sel.SetCurrentObject(current);
        EXPECT_FALSE(f.apply.ToggleBold());
        EXPECT_FALSE(f.apply.ToggleItalic());
    }
    EXPECT_EQ(f.doc.ObjectRecord(text), textBefore);
    EXPECT_TRUE(f.calls.empty());
}

// Measures the caption in the label's own font, independently of the label's width. The one-pixel
// image is there only to give the canvas something to stand on; nothing is drawn.
int CaptionWidth(const TjuRotateLabel& label) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = label.Font();
    return canvas.TextWidth(label.Caption());
}

TEST(PropertyApply, BoldAndItalicWidenATextToItsCaptionAsAFontChangeDoes) {
    Apply f;
    // Starts at 4 x 4 pixels, far too small for the caption, so the width reached later must come
    // from the font change.
    LayoutObject& a = f.AddText(0, 0, 4, 4);
    auto* label = a.ControlAs<TjuRotateLabel>();
    // The escapes are the Latin-1 bytes of the Swedish letters, one byte to a letter.
    label->SetCaption("Hej v\xE4rlden \xE5\xE4\xF6");
    f.sel.SelectObject(&a);
    ASSERT_TRUE(f.apply.ApplyFontSize("20"));
    const int regular = label->Width();
    ASSERT_EQ(regular, CaptionWidth(*label));
    const struct {
        bool (PropertyApply::*toggle)();
        const char* fst;
    } steps[] = {{&PropertyApply::ToggleBold, "1"}, {&PropertyApply::ToggleItalic, "3"}};
    // The steps build on each other: bold gives fst 1, and italic on top of it gives 1 + 2 = 3.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.fst);
        ASSERT_TRUE((f.apply.*step.toggle)());
        EXPECT_EQ(f.Saved(a, "fst"), step.fst);
        EXPECT_GE(label->Width(), CaptionWidth(*label));
        // The label may grow in width but stays one text line high, so the caption has not been
        // wrapped.
        EXPECT_EQ(label->Height(), TextLineHeight(a));
    }
    // Guards against toggles that leave the width alone: both together must make the label wider
    // than the regular text was.
    EXPECT_GT(label->Width(), regular);
}

// Three texts of group 7 side by side (added out of reading order, an ungrouped text among
// them in the stacking order) and an ungrouped text; the middle one is current.
struct GroupedTexts : Apply {
    // Members are initialised in the order they are declared, so this order is also the stacking
    // order: c, loose, a, b. Reordering these lines changes what the tests start from.
    LayoutObject& c = AddText(80, 10, 40, 20, "grp7\t");
    LayoutObject& loose = AddText(0, 100, 40, 20);
    LayoutObject& a = AddText(0, 10, 40, 20, "grp7\t");
    LayoutObject& b = AddText(40, 10, 40, 20, "grp7\t");
    GroupedTexts() {
        // b comes first and so becomes the current object. The others are selected as well, which
        // lets the tests show that a change to a grouped text does not simply follow the
        // selection.
        for (LayoutObject* o : {&b, &a, &c, &loose})
            sel.SelectObject(o);
    }
    // Positions are taken from the control, in pixels, not from the saved millimetres.
    int Left(const LayoutObject& o) const { return o.Control().Left(); }
    int Right(const LayoutObject& o) const { return Left(o) + o.Control().Width(); }
};

TEST(PropertyApply, AGroupedCurrentTextChangesAloneAndItsGroupIsLaidOutAgain) {
    GroupedTexts f;
    ASSERT_EQ(f.sel.CurrentObject(), &f.b);
    ASSERT_TRUE(f.apply.ApplyFontSize("24"));
    EXPECT_EQ(f.calls, f.bracket);
    EXPECT_EQ(f.Saved(f.b, "fsp"), "24");
    // These three are selected too, yet keep their size: with a grouped current text the font size
    // goes to that text alone.
    for (LayoutObject* o : {&f.a, &f.c, &f.loose})
        EXPECT_EQ(f.Saved(*o, "fsp"), "8");
    // The texts began at 0, 40 and 80 with a width of 40, so they already touched. Unless b has
    // grown, the checks below would hold without any new layout.
    ASSERT_GT(f.b.Control().Width(), f.a.Control().Width());
    // Side by side from the first member's place, in reading order.
    EXPECT_EQ(f.Left(f.a), 0);
    EXPECT_EQ(f.Left(f.b), f.Right(f.a));
    EXPECT_EQ(f.Left(f.c), f.Right(f.b));
    // Together in the stacking order.
    EXPECT_EQ(f.doc.IndexOf(&f.b), f.doc.IndexOf(&f.a) + 1);
    // The stacking order began as c, loose, a, b, so c has to move past the ungrouped text to end
    // up right after b.
    EXPECT_EQ(f.doc.IndexOf(&f.c), f.doc.IndexOf(&f.b) + 1);
    // On the current text's baseline: the smaller texts stand lower.
    EXPECT_EQ(f.a.Control().Top(), f.c.Control().Top());
    // Top grows downwards, so the larger value of a means it stands lower than b.
    EXPECT_GT(f.a.Control().Top(), f.b.Control().Top());
    // Frames follow their objects.
    for (LayoutObject* o : {&f.a, &f.b, &f.c})
        EXPECT_EQ(f.sel.FrameOfObject(o)->Left(), f.Left(*o));
    // At zoom 1 a millimetre is 4 pixels, so a left edge at 80 pixels is saved as 20 mm. The
    // record must follow the move as well as the control.
    EXPECT_EQ(f.Saved(f.c, "lft"), MmText(f.Left(f.c) / 4.0));
}

TEST(PropertyApply, AGroupedTextsAlignmentIsTakenByItsGroupWhichThenReadsFromTheRight) {
    GroupedTexts f;
    // Unlike the font size, an alignment reaches the whole group of the current text. The loose
    // text, although selected, is left out.
    f.apply.ApplyAlignment(taRightJustify);
    for (LayoutObject* o : {&f.a, &f.b, &f.c})
        EXPECT_EQ(f.Saved(*o, "ali"), "right");
    EXPECT_EQ(f.Saved(f.loose, "ali"), "");
    // A right-aligned group is laid out leftwards from its right-most member.
    EXPECT_EQ(f.Left(f.c), 80);
    EXPECT_EQ(f.Right(f.b), f.Left(f.c));
    EXPECT_EQ(f.Right(f.a), f.Left(f.b));
}

TEST(PropertyApply, WithoutAGroupedCurrentTextGroupedMembersFollowAnAlignment) {
    GroupedTexts f;
    f.sel.ClearSelection();
    // The ungrouped text is now the current one and a is the only selected member of the group.
    f.sel.SelectObject(&f.loose);
    f.sel.SelectObject(&f.a);
    ASSERT_EQ(f.sel.CurrentObject(), &f.loose);
    ASSERT_TRUE(f.apply.ApplyFontSize("10"));
    EXPECT_EQ(f.Saved(f.loose, "fsp"), "10");
    EXPECT_EQ(f.Saved(f.a, "fsp"), "10");
    // b shares a's group but is not selected, and a font size does not spread through a group.
    EXPECT_EQ(f.Saved(f.b, "fsp"), "8");
    f.apply.ApplyAlignment(taCenter);
    // The alignment does spread: b and c take it through the selected a, so that one group never
    // mixes alignments here.
    for (LayoutObject* o : {&f.loose, &f.a, &f.b, &f.c})
        EXPECT_EQ(f.Saved(*o, "ali"), "center");
}

TEST(PropertyApply, SpacingStepsFromAnIntegerOrFromZero) {
    EXPECT_EQ(PropertyApply::StepExtraSpace("4", 1), "5");
    // Text that is not an integer counts as 0, and the result may go below zero.
    EXPECT_EQ(PropertyApply::StepExtraSpace("x", -1), "-1");
    EXPECT_EQ(PropertyApply::StepExtraSpace("", 1), "1");
}

TEST(PropertyApply, ShapePageWritesWidthTypeAndColours) {
    Apply f;
    LayoutObject& s1 = f.Add(kShape);
    LayoutObject& s2 = f.Add(kShape);
    LayoutObject& t = f.AddText(0, 0, 80, 20);
    f.SelectAllObjects();
    const std::string textBefore = f.doc.ObjectRecord(t);
    // 0,1 mm at zoom 1 is 0,4 pixels: the pen gets one pixel, psz the typed text.
    ASSERT_TRUE(f.apply.ApplyLineWidth("0,1"));
    EXPECT_EQ(f.calls, f.bracket);
    f.apply.ApplyShapeType(stEllipse);
    f.apply.ApplyPenColor(0x00FF00);
    // An absent colour is saved as -1, while a real one is saved as its decimal value, as 0x00FF00
    // is 65280.
    f.apply.ApplyBrushColor(std::nullopt);
    for (LayoutObject* o : {&s1, &s2}) {
        EXPECT_EQ(o->ControlAs<TExShape>()->Pen().Width(), 1);
        // The typed text is kept beside the rounded pen, so a width of 0,1 mm is not lost to the
        // whole pixel that shows it.
        EXPECT_EQ(o->StoredValue("psz"), "0,1");
        EXPECT_EQ(f.Saved(*o, "knd"), "1");
        EXPECT_EQ(f.Saved(*o, "pcl"), "65280");
        EXPECT_EQ(f.Saved(*o, "bcl"), "-1");
    }
    EXPECT_EQ(f.doc.ObjectRecord(t), textBefore);
}

TEST(PropertyApply, ALineWidthThatIsNotANumberOfZeroOrMoreReachesNoShape) {
    Apply f;
    LayoutObject& s1 = f.Add(kShape);
    LayoutObject& s2 = f.Add(kShape);
    f.SelectAllObjects();
    // Besides text and negative numbers this covers a value just above 100 and two huge ones;
    // 1e400 is more than a double can hold.
    for (const char* text : {"abc", "", "-0,05", "-0,5", "100,01", "1e40", "1e400"}) {
        EXPECT_FALSE(f.apply.ApplyLineWidth(text)) << text;
        EXPECT_EQ(s1.StoredValue("psz"), "0.25");
        EXPECT_EQ(s2.StoredValue("psz"), "0.25");
    }
    // Refused widths stop before the undo step, so no object is changed and no change is reported.
    EXPECT_TRUE(f.calls.empty());
}

TEST(PropertyApply, ALineWidthOfZeroIsAppliedAndSavedAsShown) {
    // The separator is shared by the whole program, so the old one is kept here to be put back at
    // the end.
    const char separator = DecimalSeparator();
    SetDecimalSeparator('.');
    Apply f;
    LayoutObject& s = f.Add(kShape);
    f.SelectAllObjects();
    // A width above zero never gets less than one pixel here: 0,05 mm is 0,2 pixels but the pen is
    // 1. Only zero gives a pen of 0. Saving writes two decimals with the set separator, whatever
    // was typed.
    const struct {
        const char* text;
        int pen;
        const char* saved;
    } widths[] = {{"0,05", 1, "0.05"}, {"0,00", 0, "0.00"}, {"0", 0, "0.00"}, {"0,1", 1, "0.10"}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.text);
        ASSERT_TRUE(f.apply.ApplyLineWidth(w.text));
        EXPECT_EQ(s.StoredValue("psz"), w.text);
        EXPECT_EQ(s.ControlAs<TExShape>()->Pen().Width(), w.pen);
        EXPECT_EQ(f.Saved(s, "psz"), w.saved);
    }
    SetDecimalSeparator(separator);
}

TEST(PropertyApply, LineWidthStepsByAHundredthOfFive) {
    const char before = DecimalSeparator();
    SetDecimalSeparator(',');
    EXPECT_EQ(PropertyApply::StepLineWidth("0,25", true), "0,30");
    // Both the point and the comma are read, whichever separator is set; the result is written
    // with the set one.
    EXPECT_EQ(PropertyApply::StepLineWidth("0.25", false), "0,20");
    // A step that would pass below zero is not taken: 0,04 - 0,05 is negative, so the text stays.
    // From 0,05 the step lands exactly on 0,00 and is allowed.
    EXPECT_EQ(PropertyApply::StepLineWidth("0,04", false), "0,04");
    EXPECT_EQ(PropertyApply::StepLineWidth("0,10", false), "0,05");
    EXPECT_EQ(PropertyApply::StepLineWidth("0,05", false), "0,00");
    EXPECT_EQ(PropertyApply::StepLineWidth("0,00", false), "0,00");
    // Text that is not a number steps from zero.
    EXPECT_EQ(PropertyApply::StepLineWidth("abc", true), "0,05");
    EXPECT_EQ(PropertyApply::StepLineWidth("99,95", true), "100,00");
    EXPECT_EQ(PropertyApply::StepLineWidth("100,00", true), "100,00");
    // The upper end works the same way: 99,96 + 0,05 is 100,01, so the text is kept and not cut to
    // 100,00.
    EXPECT_EQ(PropertyApply::StepLineWidth("99,96", true), "99,96");
    SetDecimalSeparator(before);
}

TEST(PropertyApply, CardPageWritesSideAngleAndSize) {
    Apply f;
    LayoutObject& c = f.Add(kCard);
    LayoutObject& s = f.Add(kShape);
    f.SelectAllObjects();
    f.apply.ApplyCardSide(false);
    f.apply.ApplyCardAngle(270);
    // Size 3 is the lying card, 85.60 wide and 54.00 high, as the record below shows.
    f.apply.ApplyCardSize(3);
    EXPECT_EQ(f.doc.ObjectRecord(c),
              "typcrd\tlft0.00\ttop0.00\twid85.60\thei54.00\tbak0\tprn1\tang270\t");
    // The shape is selected as well but must not be given a card's key.
    EXPECT_EQ(s.StoredValue("bak"), "");
    // Three changes with three calls each: begin, end and changed.
    EXPECT_EQ(f.calls.size(), 9u);
}

TEST(PropertyApply, TheOtherSizeItemLeavesTheCardAsItIs) {
    Apply f;
    LayoutObject& c = f.Add(kCard);
    f.SelectAllObjects();
    const AnsiString before = f.doc.ObjectRecord(c);
    f.apply.ApplyCardSize(4); // "Annan storlek"
    EXPECT_EQ(f.doc.ObjectRecord(c), before);
    // Item 2 is the standing card, with the two sides of item 3 swapped. It also shows that the
    // unchanged record above is due to item 4 and not to a card that cannot be resized.
    f.apply.ApplyCardSize(2); // "54 x 85,6 mm"
    EXPECT_NE(f.doc.ObjectRecord(c).find("\twid54.00\thei85.60\t"), AnsiString::npos)
        << f.doc.ObjectRecord(c);
}

TEST(PropertyApply, BarcodePageWritesTypeAndCheck) {
    Apply f;
    LayoutObject& b1 = f.Add(kBarcode);
    LayoutObject& b2 = f.Add(kBarcode);
    f.SelectAllObjects();
    // The shown name has a space, the saved one does not: "Code 128" is written as "Code128".
    f.apply.ApplyBarType(3, "Code 128");
    f.apply.ApplyBarCheck(true, 1);
    for (LayoutObject* o : {&b1, &b2}) {
        EXPECT_EQ(f.Saved(*o, "btp"), "Code128");
        // A ticked check is stored as the type's index plus one, so index 1 gives 2.
        EXPECT_EQ(f.Saved(*o, "chk"), "2");
    }
    f.apply.ApplyBarCheck(false, 1);
    // Read from the stored values because a 0 is left out of the saved record.
    EXPECT_EQ(b1.StoredValue("chk"), "0");
    // The name is matched without regard to case and stored in its fixed spelling; a name that
    // matches nothing becomes Code39.
    f.apply.ApplyBarType(5, "datamatrix");
    EXPECT_EQ(b2.StoredValue("btp"), "DataMatrix");
    f.apply.ApplyBarType(6, "Something");
    EXPECT_EQ(b2.StoredValue("btp"), "Code39");
}

TEST(PropertyApply, BarcodePageChangesTheBarcodesOfAMixedSelectionOnly) {
    Apply f;
    LayoutObject& text = f.AddText(0, 0, 80, 20);
    LayoutObject& barcode = f.Add(kBarcode);
    LayoutObject& shape = f.Add(kShape);
    LayoutObject& card = f.Add(kCard);
    f.SelectAllObjects();
    std::vector<std::string> before;
    for (LayoutObject* o : {&text, &shape, &card})
        before.push_back(f.doc.ObjectRecord(*o));
    f.apply.ApplyBarType(1, "Interleaved 2 of 5");
    f.apply.ApplyBarCheck(true, 2);
    EXPECT_EQ(f.Saved(barcode, "btp"), "Interleaved2of5");
    EXPECT_EQ(f.Saved(barcode, "chk"), "3");
    std::vector<std::string> after;
    for (LayoutObject* o : {&text, &shape, &card})
        after.push_back(f.doc.ObjectRecord(*o));
    EXPECT_EQ(after, before);
    for (LayoutObject* o : {&text, &shape, &card}) {
        // An unchanged record is not proof enough, since a stored value may be left out when
        // saving. The objects themselves must not hold the keys either.
        EXPECT_FALSE(o->HasStoredValue("btp"));
        EXPECT_FALSE(o->HasStoredValue("chk"));
    }
}

TEST(PropertyApply, TheSavedBarcodeRecordCarriesItsCheckModeInItsPlace) {
    struct Case {
        bool checked;
        int type;
        const char* items; // the record up to its data
    };
    // chk stands after tdt and before ena; "0" (no check character) is written as no item.
    const char* head = "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\tbtpCode39\tang0\ttdt123\t";
    const Case cases[] = {
        {true, 0, "chk1\tena0\t"},
        {true, 1, "chk2\tena0\t"},
        {false, 1, "ena0\t"},
    };
    for (const Case& c : cases) {
        Apply f;
        // Starts with check mode 3, which none of the cases expects, so each of them has to
        // replace or remove it.
        LayoutObject& b = f.Add(std::string(head) + "chk3\tena0\tdat123");
        f.sel.SelectObject(&b);
        f.apply.ApplyBarCheck(c.checked, c.type);
        const std::string record = f.doc.ObjectRecord(b);
        // Cuts the record just after the tab in front of the last dat item, which leaves the order
        // of the items before it to compare.
        EXPECT_EQ(record.substr(0, record.rfind("\tdat") + 1), std::string(head) + c.items)
            << c.type << c.checked;
    }
}

TEST(PropertyApply, DataMatrixAutoSizeRemovesBothSides) {
    Apply f;
    LayoutObject& b = f.Add(kBarcode);
    f.sel.SelectObject(&b);
    // The two sides are taken from the item's text, the width first: "16 x 48" gives dxw 16 and
    // dxh 48.
    f.apply.ApplyDataMatrixSize(2, "16 x 48");
    EXPECT_EQ(b.StoredValue("dxw"), "16");
    EXPECT_EQ(b.StoredValue("dxh"), "48");
    f.apply.ApplyDataMatrixSize(0, "Auto");
    // Automatic size is expressed by the keys being gone, not by a zero.
    EXPECT_FALSE(b.HasStoredValue("dxw"));
    EXPECT_FALSE(b.HasStoredValue("dxh"));
    f.apply.ApplyDataMatrixType(2);
    EXPECT_EQ(b.StoredValue("dxt"), "2");
}

TEST(PropertyApply, WithoutACurrentObjectTheDataMatrixBoxesAndTheTextButtonChangeNothing) {
    Apply f;
    LayoutObject& b = f.Add(kBarcode);
    f.sel.SelectObject(&b);
    // The barcode stays selected; only the current object is taken away, and these methods go by
    // that one.
    f.sel.SetCurrentObject(nullptr);
    const std::string before = f.doc.ObjectRecord(b);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    f.apply.ApplyDataMatrixType(2);
    f.apply.ApplyDataMatrixSize(2, "16 x 48");
    EXPECT_FALSE(f.apply.EditBarcodeText());
    EXPECT_EQ(f.doc.ObjectRecord(b), before);
    EXPECT_TRUE(f.calls.empty());
    fake.Verify(); // no text dialog
}

TEST(PropertyApply, ADataMatrixBoxThatKeepsItsValueIsNoChange) {
    Apply f;
    LayoutObject& b = f.Add(kBarcode);
    f.sel.SelectObject(&b);
    f.apply.ApplyDataMatrixType(2);
    f.apply.ApplyDataMatrixSize(2, "16 x 48");
    // The Data Matrix boxes report a change but open no undo step, so begin and end are missing
    // here.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"changed", "changed"}));
    f.calls.clear();
    // The same values again: each method compares with what is stored and reports nothing.
    f.apply.ApplyDataMatrixType(2);
    f.apply.ApplyDataMatrixSize(2, "16 x 48");
    EXPECT_TRUE(f.calls.empty());
}

TEST(PropertyApply, DataFieldPageMarksChangedWithoutUndo) {
    Apply f;
    LayoutObject& d1 = f.Add(kField);
    LayoutObject& d2 = f.Add(kField);
    f.SelectAllObjects();
    f.apply.ApplyFieldFontName("Liberation Mono");
    // Two fields change but the report comes once, and without an undo step around it.
    EXPECT_EQ(f.calls, std::vector<std::string>{"changed"});
    EXPECT_TRUE(f.apply.ApplyFieldFontSize("14"));
    // A refused size returns false and leaves the 14 from the line above, which the font height
    // below confirms.
    EXPECT_FALSE(f.apply.ApplyFieldFontSize("x"));
    f.apply.ApplyFieldBold(true);
    f.apply.ApplyFieldCaption(true);
    f.apply.ApplyFieldCaptionText("Namn:");
    f.apply.ApplyFieldFreeHeight(true);
    f.apply.ApplyFieldFillColor(0x00FFFF);
    f.apply.ApplyFieldFontColor(0xFF0000);
    for (LayoutObject* o : {&d1, &d2}) {
        EXPECT_EQ(f.Saved(*o, "fnm"), "Liberation Mono");
        EXPECT_EQ(f.Saved(*o, "fst"), "1");
        EXPECT_EQ(f.Saved(*o, "lon"), "1");
        EXPECT_EQ(f.Saved(*o, "lfx"), "Namn:");
        EXPECT_EQ(f.Saved(*o, "mul"), "1");
        // 65535 is 0x00FFFF and 16711680 is 0xFF0000, each colour in its own key.
        EXPECT_EQ(f.Saved(*o, "bcl"), "65535");
        EXPECT_EQ(f.Saved(*o, "col"), "16711680");
        // 14 * 96 / 72 is 18.67, which rounds to 19; the height is held as a negative number.
        EXPECT_EQ(o->ControlAs<DataFieldBox>()->Font().Height(), -19); // 14 pt at 96 dpi
    }
}

TEST(PropertyApply, DataFieldPageChangesTheFieldsOfAMixedSelectionOnly) {
    Apply f;
    LayoutObject& text = f.AddText(0, 0, 80, 20);
    LayoutObject& field = f.Add(kField);
    LayoutObject& shape = f.Add(kShape);
    f.SelectAllObjects();
    const std::string textBefore = f.doc.ObjectRecord(text);
    const std::string shapeBefore = f.doc.ObjectRecord(shape);
    // Texts also have a font name and a colour, and shapes a fill colour, so a change that reached
    // beyond the fields would show in their records.
    f.apply.ApplyFieldFontName("Liberation Mono");
    f.apply.ApplyFieldFillColor(0x00FFFF);
    f.apply.ApplyFieldFontColor(0xFF0000);
    EXPECT_EQ(f.Saved(field, "fnm"), "Liberation Mono");
    EXPECT_EQ(f.Saved(field, "bcl"), "65535");
    EXPECT_EQ(f.Saved(field, "col"), "16711680");
    EXPECT_EQ(f.doc.ObjectRecord(text), textBefore);
    EXPECT_EQ(f.doc.ObjectRecord(shape), shapeBefore);
}

TEST(PropertyApply, NotPrintWritesPrnIntoEverySelectedObject) {
    Apply f;
    LayoutObject& t = f.AddText(0, 0, 80, 20);
    LayoutObject& s = f.Add(kShape);
    LayoutObject& c = f.Add(kCard);
    f.SelectAllObjects();
    f.apply.ApplyNotPrint(true);
    // The flag is turned round: "not printed" writes 0 and its opposite writes 1, for a text, a
    // shape and a card alike.
    for (LayoutObject* o : {&t, &s, &c})
        EXPECT_EQ(o->StoredValue("prn"), "0");
    EXPECT_EQ(f.Saved(t, "prn"), "0");
    f.apply.ApplyNotPrint(false);
    for (LayoutObject* o : {&t, &s, &c})
        EXPECT_EQ(o->StoredValue("prn"), "1");
}

TEST(PropertyApply, LeadingTextKeepsOnCancelAndGoesWithNoField) {
    Apply f;
    f.doc.DataFields().fields = {"Namn"};
    LayoutObject& t = f.AddText(0, 0, 80, 20, "dblNamn[DB]\t");
    f.sel.SelectObject(&t);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    // Cancelling must return false and keep the field that was set.
    fake.ExpectModal([](QDialog&) { return QDialog::Rejected; });
    EXPECT_FALSE(f.apply.EditLeadingText());
    EXPECT_EQ(t.StoredValue("dbl"), "Namn[DB]");
    fake.ExpectModal([](QDialog& d) {
        // The first entry means no field. Accepting it removes dbl from the object altogether, so
        // the record has nothing to save for it.
        dynamic_cast<TdlgTextAsLabel&>(d).cbFields->setCurrentIndex(0);
        return QDialog::Accepted;
    });
    EXPECT_TRUE(f.apply.EditLeadingText());
    EXPECT_FALSE(t.HasStoredValue("dbl"));
    EXPECT_EQ(f.Saved(t, "dbl"), "");
    fake.Verify();
}

TEST(PropertyApply, TheLeadingTextDialogShowsTheFieldsDisplayName) {
    Apply f;
    // An entry may give a display name before the equals sign: "Kund=F1" is field F1, shown as
    // Kund.
    f.doc.DataFields().fields = {"Namn", "Kund=F1"};
    LayoutObject& t = f.AddText(0, 0, 80, 20, "dblF1[DB]\t");
    f.sel.SelectObject(&t);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    QString shown;
    fake.ExpectModal([&](QDialog& d) {
        shown = dynamic_cast<TdlgTextAsLabel&>(d).cbFields->currentText();
        return QDialog::Accepted;
    });
    // Accepting returns true even when the field stays the same. The shown name is turned back
    // into F1[DB] before it is compared, otherwise the object would seem changed.
    EXPECT_TRUE(f.apply.EditLeadingText());
    fake.Verify();
    EXPECT_EQ(shown, "Kund[DB]");
    EXPECT_EQ(t.StoredValue("dbl"), "F1[DB]");
    EXPECT_TRUE(f.calls.empty()); // the same field: no change
}

TEST(PropertyApply, LeadingTextNeedsACurrentObject) {
    Apply f;
    f.doc.DataFields().fields = {"Namn"};
    LayoutObject& t = f.AddText(0, 0, 80, 20, "dblNamn[DB]\t");
    f.sel.SelectObject(&t);
    // The text is still selected, but without a current object no dialog may open and the method
    // returns false.
    f.sel.SetCurrentObject(nullptr);
    ui::FakeUi fake; // no dialog
    ui::ScopedUi scoped(fake);
    EXPECT_FALSE(f.apply.EditLeadingText());
    fake.Verify();
    EXPECT_EQ(t.StoredValue("dbl"), "Namn[DB]");
    EXPECT_TRUE(f.calls.empty());
}

// Each page's change on two selected objects, undone and done again through the history.
TEST(PropertyApply, EveryPageChangeIsUndoneAndRedoneAsOneEntry) {
    struct Case {
        const char* name;
        const char* record;
        std::function<void(PropertyApply&)> change;
    };
    // Kept in a variable of its own because the case below holds only a pointer to its characters.
    const std::string text = "typftx\tlft1.00\ttop1.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                             "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatA\t";
    const Case cases[] = {
        {"text", text.c_str(), [](PropertyApply& a) { a.ApplyFontSize("14"); }},
        {"shape", kShape, [](PropertyApply& a) { a.ApplyLineWidth("1,5"); }},
        {"card", kCard, [](PropertyApply& a) { a.ApplyCardSide(false); }},
        {"barcode", kBarcode, [](PropertyApply& a) { a.ApplyBarType(3, "Code128"); }},
    };
    for (const Case& c : cases) {
        Apply f;
        LayoutObject& a = f.Add(c.record);
        LayoutObject& b = f.Add(c.record);
        f.SelectAllObjects();
        CardUndoSelection undoSelection(f.sel);
        UndoHistory history(f.doc, undoSelection);
        // Replaces the recording callbacks with a real history; the plain number passed by
        // PropertyApply is cast to the history's kind of change.
        f.apply.beginUndo = [&](int kind) { history.BeginUndo(static_cast<ChangeKind>(kind)); };
        f.apply.endUndo = [&](int kind) { history.EndUndo(static_cast<ChangeKind>(kind)); };
        const std::string before = f.doc.ObjectRecord(a);
        c.change(f.apply);
        const std::string after = f.doc.ObjectRecord(a);
        // Without a visible change the undo and redo checks below would pass for nothing.
        EXPECT_NE(after, before) << c.name;
        EXPECT_EQ(f.doc.ObjectRecord(b), after) << c.name;
        // Two objects were changed, but a single undo must bring both back.
        ASSERT_EQ(history.Count(), 1) << c.name;
        history.PerformUndo();
        // The objects are fetched from the document again, so the check does not rely on a and b
        // still being valid after the undo.
        EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)), before) << c.name;
        EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(1)), before) << c.name;
        history.PerformRedo();
        EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)), after) << c.name;
        EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(1)), after) << c.name;
    }
}

} // namespace
} // namespace lm::editor::test
