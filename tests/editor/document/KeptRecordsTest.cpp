// The document gives a record it wrote before only while the object and everything the record
// is written from are as they were: after each change below the record is the one the writer
// writes now.
#include "editor/document/DataFieldBox.h"
#include "editor/document/ObjectFactory.h"
#include "editor/document/RecordWriter.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/Tju2of5.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Locale.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lm::editor::test {
namespace {

// One record for each kind of control that the changes below need. The data text and the field
// refer to names in the document's field list, so their records depend on more than the object
// itself.
const char* kText = "typftx\tlft5.00\ttop5.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                    "fst0\tcol0\tfxs0\tdatAbc";
const char* kDataText = "typdtx\tlft5.00\ttop5.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\t"
                        "fsp8\tfst0\tcol0\tfxs0\tdatCUST[DB]";
const char* kShape = "typshp\tlft5.00\ttop20.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kBars = "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\t"
                    "chk1\tdat1234";
const char* kField = "typdfl\tlft5.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
                     "col0\tdatNamn[DB]\t";
const char* kCard = "typcrd\tlft0.00\ttop0.00\twid30.00\thei20.00\tbak1\tprn1\t";

// One change to something a record is written from. The change is made on a document whose record
// for the object has already been asked for once, so a stale kept record would be given back.
struct Change {
    const char* name;
    const char* record;
    std::function<void(LayoutDocument&, LayoutObject&)> make;
    bool shows = true; // false: the record stays the same text
};

// Gives the control as the type a change needs. A wrong type throws, which fails the test at that
// change instead of going on with a null pointer.
template <class T> T& ControlOf(LayoutObject& o) {
    T* control = o.ControlAs<T>();
    if (control == nullptr)
        throw std::logic_error("another control");
    return *control;
}

// The changes reach every source of a record: the control's own state, the stored items, the
// millimetres, and what lies outside the object, such as the field list and the global decimal
// separator. Some go straight to the control without telling the document, so it has to notice
// them itself. Zoom leaves the text the same because records are in millimetres. A new source for
// the writer needs an entry here.
const Change kChanges[] = {
    {"caption", kText,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<TjuRotateLabel>(o).SetCaption("Xyz"); }},
    {"font colour", kText,
     [](LayoutDocument&, LayoutObject& o) {
         // The font is copied, changed and set back, so the change goes through the control's
         // setter. The pen below is handled in the same way.
         auto& label = ControlOf<TjuRotateLabel>(o);
         gfx::Font font = label.Font();
         font.SetColor(0x0000FF);
         label.SetFont(font);
     }},
    {"alignment", kText,
     [](LayoutDocument&, LayoutObject& o) {
         ControlOf<TjuRotateLabel>(o).SetAlignment(taRightJustify);
     }},
    {"word wrap", kText,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<TjuRotateLabel>(o).SetWordWrap(true); }},
    {"extra space", kText,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<TjuRotateLabel>(o).SetExtraSpace(20); }},
    {"disabled", kText, [](LayoutDocument&, LayoutObject& o) { o.Control().SetEnabled(false); }},
    {"stored item", kText, [](LayoutDocument&, LayoutObject& o) { o.SetStoredValue("prn", "0"); }},
    {"millimetres", kText,
     [](LayoutDocument& d, LayoutObject& o) {
         // Left, top, width and height: the text moves from 5, 5 to 7, 8 and keeps its size.
         d.SetGeometry(o, {7, 8, 20, 5});
     }},
    {"control moved behind the document", kText,
     [](LayoutDocument&, LayoutObject& o) { o.Control().SetBounds(40, 44, 80, 20); }},
    {"zoom", kShape, [](LayoutDocument& d, LayoutObject&) { d.SetZoom(200); }, false},
    {"zoom of a field", kField, [](LayoutDocument& d, LayoutObject&) { d.SetZoom(150); }, false},
    {"decimal separator", kText, [](LayoutDocument&, LayoutObject&) { SetDecimalSeparator(','); }},
    {"data fields", kDataText,
     [](LayoutDocument& d, LayoutObject&) { d.DataFields().fields = {"Kund=KUND2"}; }},
    {"pen", kShape,
     [](LayoutDocument&, LayoutObject& o) {
         auto& shape = ControlOf<TExShape>(o);
         gfx::Pen pen = shape.Pen();
         pen.SetColor(0x00FF00);
         shape.SetPen(pen);
     }},
    {"shape kind", kShape,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<TExShape>(o).SetShape(stEllipse); }},
    {"bar text", kBars,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<Tju2of5>(o).SetText("5678"); }},
    {"bar check", kBars,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<Tju2of5>(o).SetCheck(false); }},
    {"bar widths", kBars, [](LayoutDocument&, LayoutObject& o) { o.Bars().thickMm = 2; }},
    {"field colour", kField,
     [](LayoutDocument&, LayoutObject& o) { ControlOf<DataFieldBox>(o).SetColor(0x00FFFF); }},
    {"card stored text", kCard,
     [](LayoutDocument&, LayoutObject& o) { o.SetStoredValue("bak", "0"); }},
};

