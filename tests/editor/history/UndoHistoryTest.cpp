/*
 * Changes objects in a HistoryFixture's document and checks what undo and redo bring back, mostly
 * by comparing whole object records taken before and after. An entry comes from BeginUndo and
 * EndUndo with the same ChangeKind around a change to the selected objects; MoveSelection makes
 * its own entry, and a deletion needs only EndUndo, called before the objects go. The selection
 * has to be set before the change is begun, since it decides which objects the entry covers and
 * which words its caption gets. PerformUndo and PerformRedo then step through the entries and
 * write the states back to the live controls.
 */
#include "editor/document/ObjectAppearance.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/ui/GraphicImage.h"
#include "tests/editor/history/HistoryFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace lm::editor::test {
namespace {

// Captions are single-byte text, so the Swedish letters are written as byte escapes: C5 is the
// capital A with a ring, F6 the o with dots and, further down, E4 the a with dots.
const AnsiString kUndo = "\xC5ngra";
const AnsiString kRedo = "G\xF6r om";

// With no entries Index is -1, and undo and redo must then be harmless calls that leave it there.
TEST(UndoHistory, StartsEmptyWithBothCommandsDisabled) {
    HistoryFixture f;
    EXPECT_EQ(f.history.Count(), 0);
    EXPECT_FALSE(f.history.CanUndo());
    EXPECT_FALSE(f.history.CanRedo());
    EXPECT_EQ(f.history.UndoCaption(), "");
    f.history.PerformUndo(); // nothing to take back
    f.history.PerformRedo();
    EXPECT_EQ(f.history.Index(), -1);
}

// The text starts at left 1, so eleven moves of 1 end at 12. The ten entries kept are the moves
// from 2 to 3 up to 11 to 12, and undo number i therefore lands on 11 - i: 11 for i = 0, 2 for i =
// 9. The start at 1 can't be reached any more.
TEST(UndoHistory, ElevenMovesKeepTheLastTenAndUndoThemInTurn) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    f.Select({&text});
    for (int i = 0; i < 11; ++i)
        f.MoveSelection(1);
    EXPECT_DOUBLE_EQ(text.Geometry().left, 12);
    EXPECT_EQ(f.history.Count(), 10);
    // Index is the zero-based place of the newest entry still applied: 9 with all ten applied, and
    // 0 again below, after one redo from the bottom.
    EXPECT_EQ(f.history.Index(), 9);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(f.history.CanUndo()) << i;
        f.history.PerformUndo();
        EXPECT_DOUBLE_EQ(text.Geometry().left, 11 - i) << i;
    }
    // The first move fell out of the history.
    EXPECT_FALSE(f.history.CanUndo());
    EXPECT_DOUBLE_EQ(text.Geometry().left, 2);
    // The whole record has to agree with the object, not just the left side read above.
    EXPECT_EQ(f.Records()[0], f.doc.ObjectRecord(text));
    // Redo then makes the oldest entry again.
    ASSERT_TRUE(f.history.CanRedo());
    f.history.PerformRedo();
    EXPECT_DOUBLE_EQ(text.Geometry().left, 3);
    EXPECT_EQ(f.history.Index(), 0);
}

