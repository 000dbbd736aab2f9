// Choosing the property page for a selection and filling it from the selected objects.
#include "editor/properties/PropertyBar.h"
#include "editor/document/ObjectFactory.h"
#include "platform/text/Cp1252.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

// Feeds a PropertyBar with layout objects built from tab-separated records and checks which page
// of the stacked widget it opens and what the controls then show. UpdatePropertyPage chooses the
// page and fills it, while ShowObjectProperties refills the page already open, so a test that
// needs an object foreign to the page calls Show first and ShowObjectProperties after it. In these
// selections the first object supplies the values, and later ones that differ leave buttons
// indeterminate or check boxes partially checked. Fillings within one fixture build on each
// other's state.
AnsiString Text(const AnsiString& extra = "", const AnsiString& style = "0") {
    return "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\t" + extra +
           "ang0\tfnmArial\tfsz2.67\tfsp8\tfst" + style + "\tcol0\tfxs0\tdatT";
}

// The items land in front of ang0 and each must end in its own tab, or it would run into the next
// field. The record closes with an empty dat.
AnsiString Barcode(const AnsiString& items) {
    return "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\t" + items + "ang0\ttdt123\tdat";
}

// bcl-1 reads back as no brush colour and pcl0 as a real pen colour. There is no prn field, and
// such an object counts as printed.
const char* kShape = "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd1\t";
const char* kCard = "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tbak1\tprn1\t";
// dat holds the bare name Kund, while the page lists the field as Kund[DB]. fst1 is bold, and lon1
// ticks the label box.
const char* kDataField = "typdfl\tlft1.00\ttop1.00\twid30.00\tbcl16777215\tfnmArial\tfsz4\tfst1\t"
                         "col0\tlon1\tlfxLed\tdatKund";
// The feather (tpf3) and the tolerance (tpt12) have different values, so a page that swapped the
// two fields would fail the checks.
const char* kPhoto = "typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\trat0\tknd41\tang0\t"
                     "trp7\ttpf3\ttpt12\tposCenter\t";
const char* kPicture = "typfim\tlft0.00\ttop0.00\twid8.00\thei4.00\trat1\tang0\tdat\\logo\\a.bmp";

// Members are destroyed in reverse order, so the bar, declared last, goes before the notebook and
// the outside controls whose addresses it was given. Keep it below them.
class PropertyBarFixture : public DocumentFixture {
public:
    PropertyBarFixture() {
        // Added before the bar is built, so that it takes index 0 and the bar's own pages start at
        // 1. The notebook becomes the owner of the widget.
        notebook.addWidget(new QWidget); // the empty page "Nada"
        // The three pointers are filled in before the bar is constructed, because the constructor
        // is handed the struct.
        outside.ckNotPrint = &ckNotPrint;
        outside.laOpacity = &laOpacity;
        outside.btOpacity = &btOpacity;
        bar = std::make_unique<PropertyBar>(doc, &notebook, outside);
    }
    // A record that yields no object throws and ends the test here, so callers use the returned
    // pointer without checking it.
    LayoutObject* Add(const AnsiString& record) {
        LayoutObject* object = CreateLayoutObject(doc, record);
        if (object == nullptr)
            throw std::runtime_error("no object: " + record);
        return object;
    }
    // Selects the objects (the first is current) and fills the bar.
    void Show(std::vector<LayoutObject*> objects) {
        // front() on an empty vector is undefined, hence the explicit null current object for an
        // empty selection.
        bar->UpdatePropertyPage(objects, objects.empty() ? nullptr : objects.front());
    }
    int Page() const { return notebook.currentIndex(); }
    PropertyPageControls& c() { return bar->Controls(); }

    QStackedWidget notebook;
    ui::GreyableCheckBox ckNotPrint;
    QLabel laOpacity;
    QToolButton btOpacity;
    PropertyBarOutside outside;
    std::unique_ptr<PropertyBar> bar;
};

