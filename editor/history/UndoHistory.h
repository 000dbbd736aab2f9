#pragma once
// The editor's undo history: at most ten entries, oldest first. A change to the selected
// objects is bracketed by BeginUndo and EndUndo of its kind; EndUndo adds an entry only when
// the state after differs from the state before. A deletion is recorded by EndUndo(Delete)
// alone, just before the objects go; a paste by EndUndo(Paste) alone, with the pasted objects
// selected. Undo and redo restore whole object states through the
// document (record, stored text, geometry, shape style), draw barcodes and pictures again,
// put deleted objects back at their stacking places and select them.
//
// Objects are named by their never-reused ids; an object made again by an undo gets a new id,
// and every entry is told so. Entries whose objects are gone are skipped.
#include "editor/document/LayoutDocument.h"
#include "editor/history/UndoEntry.h"
#include "editor/history/UndoSelection.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lm::editor {

class UndoHistory {
public:
    static constexpr int kMaxEntries = 10;

    UndoHistory(LayoutDocument& doc, UndoSelection& selection);

    // Records the selection's state for Kind (a deletion records nothing here).
    void BeginUndo(ChangeKind kind);
    // Records the state after the change and adds an entry when it differs; for a deletion,
    // the snapshot of the selected objects that are about to go.
    void EndUndo(ChangeKind kind);
    // Appends an entry: redo entries are dropped, the oldest goes past ten.
    void AddUndoEntry(UndoEntry entry);

    // A run of changes (the steps of one slider drag) from BeginRun to EndRun is one entry: a
    // change of the run's objects joins the entry the run made while that entry is still the
    // newest and nothing was undone since; otherwise it makes a new entry, which the run then
    // continues. A run that comes back to where its entry began takes the entry away.
    void BeginRun();
    void EndRun();
    bool InRun() const { return inRun_; }

    void PerformUndo();
    void PerformRedo();
    bool CanUndo() const { return index_ >= 0 && index_ < Count(); }
    bool CanRedo() const { return index_ + 1 < Count(); }
    // "Ångra flytta text" / "Gör om ta bort"; empty when the command is disabled.
    AnsiString UndoCaption() const;
    AnsiString RedoCaption() const;

    int Count() const { return static_cast<int>(entries_.size()); }
    // The entry undo takes back next; -1 when everything is undone.
    int Index() const { return index_; }
    const UndoEntry& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    // Forgets every entry (another layout was opened).
    void Clear();

    // After every change of the entries or the index (the window refreshes its commands).
    std::function<void()> menusChanged;
    // After an undo or redo was applied (position markers, property page).
    std::function<void()> applied;

private:
    std::vector<ObjectSnapshot> State(ChangeKind kind);
    ObjectSnapshot Snapshot(LayoutObject& object, PropertyPage page);
    void Restore(const std::vector<ObjectSnapshot>& states);
    void Recreate(const std::vector<ObjectSnapshot>& states);
    void DeleteAgain(const std::vector<ObjectSnapshot>& states);
    // Every entry names the new ids of objects made again.
    void Renamed(const std::unordered_map<LayoutObject::Id, LayoutObject::Id>& ids);
    void Changed();
    // Puts After into the run's entry when the run may go on with it; true when it did.
    bool JoinRun(ChangeKind kind, PropertyPage page, std::vector<ObjectSnapshot>& after);

    LayoutDocument& doc_;
    UndoSelection& selection_;
    std::vector<UndoEntry> entries_;
    int index_ = -1;
    struct Pending {
        ChangeKind kind;
        AnsiString objectWord;
        PropertyPage page;
        std::vector<ObjectSnapshot> before;
    };
    std::optional<Pending> pending_;
    unsigned long long nextSerial_ = 1;
    bool inRun_ = false;
    unsigned long long runEntry_ = 0; // serial of the run's entry, 0 before its first change
};

} // namespace lm::editor