// EndUndo compares the state with the one BeginUndo took, and drops the pair when nothing differs.
// The kinds must match as well, so a change made between a begin and an end of different kinds
// stays in the document but can't be undone.
TEST(UndoHistory, AnEntryIsMadeOnlyWhenTheStateChanged) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    f.Select({&text});
    f.MoveSelection(0); // a click on the frame without moving
    EXPECT_EQ(f.history.Count(), 0);
    f.history.BeginUndo(ChangeKind::Change);
    f.history.EndUndo(ChangeKind::Change);
    EXPECT_EQ(f.history.Count(), 0);
    // An end without its begin, or of another kind, adds nothing.
    f.history.EndUndo(ChangeKind::Size);
    f.history.BeginUndo(ChangeKind::Size);
    // This really changes the width to 30, so the missing entry below comes from the mismatched
    // kinds and not from an unchanged state.
    f.doc.SetGeometry(text, {1, 2, 30, 5});
    f.history.EndUndo(ChangeKind::Align);
    EXPECT_EQ(f.history.Count(), 0);
    // A begin without its end is replaced by the next begin.
    f.history.BeginUndo(ChangeKind::Move);
    // MoveSelection opens its own pair over the one left open above, and the result is one entry,
    // not two.
    f.MoveSelection(2);
    EXPECT_EQ(f.history.Count(), 1);
    f.history.PerformUndo();
    // The move went from 1 to 3 and undo takes it back to 1. The width stays 30, because the
    // resize was never recorded and already belonged to the state the move began with.
    EXPECT_DOUBLE_EQ(text.Geometry().left, 1);
    EXPECT_DOUBLE_EQ(text.Geometry().width, 30);
}

// Two moves take the text from 1 to 3, and the undo goes back to 2. The move by 5 then takes the
// place of the undone entry, so Count stays 2 and the last undo goes from 7 to 2 rather than to 3.
TEST(UndoHistory, ANewChangeEndsTheChanceToRedo) {
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1));
    f.Select({&text});
    f.MoveSelection(1);
    f.MoveSelection(1);
    f.history.PerformUndo();
    EXPECT_TRUE(f.history.CanRedo());
    f.MoveSelection(5);
    EXPECT_FALSE(f.history.CanRedo());
    EXPECT_EQ(f.history.Count(), 2);
    f.history.PerformUndo();
    EXPECT_DOUBLE_EQ(text.Geometry().left, 2);
}

// A caption is put together from the command, the kind of change, a word for the selected objects
// and, for a property change, the property that differs. The object word has a singular and a
// plural form and is left out for a mixed selection.
TEST(UndoHistory, CaptionsNameTheChangeAndTheObjects) {
    HistoryFixture f;
    LayoutObject& a = f.Add(TextRecord(1));
    LayoutObject& b = f.Add(TextRecord(5));
    LayoutObject& c = f.Add(TextRecord(9));
    LayoutObject& shape = f.Add(kShapeRecord);
    int refreshed = 0;
    // Counts the calls that tell the menus to renew their captions; checked at the end of the
    // test.
    f.history.menusChanged = [&] { ++refreshed; };

    f.Select({&a});
    f.MoveSelection(1);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " flytta text");
    // Undoing the single entry moves its words from the undo caption to the redo caption.
    f.history.PerformUndo();
    EXPECT_EQ(f.history.UndoCaption(), "");
    EXPECT_EQ(f.history.RedoCaption(), kRedo + " flytta text");

    f.Select({&a, &b, &c});
    f.MoveSelection(1);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " flytta texter");
    // The new move has discarded the undone one, so nothing is left to name for redo.
    EXPECT_EQ(f.history.RedoCaption(), "");

    // Objects of different kinds show the empty page: no object word.
    f.Select({&a, &shape});
    f.MoveSelection(1);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " flytta");

    f.Select({&shape, &shape});
    f.Select({&shape});
    // The kind given to BeginUndo and EndUndo picks the word for the change: Size gives "storlek"
    // here, where a move gives "flytta".
    f.history.BeginUndo(ChangeKind::Size);
    f.doc.SetGeometry(shape, {1, 1, 30, 10});
    f.history.EndUndo(ChangeKind::Size);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " storlek figur");

    f.Select({&a});
    f.history.BeginUndo(ChangeKind::Change);
    auto* label = a.ControlAs<TjuRotateLabel>();
    // The stored fsp value and the font on the label are set to the same 14, the latter turned
    // into a height for the document's zoom, so record and control agree when EndUndo reads the
    // state.
    a.SetStoredValue("fsp", "14");
    gfx::Font font = label->Font();
    font.SetHeight(TextFontHeight(14, f.doc.Zoom()));
    label->SetFont(font);
    f.history.EndUndo(ChangeKind::Change);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " \xE4ndra text storlek");
    // Five entries were made and one undo was run above, so at least six refreshes are due. More
    // are allowed, for the test doesn't care if other steps refresh too.
    EXPECT_GE(refreshed, 6);
}