TEST(PropertyBar, ThePageFollowsTheKindOfTheSelection) {
    struct Case {
        AnsiString record;
        int page;
    };
    // Two kinds can share a page: ftx and dtx both open 1, fim and pho both open 8. A typbar
    // object has no page of its own and gets the empty one.
    const Case cases[] = {
        {Text(), 1},
        {"typdtx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\t"
         "col0\tfxs0\tdatKund[DB]",
         1},
        {kShape, 3},
        {kCard, 4},
        {Barcode("btpCode39\t"), 5},
        {kDataField, 7},
        {kPicture, 8},
        {kPhoto, 8},
        {"typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\tchk1\t"
         "dat12345678",
         0},
    };
    for (const Case& c : cases) {
        // A new fixture for each record, since a page left open by the one before could pass for
        // the right answer: the photo expects 8, just like the picture ahead of it.
        PropertyBarFixture f;
        LayoutObject* object = f.Add(c.record);
        f.Show({object});
        EXPECT_EQ(f.Page(), c.page) << c.record;
        // The fixture's blank widget was never given an object name, so an empty name must go
        // together with page 0 and with no other page in the table.
        EXPECT_EQ(f.notebook.currentWidget()->objectName().isEmpty(), c.page == 0);
    }
    PropertyBarFixture f;
    f.Show({});
    EXPECT_EQ(f.Page(), 0);
    EXPECT_EQ(f.notebook.widget(1)->objectName(), "Text");
    EXPECT_EQ(f.notebook.widget(8)->objectName(), "Image");
    // No current object: the empty page.
    LayoutObject* text = f.Add(Text());
    // The list does hold a text, so it is the null current object alone that decides the page.
    f.bar->UpdatePropertyPage({text}, nullptr);
    EXPECT_EQ(f.Page(), 0);
}