TEST(KeptRecords, EveryChangeOfWhatARecordIsWrittenFromShowsInTheNextRecord) {
    // The separator is shared by the whole program and one of the changes replaces it, so the
    // value from before is remembered.
    const char separator = DecimalSeparator();
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        DocumentFixture f;
        // The field record uses Namn and the data text uses CUST, which the list ties to Kund. The
        // data fields change replaces the list, and the data text's record must follow.
        f.doc.DataFields().fields = {"Namn", "Kund=CUST"};
        LayoutObject* o = CreateLayoutObject(f.doc, c.record);
        ASSERT_NE(o, nullptr);
        const AnsiString first = f.doc.ObjectRecord(*o);
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(f.doc.ObjectRecord(*o), first); // kept

        c.make(f.doc, *o);
        // The document's own answer comes first, then the writer is called directly for
        // comparison. Both must run while the change is in force.
        const AnsiString next = f.doc.ObjectRecord(*o);
        const AnsiString fresh = WriteObjectRecord(f.doc, *o);
        // Restored only after both records are written, so that they see the same separator, and
        // before the next change starts.
        SetDecimalSeparator(separator);
        // The first check shows that the change matters to the text, the second that the document
        // did not give an old record.
        EXPECT_EQ(next != first, c.shows);
        EXPECT_EQ(next, fresh);
    }
}

TEST(KeptRecords, AnObjectMovedBackWritesItsFirstRecordAgain) {
    DocumentFixture f;
    LayoutObject* o = CreateLayoutObject(f.doc, kText);
    ASSERT_NE(o, nullptr);
    const AnsiString first = f.doc.ObjectRecord(*o);
    const MmGeometry place = o->Geometry();
    // The object leaves its first place, comes back to 5.0 and leaves again, so the text equals
    // the first record on the third round only. Keeping an old record by place would pass here,
    // which is why the caption is changed afterwards.
    for (double left : {6.0, 7.0, 5.0, 7.0}) {
        SCOPED_TRACE(left);
        f.doc.SetGeometry(*o, {left, place.top, place.width, place.height});
        const AnsiString record = f.doc.ObjectRecord(*o);
        EXPECT_EQ(record, WriteObjectRecord(f.doc, *o));
        EXPECT_EQ(record == first, left == 5.0);
    }
    // A change of the control's state is not undone by the way back.
    ControlOf<TjuRotateLabel>(*o).SetCaption("Xyz");
    // The place is the first one again but the caption is not, so the first record must not come
    // back.
    f.doc.SetGeometry(*o, place);
    EXPECT_NE(f.doc.ObjectRecord(*o), first);
    EXPECT_EQ(f.doc.ObjectRecord(*o), WriteObjectRecord(f.doc, *o));
}

// Reapplying the kept records gives each object still in the document its record again,
// passes over one deleted since, and holds nothing for a second reapplying.
TEST(KeptRecords, ReapplyingRestoresTheObjectsStillThereOnce) {
    DocumentFixture f;
    LayoutObject* text = CreateLayoutObject(f.doc, kText);
    LayoutObject* shape = CreateLayoutObject(f.doc, kShape);
    LayoutObject* bars = CreateLayoutObject(f.doc, kBars);
    ASSERT_TRUE(text != nullptr && shape != nullptr && bars != nullptr);
    // From here the document holds the three records as they are now; the changes below are what
    // reapplying has to undo.
    ASSERT_TRUE(f.doc.KeepObjectRecords());
    ControlOf<TjuRotateLabel>(*text).SetCaption("Xyz");
    ControlOf<Tju2of5>(*bars).SetText("5678");
    // The kept record of the shape now has no object. Reapplying must neither fail on it nor
    // create the shape again.
    f.doc.Delete(shape);
    ASSERT_EQ(f.doc.Count(), 2);

    EXPECT_TRUE(f.doc.ReapplyObjectRecords());
    ASSERT_EQ(f.doc.Count(), 2);
    // The same pointers at the same places: the records are applied to the existing objects, which
    // are not replaced by new ones.
    EXPECT_EQ(&f.doc.At(0), text);
    EXPECT_EQ(&f.doc.At(1), bars);
    EXPECT_EQ(ControlOf<TjuRotateLabel>(*text).Caption(), "Abc");
    EXPECT_EQ(ControlOf<Tju2of5>(*bars).Text(), "1234");

    // With the kept records used up, a second reapplying still returns true but leaves the new
    // caption alone.
    ControlOf<TjuRotateLabel>(*text).SetCaption("Xyz");
    EXPECT_TRUE(f.doc.ReapplyObjectRecords());
    EXPECT_EQ(ControlOf<TjuRotateLabel>(*text).Caption(), "Xyz");
    EXPECT_TRUE(f.messages.empty());
}

} // namespace
} // namespace lm::editor::test