// The document order is back, second, third, front at places 0 to 3. Deleting places 3 and 1
// leaves a gap in the middle, so undo has to put each object in at its own place and not simply
// append it.
TEST(UndoHistory, DeleteUndoRedoPutsObjectsBackAtTheirPlaces) {
    HistoryFixture f;
    LayoutObject& back = f.Add(TextRecord(1, "back"));
    LayoutObject& second = f.Add(kShapeRecord);
    LayoutObject& third = f.Add(TextRecord(3, "third"));
    LayoutObject& front = f.Add(kBarcodeRecord);
    // The ids are kept to tell an object that stayed from one that was made again.
    const LayoutObject::Id backId = back.ObjectId();
    const LayoutObject::Id frontId = front.ObjectId();
    const AnsiString secondRecord = f.doc.ObjectRecord(second);
    const AnsiString frontRecord = f.doc.ObjectRecord(front);

    // An older move of the barcode, then the barcode and the shape are deleted.
    f.Select({&front});
    f.MoveSelection(2);
    const AnsiString movedFront = f.doc.ObjectRecord(front);
    // The selection runs from front to second, against the document order, so that the check after
    // undo can tell the two orders apart.
    f.Select({&front, &second});
    // A deletion is recorded by EndUndo alone, and before the objects are deleted: afterwards the
    // selection is empty and there would be no records left to save.
    f.history.EndUndo(ChangeKind::Delete);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " ta bort");
    f.doc.Delete(&front);
    f.doc.Delete(&second);
    ASSERT_EQ(f.doc.Count(), 2);
    EXPECT_TRUE(f.selection.objects.empty());

    f.history.PerformUndo();
    // From here on the deleted objects are reached through At, because undo makes new ones and the
    // references front and second belong to the old ones.
    ASSERT_EQ(f.doc.Count(), 4);
    EXPECT_EQ(f.doc.At(0).ObjectId(), backId);
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(1)), secondRecord);
    EXPECT_EQ(f.doc.At(2).ControlAs<TjuRotateLabel>()->Caption(), "third");
    // The barcode returns as it was when it was deleted, that is after its move by 2, and not as
    // it was first added.
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(3)), movedFront);
    // Both are selected again, in their old selection order, under new ids.
    ASSERT_EQ(f.selection.objects.size(), 2u);
    EXPECT_EQ(f.selection.objects[0], &f.doc.At(3));
    EXPECT_EQ(f.selection.objects[1], &f.doc.At(1));
    EXPECT_NE(f.doc.At(3).ObjectId(), frontId);

    // The older move now moves the object made again, and nothing else.
    const AnsiString thirdRecord = f.doc.ObjectRecord(third);
    // This entry was made for the barcode's old id. It can work only if the history passes the new
    // id on to its older entries when the object is made again.
    f.history.PerformUndo();
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(3)), frontRecord);
    EXPECT_EQ(f.doc.ObjectRecord(third), thirdRecord);

    f.history.PerformRedo();
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(3)), movedFront);
    // The redo must find the objects by their new ids, since the ones first deleted no longer
    // exist.
    f.history.PerformRedo(); // deletes them again
    ASSERT_EQ(f.doc.Count(), 2);
    // Comparing addresses shows that the two untouched objects are still the same ones and were
    // not made again.
    EXPECT_EQ(&f.doc.At(0), &back);
    EXPECT_EQ(&f.doc.At(1), &third);
    EXPECT_TRUE(f.selection.objects.empty());
    // And once more back.
    f.history.PerformUndo();
    // A second round of delete and undo gives the objects new ids once more, so the passing on of
    // ids has to work repeatedly.
    ASSERT_EQ(f.doc.Count(), 4);
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(1)), secondRecord);
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(3)), movedFront);
}