// The box shows the reverse of prn. prn0 beside a shape without prn gives a partial tick, prn0
// alone a full tick and the shape alone none. Neither record has an opa field, which reads as 100
// %.
TEST(PropertyBar, AMixedSelectionShowsTheEmptyPageWithTheFirstObjectsNotPrintAndOpacity) {
    PropertyBarFixture f;
    LayoutObject* text = f.Add(Text());
    LayoutObject* shape = f.Add(kShape);
    // The text is not printed; the shape is printed.
    text->SetStoredValue("prn", "0");
    f.Show({text, shape});
    EXPECT_EQ(f.Page(), 0);
    EXPECT_EQ(f.ckNotPrint.checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(f.laOpacity.text(), QStringLiteral("100 %"));
    // The button's tag carries the bare number that the label shows as text.
    EXPECT_EQ(ButtonTag(&f.btOpacity), 100);
    f.Show({text});
    EXPECT_EQ(f.ckNotPrint.checkState(), Qt::Checked);
    f.Show({shape});
    EXPECT_EQ(f.ckNotPrint.checkState(), Qt::Unchecked);
}

// Shown again without choosing the page anew, an object the page has no boxes for is passed
// over.
TEST(PropertyBar, TheTextPagePassesOverAnObjectThatIsNoText) {
    PropertyBarFixture f;
    LayoutObject* text = f.Add(Text("", "1"));
    LayoutObject* shape = f.Add(kShape);
    f.Show({text});
    ASSERT_EQ(f.Page(), 1);
    // UpdatePropertyPage would go to the empty page for this mixture, so the refill is called
    // directly. The shape has no fst; if that were read as style 0 it would differ from the text's
    // fst1 and mark the bold button.
    f.bar->ShowObjectProperties({text, shape}, text);
    EXPECT_EQ(f.Page(), 1);
    EXPECT_EQ(f.c().cbFontName->currentText(), "Arial");
    EXPECT_TRUE(f.c().toBold->isChecked());
    EXPECT_FALSE(f.c().toBold->Indeterminate());
}

// The same for the shape and data-field pages, whichever place the other object has.
TEST(PropertyBar, TheShapeAndDataFieldPagesPassOverAnObjectOfAnotherKind) {
    PropertyBarFixture f;
    LayoutObject* text = f.Add(Text());
    struct Case {
        LayoutObject* object;
        int page;
        ui::IndeterminateToolButton* checked; // set by the object
        ui::IndeterminateToolButton* other;
    };
    const Case cases[] = {
        {f.Add(kShape), 3, f.c().tShapeEllips, f.c().tShapeRect}, // knd1: ellipse
        {f.Add(kDataField), 7, f.c().btIFBold, f.c().btIFItalic}, // fst1: bold
    };
    for (const Case& c : cases) {
        f.Show({c.object});
        ASSERT_EQ(f.Page(), c.page);
        // Both orders are tried because a foreign object in first place must not become the one
        // the others are compared with. The page then has to take its values from the second
        // entry.
        for (const auto& objects : {std::vector<LayoutObject*>{c.object, text},
                                    std::vector<LayoutObject*>{text, c.object}}) {
            f.bar->ShowObjectProperties(objects, c.object);
            EXPECT_EQ(f.Page(), c.page);
            EXPECT_TRUE(c.checked->isChecked()) << c.page;
            EXPECT_FALSE(c.checked->Indeterminate()) << c.page;
            EXPECT_FALSE(c.other->Indeterminate()) << c.page;
        }
    }
}

TEST(PropertyBar, ABarWithoutTheNotPrintBoxAndOpacityControlsFillsItsPage) {
    DocumentFixture fixture;
    QStackedWidget notebook;
    notebook.addWidget(new QWidget);
    // A value-initialised struct leaves its pointers null, so the filling has to manage without
    // any of those controls.
    PropertyBar bar(fixture.doc, &notebook, PropertyBarOutside{});
    LayoutObject* text = CreateLayoutObject(fixture.doc, Text("", "1"));
    ASSERT_NE(text, nullptr);
    // With prn0 there is a not-print state to show, so the step that would write to the absent box
    // has something to do.
    text->SetStoredValue("prn", "0");
    bar.UpdatePropertyPage({text}, text);
    EXPECT_EQ(notebook.currentIndex(), 1);
    EXPECT_TRUE(bar.Controls().toBold->isChecked());
}

// The first object decides what is checked and the later ones only add marks. Here a is plain, so
// bold stays unchecked, and b's fst1 marks it. Without an ali field a is left-aligned, so that
// button is checked, and c's alicenter marks it. Nobody has the italic bit, so italic stays
// unmarked.
TEST(PropertyBar, DifferingBoldAndAlignmentAreMarked) {
    PropertyBarFixture f;
    LayoutObject* a = f.Add(Text());
    LayoutObject* b = f.Add(Text("", "1"));
    LayoutObject* c = f.Add(Text("alicenter\t"));
    f.Show({a, b, c});
    ASSERT_EQ(f.Page(), 1);
    EXPECT_FALSE(f.c().toBold->isChecked());
    EXPECT_TRUE(f.c().toBold->Indeterminate());
    EXPECT_FALSE(f.c().toItalic->Indeterminate());
    EXPECT_TRUE(f.c().toJustifyLeft->isChecked());
    EXPECT_TRUE(f.c().toJustifyLeft->Indeterminate());
    EXPECT_FALSE(f.c().edExtraSpace->isEnabled());
    EXPECT_EQ(f.c().cbFontName->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(f.c().cbFontSize->currentText(), QStringLiteral("8"));
    // A new filling clears the marks.
    f.Show({b});
    EXPECT_TRUE(f.c().toBold->isChecked());
    EXPECT_FALSE(f.c().toBold->Indeterminate());
    EXPECT_FALSE(f.c().toJustifyLeft->Indeterminate());
    EXPECT_TRUE(f.c().edExtraSpace->isEnabled());
}

// fst is a set of bits, 1 for bold and 2 for italic: 2 against 0 differs in italic alone, 1
// against 2 in both. For cards the mark goes to the later object's button: bak1 checks btCardBak,
// and the following bak0 marks btCardFram.
TEST(PropertyBar, ALaterObjectThatDiffersMarksItsButton) {
    PropertyBarFixture f;
    const AnsiString front = "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tbak0\t";
    const AnsiString field = "typdfl\tlft1.00\ttop1.00\twid30.00\tbcl16777215\tfnmArial\tfsz4\t"
                             "col0\tdatKund\tfst";
    struct Case {
        AnsiString first, later;
        int page;
        std::vector<ui::IndeterminateToolButton*> marked, unmarked;
    };
    const Case cases[] = {
        {Text("", "2"), Text(), 1, {f.c().toItalic}, {f.c().toBold}},
        {kCard, front, 4, {f.c().btCardFram}, {f.c().btCardBak}},
        {field + "1", field + "2", 7, {f.c().btIFBold, f.c().btIFItalic}, {}},
        {field + "2", field + "2", 7, {}, {f.c().btIFBold, f.c().btIFItalic}},
    };
    // The cases share one fixture, so their order counts: the third marks bold and italic, and the
    // fourth passes only if its own filling removes both marks.
    for (const Case& c : cases) {
        f.Show({f.Add(c.first), f.Add(c.later)});
        ASSERT_EQ(f.Page(), c.page);
        for (ui::IndeterminateToolButton* b : c.marked)
            EXPECT_TRUE(b->Indeterminate()) << b->objectName().toStdString();
        for (ui::IndeterminateToolButton* b : c.unmarked)
            EXPECT_FALSE(b->Indeterminate()) << b->objectName().toStdString();
    }
}

TEST(PropertyBar, AnEmptySelectionClearsTheCheckBoxesOfItsPage) {
    PropertyBarFixture f;
    struct Case {
        AnsiString record;
        QCheckBox* box;
    };
    const Case cases[] = {
        {Barcode("btpCode39\tchk1\t"), f.c().ckBarCheck}, {kDataField, f.c().ckIFLabel}, // lon1
    };
    for (const Case& c : cases) {
        f.Show({f.Add(c.record)});
        ASSERT_EQ(c.box->checkState(), Qt::Checked);
        const int page = f.Page();
        // The page is kept here, whereas UpdatePropertyPage without a current object would switch
        // to the empty page and leave these boxes unfilled.
        f.bar->ShowObjectProperties({}, nullptr);
        EXPECT_EQ(f.Page(), page);
        EXPECT_EQ(c.box->checkState(), Qt::Unchecked) << page;
        // A box left tristate would let a user's click step through the partial state, so clearing
        // the tick is not enough.
        EXPECT_FALSE(c.box->isTristate()) << page;
    }
}

TEST(PropertyBar, BarcodeCheckDigitsAndTheDataMatrixPanel) {
    PropertyBarFixture f;
    LayoutObject* a = f.Add(Barcode("btpCode128\tchk1\t"));
    LayoutObject* b = f.Add(Barcode("btpCode39\tchk1\t"));
    // Both have chk1, so the check box is fully ticked although the types differ. The type box
    // shows index 3, from the Code128 object in first place, but cannot be changed.
    f.Show({a, b});
    EXPECT_EQ(f.c().cbBarType->currentIndex(), 3);
    EXPECT_EQ(f.c().ckBarCheck->checkState(), Qt::Checked);
    EXPECT_FALSE(f.c().cbBarCheckType->isEnabled());
    EXPECT_EQ(f.c().cbBarCheckType->currentIndex(), 0);
    EXPECT_FALSE(f.c().cbBarType->isEnabled());

    // Without a chk field the object counts as having no check digit, which differs from a's chk1
    // and gives the partial tick.
    LayoutObject* none = f.Add(Barcode("btpCode39\t"));
    f.Show({a, none});
    EXPECT_EQ(f.c().ckBarCheck->checkState(), Qt::PartiallyChecked);

    // A single Code39 enables the check type box. chk7 shows index 0 and chk2 index 1, so the
    // index is not simply the stored number less one.
    LayoutObject* seven = f.Add(Barcode("btpCode39\tchk7\t"));
    f.Show({seven});
    EXPECT_TRUE(f.c().cbBarCheckType->isEnabled());
    EXPECT_EQ(f.c().cbBarCheckType->currentIndex(), 0);
    LayoutObject* two = f.Add(Barcode("btpCode39\tchk2\t"));
    f.Show({two});
    EXPECT_EQ(f.c().cbBarCheckType->currentIndex(), 1);

    // dxw12 and dxh12 are joined to the size entry "12 x 12". In m2 the sizes are empty and fall
    // back to entry 0, while dxtx selects type 3.
    LayoutObject* m1 = f.Add(Barcode("btpDataMatrix\tdxt1\tdxw12\tdxh12\t"));
    LayoutObject* m2 = f.Add(Barcode("btpDataMatrix\tdxtx\tdxw\tdxh\t"));
    f.Show({m1});
    EXPECT_TRUE(f.c().paBarCodeDatamatrixItem->isVisible());
    EXPECT_EQ(f.c().cbBarCodeDatamatrixType->currentIndex(), 1);
    EXPECT_EQ(f.c().cbBarCodeDatamatrixSize->currentText(), QStringLiteral("12 x 12"));
    f.Show({m2});
    EXPECT_EQ(f.c().cbBarCodeDatamatrixType->currentIndex(), 3);
    EXPECT_EQ(f.c().cbBarCodeDatamatrixSize->currentIndex(), 0);
    // Both are DataMatrix codes, yet the panel is hidden: it is offered for one such barcode and
    // not for this pair.
    f.Show({m1, m2});
    EXPECT_FALSE(f.c().paBarCodeDatamatrixItem->isVisible());
}

TEST(PropertyBar, ShapeAndCardPages) {
    PropertyBarFixture f;
    LayoutObject* ellipse = f.Add(kShape); // knd1: ellipse
    LayoutObject* rect = f.Add("typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl255\tpcl-1\t"
                               "psz1.00\tknd0\t");
    // The ellipse comes first, so its button is checked and the rectangle's is marked. The line
    // widths 0.25 and 1.00 differ, which disables the edit but leaves the first object's 0.25 in
    // it.
    f.Show({ellipse, rect});
    ASSERT_EQ(f.Page(), 3);
    EXPECT_TRUE(f.c().tShapeEllips->isChecked());
    EXPECT_TRUE(f.c().tShapeRect->Indeterminate());
    EXPECT_FALSE(f.c().seShapeLine->isEnabled());
    EXPECT_EQ(f.c().seShapeLine->text(), QStringLiteral("0.25"));
    EXPECT_TRUE(ColorComboIsNone(*f.c().cbShapeBrushColor));
    EXPECT_FALSE(ColorComboIsNone(*f.c().cbShapePenColor));
    // The rectangle reverses the colours, bcl255 with pcl-1, so both combo boxes have to change
    // over from the filling before.
    f.Show({rect});
    EXPECT_TRUE(ColorComboIsNone(*f.c().cbShapePenColor));
    EXPECT_FALSE(ColorComboIsNone(*f.c().cbShapeBrushColor));

    LayoutObject* card = f.Add(kCard);
    f.Show({card});
    ASSERT_EQ(f.Page(), 4);
    EXPECT_EQ(f.c().cbCardType->currentIndex(), 0);
    EXPECT_TRUE(f.c().btCardBak->isChecked());
    EXPECT_TRUE(f.c().btCardUp->isChecked());
    // Neither of these records has a bak field, which counts as the front side. 54.00 x 85.60 is
    // recognised as card type 2, while 50 x 50 ends up at entry 4.
    LayoutObject* turned = f.Add("typcrd\tlft0.00\ttop0.00\twid54.00\thei85.60\tang90\t");
    LayoutObject* odd = f.Add("typcrd\tlft0.00\ttop0.00\twid50.00\thei50.00\tang45\t");
    f.Show({turned});
    EXPECT_EQ(f.c().cbCardType->currentIndex(), 2);
    EXPECT_TRUE(f.c().btCardRight->isChecked());
    EXPECT_TRUE(f.c().btCardFram->isChecked());
    // Order matters: the turned card shown just before left btCardRight checked, and that is the
    // state the odd angle must not disturb. The back button is marked because card has bak1 and
    // odd has none.
    f.Show({odd, card});
    EXPECT_EQ(f.c().cbCardType->currentIndex(), 4);
    EXPECT_TRUE(f.c().btCardRight->isChecked()); // 45 leaves the angle buttons alone
    EXPECT_TRUE(f.c().btCardBak->Indeterminate());
    EXPECT_FALSE(f.c().btCardUp->isEnabled());
}

TEST(PropertyBar, DataFieldAndImagePages) {
    PropertyBarFixture f;
    // Only the part before the equals sign becomes the item's name, so the second entry is listed
    // as Kund[DB].
    f.doc.DataFields().fields = {"Namn", "Kund=Fält 2"};
    LayoutObject* field = f.Add(kDataField);
    f.Show({field});
    ASSERT_EQ(f.Page(), 7);
    EXPECT_TRUE(f.c().btIFBold->isChecked());
    EXPECT_EQ(f.c().ckIFLabel->checkState(), Qt::Checked);
    EXPECT_EQ(f.c().edIFFixedText->text(), QStringLiteral("Led"));
    ASSERT_EQ(f.c().cbIFDatafield->count(), 2);
    // By name, whatever the order of the table's fields.
    EXPECT_EQ(f.c().cbIFDatafield->itemText(0), QStringLiteral("Kund[DB]"));
    EXPECT_EQ(f.c().cbIFDatafield->itemText(1), QStringLiteral("Namn[DB]"));
    EXPECT_TRUE(f.c().cbIFDatafield->isEnabled());

    LayoutObject* photo = f.Add(kPhoto);
    f.Show({photo});
    ASSERT_EQ(f.Page(), 8);
    EXPECT_EQ(f.c().nbImage->currentIndex(), 1);
    EXPECT_EQ(ButtonTag(f.c().btDbImageType), 1);
    EXPECT_EQ(ButtonImageIndex(f.c().btPhotoAdjust), 26);
    EXPECT_FALSE(f.c().btRatio->isChecked());
    EXPECT_TRUE(f.c().cbTransparentColor->isEnabled());
    EXPECT_TRUE(f.c().btTransparentMagic->isEnabled());
    EXPECT_TRUE(f.c().btTransparentMagic->isChecked());
    EXPECT_EQ(f.c().udTransparentFeather->value(), 3);
    EXPECT_EQ(ButtonTag(f.c().btTolerance), 12);
    EXPECT_EQ(QStringToAnsi(f.c().laTolerance->text()), "Tolerans: 12");
    EXPECT_EQ(ButtonImageIndex(f.c().btImageFX), 45);

    LayoutObject* picture = f.Add(kPicture);
    // An opacity that is not a number must fall back to 100 % instead of failing the filling.
    picture->SetStoredValue("opa", "abc");
    // The key is stored with its equals sign. With this effect the button shows image 38, against
    // 45 for the photo, which has none.
    picture->SetStoredValue("ImFx=", "grayscale");
    f.Show({picture});
    EXPECT_EQ(f.c().nbImage->currentIndex(), 0);
    EXPECT_EQ(f.laOpacity.text(), QStringLiteral("100 %"));
    EXPECT_TRUE(f.c().btnOpenFile->isEnabled());
    EXPECT_EQ(ButtonImageIndex(f.c().btImageFX), 38);
    // The picture has no trp, tpf or tpt field, so the photo's transparency settings from the
    // filling before must be gone.
    EXPECT_EQ(f.c().cbTransparentColor->currentIndex(), 0);
    EXPECT_FALSE(f.c().btTolerance->isEnabled());
}

TEST(PropertyBar, TransparencyControlsStayWithoutACurrentPicture) {
    PropertyBarFixture f;
    LayoutObject* photo = f.Add(kPhoto);
    LayoutObject* text = f.Add(Text());
    f.Show({photo});
    ASSERT_EQ(f.Page(), 8);
    ASSERT_EQ(ButtonTag(f.c().btTolerance), 12);
    // The cast gives both entries of the braced list the same type; a bare nullptr beside a
    // LayoutObject pointer would not compile here.
    for (LayoutObject* current : {static_cast<LayoutObject*>(nullptr), text}) {
        f.bar->FillTransparency(current);
        // The photo is still in the list, but transparency follows the current object. With null
        // or a text there, the tolerance of 12 and the feather of 3 from the first Show must
        // survive.
        f.bar->ShowObjectProperties({photo}, current);
        EXPECT_EQ(ButtonTag(f.c().btTolerance), 12);
        EXPECT_EQ(QStringToAnsi(f.c().laTolerance->text()), "Tolerans: 12");
        EXPECT_TRUE(f.c().btTransparentMagic->isEnabled());
        EXPECT_EQ(f.c().udTransparentFeather->value(), 3);
    }
}

TEST(PropertyBar, TheFirstPhotoOfASelectionSetsTheAdjustButton) {
    PropertyBarFixture f;
    LayoutObject* centre = f.Add(kPhoto); // posCenter
    LayoutObject* upperRight = f.Add(kPhoto);
    upperRight->SetStoredValue("pos", "UpperRight");
    // Shown alone first, so the button holds 25 and the next filling has to change it to 26. The
    // second photo's UpperRight must not win over the first one's Center.
    f.Show({upperRight});
    ASSERT_EQ(f.Page(), 8);
    EXPECT_EQ(ButtonImageIndex(f.c().btPhotoAdjust), 25);
    f.Show({centre, upperRight});
    EXPECT_EQ(ButtonImageIndex(f.c().btPhotoAdjust), 26);
}

TEST(PropertyBar, ThePhotoKindIsShownWithoutRegardToTheCaseOfKnd) {
    // DB matches in any mixture of cases but only as the whole value: dbx gets the same tag 0 as
    // 34. The images are not tag plus 39 throughout, since tag 3 goes with 41.
    const struct {
        const char* knd;
        int tag;
        int image;
        const char* hint;
    } kinds[] = {
        {"DB", 3, 41, "Databild"},    {"db", 3, 41, "Databild"},
        {"Db", 3, 41, "Databild"},    {"41", 1, 40, "Signatur (4 x 1)"},
        {"34", 0, 39, "Foto (3 x4)"}, {"dbx", 0, 39, "Foto (3 x4)"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.knd);
        PropertyBarFixture f;
        LayoutObject* photo = f.Add(std::string("typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\t") +
                                    "knd" + k.knd + "\tang0\t");
        f.Show({photo});
        ASSERT_EQ(f.Page(), 8);
        EXPECT_EQ(ButtonTag(f.c().btDbImageType), k.tag);
        EXPECT_EQ(ButtonImageIndex(f.c().btDbImageType), k.image);
        EXPECT_EQ(f.c().btDbImageType->toolTip().toStdString(), k.hint);
        // Tag 3, the database picture, swaps two controls: the data text becomes available and the
        // ratio button does not.
        EXPECT_EQ(f.c().rePhotoData->isEnabled(), k.tag == 3);
        EXPECT_EQ(f.c().btRatio->isEnabled(), k.tag != 3);
    }
}

TEST(PropertyBar, FillingRunsUnderTheUpdatingFlagAndWritesNothingBack) {
    PropertyBarFixture f;
    LayoutObject* a = f.Add(Text());
    LayoutObject* b = f.Add(Text("", "1"));
    a->SetStoredValue("prn", "0");
    // Taken after prn is set, so that the comparison at the end covers the filling and not the
    // test's own change.
    const AnsiString storedA = a->StoredText();
    const AnsiString storedB = b->StoredText();
    std::vector<bool> seen;
    // The signals fire in the middle of a filling, which makes them the place to see the flag;
    // before and after Show it must be false.
    QObject::connect(&f.ckNotPrint, &QCheckBox::stateChanged,
                     [&] { seen.push_back(f.bar->FUpdating()); });
    QObject::connect(f.c().toBold, &QToolButton::toggled,
                     [&] { seen.push_back(f.bar->FUpdating()); });
    EXPECT_FALSE(f.bar->FUpdating());
    f.Show({a, b});
    // Qt emits toggled only on a change. With the plain text first, bold stays unchecked; with the
    // bold one first it is switched on, so the second order makes the button signal.
    f.Show({b, a});
    // Without a recorded signal the loop below would pass without having checked anything.
    ASSERT_FALSE(seen.empty());
    for (bool updating : seen)
        EXPECT_TRUE(updating);
    EXPECT_FALSE(f.bar->FUpdating());
    EXPECT_EQ(a->StoredText(), storedA);
    EXPECT_EQ(b->StoredText(), storedB);
}

} // namespace
} // namespace lm::editor::test
