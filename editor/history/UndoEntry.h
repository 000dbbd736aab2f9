#pragma once
// One entry of the undo history: structured snapshots of the changed objects, keyed by their
// object ids, before and after the change. Nothing is joined into text, so every value (a
// record with any byte in it) comes back exactly as it was.
#include "editor/document/LayoutObject.h"
#include "editor/history/ChangeWords.h"
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"

#include <optional>
#include <vector>

namespace lm::editor {

// Pen and brush style and colour of a shape (the record writes a clear pen or brush as "-1"
// and loses its colour; the width follows the record's millimetres).
struct ShapeStyle {
    gfx::PenStyle penStyle = gfx::PenStyle::Solid;
    gfx::Color penColor = 0;
    gfx::BrushStyle brushStyle = gfx::BrushStyle::Solid;
    gfx::Color brushColor = 0;
    friend bool operator==(const ShapeStyle&, const ShapeStyle&) = default;
};

// One object's state. The record and the stored text are shared with the document's kept
// records and with other snapshots of the same state.
struct ObjectSnapshot {
    LayoutObject::Id id = 0;
    SharedText record;   // the object's layout record as written
    SharedText stored;   // its stored text
    MmGeometry geometry; // place and size in millimetres
    std::optional<ShapeStyle> shape;
    std::vector<AnsiString> signature; // values a property change is described by
    int stackIndex = -1;               // place in the stacking order (deletions, pastes)

    const AnsiString& Record() const { return *record; }
    const AnsiString& Stored() const { return *stored; }
    // Same object in the same state (the stacking place is not compared).
    bool SameState(const ObjectSnapshot& other) const {
        return id == other.id && SameText(record, other.record) && SameText(stored, other.stored) &&
               geometry == other.geometry && shape == other.shape && signature == other.signature;
    }

private:
    static bool SameText(const SharedText& a, const SharedText& b) { return a == b || *a == *b; }
};

struct UndoEntry {
    ChangeKind kind = ChangeKind::Move;
    AnsiString objectWord;  // "text", "texter", ... or empty
    AnsiString description; // property changes: what changed, or empty
    std::vector<ObjectSnapshot> before;
    std::vector<ObjectSnapshot> after; // empty for deletions and pastes
    unsigned long long serial = 0;     // set by the history, never reused

    // The caption words after "Ångra" / "Gör om": "flytta text", "ändra text storlek".
    AnsiString CaptionWords() const;
};

} // namespace lm::editor