// One entry covers the whole selection. The three texts differ in their left side, 1, 6 and 11, so
// a state given back to the wrong object would show in the records.
TEST(UndoHistory, PropertyChangesOnAGroupComeBackForEveryObject) {
    HistoryFixture f;
    std::vector<LayoutObject*> group;
    for (int i = 0; i < 3; ++i) {
        LayoutObject& o = f.Add("typftx\tlft" + MmText(1 + 5 * i) +
                                "\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                                "fst0\tcol0\tgrp7\tfxs0\tdatG");
        group.push_back(&o);
    }
    f.Select(group);
    const std::vector<AnsiString> before = f.Records();
    // A single pair encloses the changes to all three objects, which makes them one step for the
    // user.
    f.history.BeginUndo(ChangeKind::Change);
    for (LayoutObject* o : group) {
        auto* label = o->ControlAs<TjuRotateLabel>();
        gfx::Font font = label->Font();
        font.SetStyle(gfx::FontBold);
        font.SetColor(255);
        label->SetFont(font);
    }
    f.history.EndUndo(ChangeKind::Change);
    const std::vector<AnsiString> after = f.Records();
    // Without a real difference here the comparisons after undo and redo would prove nothing.
    ASSERT_NE(before, after);
    // Colour comes after bold in the signature: the last difference names the change.
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " \xE4ndra texter f\xE4rg");
    f.history.PerformUndo();
    EXPECT_EQ(f.Records(), before);
    // The records alone aren't enough: the labels must have lost the bold style too.
    for (LayoutObject* o : group)
        EXPECT_FALSE(o->ControlAs<TjuRotateLabel>()->Font().Bold());
    f.history.PerformRedo();
    EXPECT_EQ(f.Records(), after);
}

// Saved states must keep every byte as it is, or a caption containing a separator would be cut
// apart on undo. The literal is split after FD and FE because a hex escape takes in all hex digits
// that follow, and the letters e and f would be read as part of it.
TEST(UndoHistory, RecordsWithSeparatorBytesSurviveByteExact) {
    // Every byte the old text form used as a separator, in a caption and in stored items.
    const AnsiString nasty = "a;b*c:d\xFD"
                             "e\xFE"
                             "f";
    HistoryFixture f;
    LayoutObject& text = f.Add(TextRecord(1, nasty));
    LayoutObject& other = f.Add(TextRecord(8, "x:y*z"));
    // A stored item goes into the record by another way than the caption, so it gets the same
    // bytes to carry.
    text.SetStoredValue("dbl", "p;q*r:s\xFD\xFE");
    f.Select({&text, &other});
    const std::vector<AnsiString> before = f.Records();
    // Makes sure the bytes reach the record unchanged to begin with; otherwise equal records would
    // say nothing about them.
    ASSERT_NE(before[0].find(nasty), AnsiString::npos);
    f.MoveSelection(3);
    const std::vector<AnsiString> moved = f.Records();

    f.history.BeginUndo(ChangeKind::Change);
    // Only the first text changes, yet the caption checked below has the plural "texter": the
    // object word follows the selection, not the objects that differ.
    text.ControlAs<TjuRotateLabel>()->SetCaption(nasty + "*:;");
    f.history.EndUndo(ChangeKind::Change);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " \xE4ndra texter text");
    const std::vector<AnsiString> changed = f.Records();

    // Two entries are on the history, the move and the caption change. They are undone newest
    // first and then made again in the opposite order, with all records compared at each stop.
    f.history.PerformUndo();
    EXPECT_EQ(f.Records(), moved);
    f.history.PerformUndo();
    EXPECT_EQ(f.Records(), before);
    EXPECT_EQ(text.ControlAs<TjuRotateLabel>()->Caption(), nasty);
    f.history.PerformRedo();
    EXPECT_EQ(f.Records(), moved);
    f.history.PerformRedo();
    EXPECT_EQ(f.Records(), changed);

    // Deleted and made again, byte for byte.
    f.Select({&text});
    f.history.EndUndo(ChangeKind::Delete);
    f.doc.Delete(&text);
    f.history.PerformUndo();
    ASSERT_EQ(f.doc.Count(), 2);
    // The redos above left the text in its changed state, so that is the record the deletion
    // saved, and the object returns to place 0 ahead of the other.
    EXPECT_EQ(f.doc.ObjectRecord(f.doc.At(0)), changed[0]);
    EXPECT_EQ(f.doc.At(0).StoredValue("dbl"), "p;q*r:s\xFD\xFE");
}

