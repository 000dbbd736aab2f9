/*
 * Joins a document, a plain selection list and an undo history so that tests can run the history
 * without a window. Tests make objects from records, select them and change them between BeginUndo
 * and EndUndo. The history reads and restores the selection through the UndoSelection interface,
 * while the document reports removed objects through its hook, so both work on the same list.
 */
#pragma once
// A document with a plain selection list and its undo history, for the history tests.
#include "editor/document/LayoutObject.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/history/UndoSelection.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <algorithm>
#include <vector>

namespace lm::editor::test {

// The selection as a list; the first selected object is current.
class ListSelection : public UndoSelection {
public:
    // Dropping the pointer when the document removes an object keeps dead pointers out of the
    // list. std::erase takes out every occurrence, which matters because Select can store an
    // object twice.
    explicit ListSelection(LayoutDocument& doc) : doc_(doc) {
        doc_.Hooks().objectRemoving = [this](LayoutObject& o) { std::erase(objects, &o); };
    }
    std::vector<LayoutObject*> SelectedObjects() const override { return objects; }
    LayoutObject* CurrentObject() const override {
        return objects.empty() ? nullptr : objects.front();
    }
    void ClearSelection() override { objects.clear(); }
    // Adds to the selection without clearing it: {b, a} added to [a] gives [a, b].
    void SelectObjects(const std::vector<LayoutObject*>& more) override {
        for (LayoutObject* o : more) {
            if (std::find(objects.begin(), objects.end(), o) == objects.end())
                objects.push_back(o);
        }
    }
    // There are no frames here, so the calls are just counted.
    void SyncFrames() override { ++frameSyncs; }

    std::vector<LayoutObject*> objects;
    int frameSyncs = 0;

private:
    LayoutDocument& doc_;
};

class HistoryFixture : public DocumentFixture {
public:
    // Both members need the document, which the base class has already built.
    HistoryFixture() : selection(doc), history(doc, selection) {}

    // Throws on a bad record, so a test never goes on with a null object. The reference is good
    // until the document deletes the object.
    LayoutObject& Add(const AnsiString& record) {
        LayoutObject* object = CreateLayoutObject(doc, record);
        if (object == nullptr)
            throw std::runtime_error("record made no object: " + record);
        return *object;
    }
    // Replaces the whole list and keeps the given order; the first object becomes the current one.
    void Select(std::vector<LayoutObject*> objects) { selection.objects = std::move(objects); }
    // Moves every selected object by Dx millimetres as one change of kind Move.
    void MoveSelection(double dx) {
        history.BeginUndo(ChangeKind::Move);
        for (LayoutObject* o : selection.objects) {
            MmGeometry g = o->Geometry();
            g.left += dx;
            doc.SetGeometry(*o, g);
        }
        history.EndUndo(ChangeKind::Move);
    }
    // The selected objects' records, in selection order.
    std::vector<AnsiString> Records() {
        std::vector<AnsiString> records;
        for (LayoutObject* o : selection.objects)
            records.push_back(doc.ObjectRecord(*o));
        return records;
    }

    // Must stay declared before history, whose constructor takes a reference to it.
    ListSelection selection;
    UndoHistory history;
};

// Left is in millimetres. The caption comes last, with no tab after it.
inline AnsiString TextRecord(double left, const AnsiString& caption = "Text") {
    return "typftx\tlft" + MmText(left) +
           "\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdat" +
           caption;
}

// 20 by 10 mm, which makes a control of 80 by 40 pixels at the default zoom.
inline const char* kShapeRecord =
    "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
inline const char* kBarcodeRecord = "typbam\tlft5.00\ttop20.00\twid50.00\thei10."
                                    "00\tbtpCode39\tang0\ttdt123\tdat!!special:ft\"123\"!";

} // namespace lm::editor::test