TEST(UndoHistory, AResizeByAFrameHandleComesBackOnUndo) {
    // Dragging a frame handle is recorded as a move; the size comes back with the place.
    HistoryFixture f;
    LayoutObject& shape = f.Add(kShapeRecord);
    f.Select({&shape});
    const MmGeometry was = shape.Geometry();
    f.history.BeginUndo(ChangeKind::Move);
    // The bounds are in pixels and alter both place and size, so an undo that gave back only the
    // place, as the kind Move might suggest, would leave the shape at 200x120.
    f.doc.SetControlBounds(shape, 2, 2, 200, 120);
    f.history.EndUndo(ChangeKind::Move);
    f.history.PerformUndo();
    EXPECT_EQ(shape.Geometry(), was);
    // The control has to follow the geometry back to its 80x40 pixels.
    EXPECT_EQ(shape.Control().Width(), 80);
    EXPECT_EQ(shape.Control().Height(), 40);
    // The selection frame is drawn around the object, so undo must also bring it into line with
    // the restored bounds.
    EXPECT_GE(f.selection.frameSyncs, 1);
}

// A barcode object drawn once, its picture control and what it shows.
struct DrawnBarcode {
    // Draws the barcode first, because the picture kept for comparison has to be that of the
    // finished object. The tests unpack bar, image and drawn by position, so the members must stay
    // in this order.
    explicit DrawnBarcode(HistoryFixture& f) : bar(f.Add(kBarcodeRecord)) {
        RenderBarcode(bar);
        // Null when the object's control isn't an image control; drawn then stays a null image,
        // and the tests stop at their ASSERT_NE.
        image = bar.ControlAs<ui::ImageControl>();
        if (image != nullptr)
            drawn = image->Bitmap().Image().copy();
    }
    // A reference into the fixture's document: it is valid only while the fixture lives and the
    // object isn't deleted.
    LayoutObject& bar;
    ui::ImageControl* image = nullptr;
    QImage drawn;
};

// The selection decides if a Change entry is made at all. Two texts share a page and give one
// entry, while a text with a shape, or two data fields, gives none although the objects do change.
TEST(UndoHistory, APropertyChangeIsRecordedOnlyForAPageWithItsOwnProperties) {
    const char* field = "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\t"
                        "fst0\tcol0\tdatNamn[DB]";
    struct Case {
        std::vector<AnsiString> records;
        int entries;
    };
    const Case cases[] = {
        {{TextRecord(1), TextRecord(30)}, 1},
        {{TextRecord(1), kShapeRecord}, 0}, // no page for both
        {{field, field}, 0},                // the data-field page keeps no history
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        std::vector<LayoutObject*> objects;
        for (const AnsiString& record : c.records)
            objects.push_back(&f.Add(record));
        f.Select(objects);
        f.history.BeginUndo(ChangeKind::Change);
        for (LayoutObject* o : objects) {
            // Both a stored value and the geometry change, so a count of 0 can't be explained by
            // an unchanged state.
            o->SetStoredValue("prn", "0");
            f.doc.SetGeometry(*o, {5, 5, 30, 5});
        }
        f.history.EndUndo(ChangeKind::Change);
        EXPECT_EQ(f.history.Count(), c.entries) << c.records.back();
    }
}

// Each case makes one change to one object, and the last part of the caption must name just that
// property. The cases share no history, as every one gets a new fixture.
TEST(UndoHistory, AChangeIsNamedByWhatItChanged) {
    const char* card = "typcrd\tlft0.00\ttop0.00\twid100.00\thei82.00\tbak1\tprn1\t";
    const char* photo = "typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tknd34\t";
    using Change = std::function<void(HistoryFixture&, LayoutObject&)>;
    // Turns an edit of a font into a Change. The label hands out its font as a value to be edited
    // and set again, and the edit is captured by copy because the returned function outlives the
    // parameter.
    const auto font = [](std::function<void(gfx::Font&)> edit) -> Change {
        return [edit](HistoryFixture&, LayoutObject& o) {
            auto* label = o.ControlAs<TjuRotateLabel>();
            gfx::Font f = label->Font();
            edit(f);
            label->SetFont(f);
        };
    };
    // The same wrapping for the pen of a shape: read, edit, set again.
    const auto pen = [](std::function<void(gfx::Pen&)> edit) -> Change {
        return [edit](HistoryFixture&, LayoutObject& o) {
            auto* shape = o.ControlAs<TExShape>();
            gfx::Pen p = shape->Pen();
            edit(p);
            shape->SetPen(p);
        };
    };
    struct Case {
        AnsiString record;
        Change change;
        const char* caption;
    };
    const Case cases[] = {
        {card, [](HistoryFixture&, LayoutObject& o) { o.SetStoredValue("bak", "0"); },
         " \xE4ndra kortobjekt baksida framsida"},
        {card, [](HistoryFixture&, LayoutObject& o) { o.SetStoredValue("prn", "0"); },
         " \xE4ndra kortobjekt skriv inte ut"},
        {card,
         [](HistoryFixture& f, LayoutObject& o) {
             const auto& c = o.Control();
             // Only the height grows, by 8 pixels. Made under the kind Change, a new size is named
             // as a property of the object, after the object word, instead of by the Size command.
             f.doc.SetControlBounds(o, c.Left(), c.Top(), c.Width(), c.Height() + 8);
         },
         " \xE4ndra kortobjekt storlek"},
        {kShapeRecord, pen([](gfx::Pen& p) { p.SetColor(0x0000FF); }),
         " \xE4ndra figur linjef\xE4rg"},
        {kShapeRecord, pen([](gfx::Pen& p) { p.SetWidth(p.Width() + 3); }),
         " \xE4ndra figur linjebredd"},
        {kShapeRecord,
         [](HistoryFixture&, LayoutObject& o) { o.ControlAs<TExShape>()->SetShape(stEllipse); },
         " \xE4ndra figur typ"},
        {TextRecord(1), font([](gfx::Font& f) { f.SetName("Courier New"); }),
         " \xE4ndra text typsnitt"},
        {TextRecord(1), font([](gfx::Font& f) { f.SetStyle(gfx::FontBold); }),
         " \xE4ndra text fetstil"},
        {TextRecord(1), font([](gfx::Font& f) { f.SetStyle(gfx::FontItalic); }),
         " \xE4ndra text kursiv"},
        {TextRecord(1),
         [](HistoryFixture&, LayoutObject& o) {
             // Centred and right-aligned text are separate cases with one expected word, since the
             // caption names the property and not its new value.
             o.ControlAs<TjuRotateLabel>()->SetAlignment(taCenter);
         },
         " \xE4ndra text justering"},
        {TextRecord(1),
         [](HistoryFixture&, LayoutObject& o) {
             o.ControlAs<TjuRotateLabel>()->SetAlignment(taRightJustify);
         },
         " \xE4ndra text justering"},
        {TextRecord(1),
         [](HistoryFixture&, LayoutObject& o) { o.ControlAs<TjuRotateLabel>()->SetExtraSpace(20); },
         " \xE4ndra text tillriktning"},
        {kBarcodeRecord, [](HistoryFixture&, LayoutObject& o) { o.SetStoredValue("chk", "2"); },
         " \xE4ndra streckkod checksiffra"},
        {photo, [](HistoryFixture&, LayoutObject& o) { o.SetStoredValue("knd", "DB"); },
         " \xE4ndra bild typ"},
    };
    for (const Case& c : cases) {
        HistoryFixture f;
        LayoutObject& o = f.Add(c.record);
        f.Select({&o});
        f.history.BeginUndo(ChangeKind::Change);
        c.change(f, o);
        f.history.EndUndo(ChangeKind::Change);
        EXPECT_EQ(f.history.UndoCaption(), kUndo + c.caption) << c.record;
    }
}

// The test draws the barcode itself after changing tdt but not after the undo, so the old picture
// can return only if undo draws it again from the restored record.
TEST(UndoHistory, ABarcodeRecordComesBackDrawn) {
    HistoryFixture f;
    DrawnBarcode d(f);
    auto& [bar, image, drawn] = d;
    ASSERT_NE(image, nullptr);
    f.Select({&bar});
    f.history.BeginUndo(ChangeKind::Change);
    bar.SetStoredValue("tdt", "987654321");
    RenderBarcode(bar);
    f.history.EndUndo(ChangeKind::Change);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " \xE4ndra streckkod testdata");
    // The new data must have given another picture, or the comparison after undo would pass
    // without any redraw.
    ASSERT_NE(image->Bitmap().Image(), drawn);
    f.history.PerformUndo();
    EXPECT_EQ(image->Bitmap().Image(), drawn);
}

// The picture depends on the control's size as well as on the data. After the undo it must match
// the first one in size and in every pixel, not be a scaled copy of the larger one.
TEST(UndoHistory, AResizedBarcodeComesBackDrawnAtItsSize) {
    HistoryFixture f;
    DrawnBarcode d(f);
    auto& [bar, image, drawn] = d;
    ASSERT_NE(image, nullptr);
    f.Select({&bar});
    f.history.BeginUndo(ChangeKind::Move);
    f.doc.SetControlBounds(bar, 20, 80, 400, 80);
    RenderBarcode(bar);
    f.history.EndUndo(ChangeKind::Move);
    ASSERT_NE(image->Bitmap().Image().size(), drawn.size());
    f.history.PerformUndo();
    EXPECT_EQ(image->Bitmap().Image(), drawn);
}

// The shape begins with a clear brush and becomes solid with the new colour. Undo must therefore
// give back the style along with the colour, or the shape would stay filled.
TEST(UndoHistory, AShapeGetsItsClearBrushAndItsColoursBack) {
    HistoryFixture f;
    LayoutObject& shape = f.Add(kShapeRecord);
    auto* control = shape.ControlAs<TExShape>();
    f.Select({&shape});
    f.history.BeginUndo(ChangeKind::Change);
    gfx::Brush brush = control->Brush();
    brush.SetColor(gfx::RgbColor(0, 200, 0));
    control->SetBrush(brush);
    f.history.EndUndo(ChangeKind::Change);
    EXPECT_EQ(f.history.UndoCaption(), kUndo + " \xE4ndra figur bakgrundsf\xE4rg");
    f.history.PerformUndo();
    EXPECT_EQ(control->Brush().Style(), gfx::BrushStyle::Clear);
    f.history.PerformRedo();
    EXPECT_EQ(control->Brush().Style(), gfx::BrushStyle::Solid);
    EXPECT_EQ(control->Brush().Color(), gfx::RgbColor(0, 200, 0));
}

// The entry covers both texts, but only b is left. Undo takes b from 6 back to 5, passes over a
// without failing, and doesn't make a again, because the entry is a move and not a deletion.
TEST(UndoHistory, EntriesOfObjectsThatAreGoneAreSkipped) {
    HistoryFixture f;
    LayoutObject& a = f.Add(TextRecord(1));
    LayoutObject& b = f.Add(TextRecord(5));
    f.Select({&a, &b});
    f.MoveSelection(1);
    f.doc.Delete(&a); // gone without an entry (another layout, say)
    f.history.PerformUndo();
    EXPECT_DOUBLE_EQ(b.Geometry().left, 5);
    ASSERT_EQ(f.doc.Count(), 1);
}

} // namespace
} // namespace lm::editor::test
