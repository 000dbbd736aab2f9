#include "editor/history/UndoHistory.h"

#include "editor/document/ObjectFactory.h"
#include "engine/controls/TExShape.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace lm::editor {

namespace {

constexpr const char* kUndoWord = "\xC5ngra";
constexpr const char* kRedoWord = "G\xF6r om";

bool IsPictureOrBarcode(ObjectKind kind) {
    return kind == ObjectKind::BarcodeImage || kind == ObjectKind::FixedImage ||
           kind == ObjectKind::DynamicImage;
}

// The pointers hold only while the document keeps these objects, so the map is built anew for each
// undo or redo step and not stored.
std::unordered_map<LayoutObject::Id, LayoutObject*> ObjectsById(const LayoutDocument& doc) {
    std::unordered_map<LayoutObject::Id, LayoutObject*> map;
    map.reserve(static_cast<std::size_t>(doc.Count()));
    for (const auto& o : doc)
        map.emplace(o->ObjectId(), o.get());
    return map;
}

// Empty for an object that is not a shape; RestoreObject then leaves the style alone.
std::optional<ShapeStyle> StyleOf(const LayoutObject& object) {
    const auto* shape = object.ControlAs<TExShape>();
    if (shape == nullptr)
        return std::nullopt;
    ShapeStyle style;
    style.penStyle = shape->Pen().Style();
    style.penColor = shape->Pen().Color();
    style.brushStyle = shape->Brush().Style();
    style.brushColor = shape->Brush().Color();
    return style;
}

// True when the shape changed.
bool ApplyStyle(LayoutObject& object, const ShapeStyle& style) {
    auto* shape = object.ControlAs<TExShape>();
    if (shape == nullptr)
        return false;
    bool changed = false;
    gfx::Pen pen = shape->Pen();
    pen.SetColor(style.penColor);
    pen.SetStyle(style.penStyle);
    if (!(pen == shape->Pen())) {
        shape->SetPen(pen);
        changed = true;
    }
    gfx::Brush brush = shape->Brush();
    brush.SetColor(style.brushColor); // a colour makes the brush solid: the style comes after
    brush.SetStyle(style.brushStyle);
    if (!(brush == shape->Brush())) {
        shape->SetBrush(brush);
        changed = true;
    }
    return changed;
}

// Puts the object into the snapshot's state. The record is applied only when the object no
// longer writes it; barcode and picture objects are drawn again when their record or size
// came back.
void RestoreObject(LayoutDocument& doc, LayoutObject& object, const ObjectSnapshot& state) {
    const MmGeometry was = object.Geometry();
    // SetGeometry tells of the object; told stays true while nothing changes after it.
    bool told = false;
    if (!(was == state.geometry)) {
        doc.SetGeometry(object, state.geometry);
        told = true;
    }
    bool recordApplied = false;
    if (*doc.KeptRecord(object).record != state.Record()) {
        doc.SetObjectRecord(object, state.Record());
        doc.SetGeometry(object, state.geometry);
        recordApplied = true;
        told = true;
    }
    if (object.StoredText() != state.Stored()) {
        object.SetStoredText(state.Stored());
        told = false;
    }
    if (state.shape && ApplyStyle(object, *state.shape))
        told = false;
    const bool resized = was.width != state.geometry.width || was.height != state.geometry.height;
    if (IsPictureOrBarcode(object.Kind()) && (recordApplied || resized))
        doc.Rerender(object);
    else if (!told)
        doc.NotifyChanged(object);
}

// Compares by position, so the same objects listed in another order count as different.
bool SameStates(const std::vector<ObjectSnapshot>& a, const std::vector<ObjectSnapshot>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].SameState(b[i]))
            return false;
    }
    return true;
}

} // namespace

AnsiString UndoEntry::CaptionWords() const {
    AnsiString words = ChangeKindWord(kind);
    for (const AnsiString* part : {&objectWord, &description}) {
        // Empty parts are skipped together with their space: a move without description gives
        // "flytta text" with no trailing blank.
        if (!part->empty())
            words += " " + *part;
    }
    return words;
}

UndoHistory::UndoHistory(LayoutDocument& doc, UndoSelection& selection)
    : doc_(doc), selection_(selection) {}

ObjectSnapshot UndoHistory::Snapshot(LayoutObject& object, PropertyPage page) {
    ObjectSnapshot s;
    s.id = object.ObjectId();
    LayoutDocument::KeptTexts kept = doc_.KeptRecord(object);
    s.record = std::move(kept.record);
    s.stored = std::move(kept.stored);
    s.geometry = object.Geometry();
    s.shape = StyleOf(object);
    s.signature = ObjectSignature(page, object);
    return s;
}

std::vector<ObjectSnapshot> UndoHistory::State(ChangeKind kind) {
    const std::vector<LayoutObject*> selected = selection_.SelectedObjects();
    const PropertyPage page = ChoosePropertyPage(selected, selection_.CurrentObject());
    // Stays empty for a property change on a page without signature. Both ends of the bracket are
    // then empty, and EndUndo adds no entry as long as the object word is the same.
    std::vector<ObjectSnapshot> state;
    // A property change is recorded for the pages that have a signature.
    if (kind == ChangeKind::Change && (page == PropertyPage::Nada || page == PropertyPage::IF))
        return state;
    state.reserve(selected.size());
    // Only a property change fills the signature; for other kinds it is empty on both sides and
    // does not affect the comparison.
    for (LayoutObject* object : selected)
        state.push_back(Snapshot(*object, kind == ChangeKind::Change ? page : PropertyPage::Nada));
    if (kind == ChangeKind::Delete) {
        // Stacking places are collected in one pass instead of searching the document for each
        // object. Each selected object must be in the document, since at() throws for one that is
        // not.
        std::unordered_map<const LayoutObject*, int> places;
        places.reserve(static_cast<std::size_t>(doc_.Count()));
        for (int i = 0; i < doc_.Count(); ++i)
            places.emplace(&doc_.At(i), i);
        for (std::size_t i = 0; i < selected.size(); ++i)
            state[i].stackIndex = places.at(selected[i]);
    }
    return state;
}

void UndoHistory::BeginUndo(ChangeKind kind) {
    // These kinds are recorded by EndUndo alone, from objects that exist at that moment.
    if (kind == ChangeKind::Delete || kind == ChangeKind::Paste)
        return;
    const std::vector<LayoutObject*> selected = selection_.SelectedObjects();
    const PropertyPage page = ChoosePropertyPage(selected, selection_.CurrentObject());
    pending_ =
        Pending{kind, ObjectKindWord(page, static_cast<int>(selected.size())), page, State(kind)};
}

void UndoHistory::EndUndo(ChangeKind kind) {
    const std::vector<LayoutObject*> selected = selection_.SelectedObjects();
    const PropertyPage page = ChoosePropertyPage(selected, selection_.CurrentObject());
    const AnsiString word = ObjectKindWord(page, static_cast<int>(selected.size()));
    if (kind == ChangeKind::Delete || kind == ChangeKind::Paste) {
        pending_.reset();
        UndoEntry entry;
        entry.kind = kind;
        entry.objectWord = word;
        entry.before = State(ChangeKind::Delete);
        // Objects that write no record cannot be made again.
        std::erase_if(entry.before, [](const ObjectSnapshot& s) { return s.Record().empty(); });
        if (!entry.before.empty())
            AddUndoEntry(std::move(entry));
        return;
    }
    if (!pending_ || pending_->kind != kind)
        return;
    Pending before = std::move(*pending_);
    pending_.reset();
    std::vector<ObjectSnapshot> after = State(kind);
    if (inRun_ && JoinRun(kind, page, after))
        return;
    if (before.objectWord == word && SameStates(before.before, after))
        return;
    UndoEntry entry;
    entry.kind = kind;
    entry.objectWord = before.objectWord;
    if (kind == ChangeKind::Change && !before.before.empty() && !after.empty()) {
        const ObjectSnapshot& b = before.before.front();
        const ObjectSnapshot& a = after.front();
        entry.description = DescribeChange(page, b.signature, b.Record(), a.signature, a.Record());
    }
    entry.before = std::move(before.before);
    entry.after = std::move(after);
    AddUndoEntry(std::move(entry));
    if (inRun_)
        runEntry_ = entries_.back().serial;
}

void UndoHistory::BeginRun() {
    inRun_ = true;
    // Zero can stand for "no entry yet" because serials start at 1.
    runEntry_ = 0;
}

void UndoHistory::EndRun() {
    inRun_ = false;
    runEntry_ = 0;
}

bool UndoHistory::JoinRun(ChangeKind kind, PropertyPage page, std::vector<ObjectSnapshot>& after) {
    if (runEntry_ == 0 || entries_.empty() || index_ != Count() - 1 ||
        entries_.back().serial != runEntry_ || entries_.back().kind != kind)
        return false;
    UndoEntry& entry = entries_.back();
    const bool sameObjects =
        std::equal(entry.before.begin(), entry.before.end(), after.begin(), after.end(),
                   [](const ObjectSnapshot& a, const ObjectSnapshot& b) { return a.id == b.id; });
    if (!sameObjects)
        return false;
    if (SameStates(entry.before, after)) {
        entries_.pop_back();
        index_ = Count() - 1;
        runEntry_ = 0;
    } else {
        if (entry.kind == ChangeKind::Change && !entry.before.empty() && !after.empty()) {
            const ObjectSnapshot& b = entry.before.front();
            const ObjectSnapshot& a = after.front();
            entry.description =
                DescribeChange(page, b.signature, b.Record(), a.signature, a.Record());
        }
        entry.after = std::move(after);
    }
    Changed();
    return true;
}

void UndoHistory::AddUndoEntry(UndoEntry entry) {
    entry.serial = nextSerial_++;
    // Drops what could be redone. With ten entries and index_ 6, entries 7 to 9 go and the new one
    // becomes entry 7; with index_ -1 all go.
    entries_.erase(entries_.begin() + (index_ + 1), entries_.end());
    entries_.push_back(std::move(entry));
    while (Count() > kMaxEntries)
        entries_.erase(entries_.begin());
    index_ = Count() - 1;
    Changed();
}

void UndoHistory::PerformUndo() {
    if (!CanUndo())
        return;
    // A copy of the states applied: applying them may change the entries.
    const UndoEntry& entry = entries_[static_cast<std::size_t>(index_)];
    const ChangeKind kind = entry.kind;
    const std::vector<ObjectSnapshot> states = entry.before;
    --index_;
    Changed();
    if (kind == ChangeKind::Delete) {
        selection_.ClearSelection();
        Recreate(states);
    } else if (kind == ChangeKind::Paste) {
        selection_.ClearSelection();
        DeleteAgain(states);
    } else {
        Restore(states);
    }
    if (applied)
        applied();
}

void UndoHistory::PerformRedo() {
    if (!CanRedo())
        return;
    ++index_;
    const UndoEntry& entry = entries_[static_cast<std::size_t>(index_)];
    const ChangeKind kind = entry.kind;
    const bool whole = kind == ChangeKind::Delete || kind == ChangeKind::Paste;
    const std::vector<ObjectSnapshot> states = whole ? entry.before : entry.after;
    Changed();
    if (kind == ChangeKind::Delete) {
        selection_.ClearSelection();
        DeleteAgain(states);
    } else if (kind == ChangeKind::Paste) {
        selection_.ClearSelection();
        Recreate(states);
    } else {
        Restore(states);
    }
    if (applied)
        applied();
}

AnsiString UndoHistory::UndoCaption() const {
    if (!CanUndo())
        return {};
    return AnsiString(kUndoWord) + " " + Entry(index_).CaptionWords();
}

AnsiString UndoHistory::RedoCaption() const {
    if (!CanRedo())
        return {};
    return AnsiString(kRedoWord) + " " + Entry(index_ + 1).CaptionWords();
}

void UndoHistory::Clear() {
    entries_.clear();
    // nextSerial_ is not reset, so a serial remembered by a run cannot match an entry added later.
    index_ = -1;
    pending_.reset();
    Changed();
}

void UndoHistory::Restore(const std::vector<ObjectSnapshot>& states) {
    const auto objects = ObjectsById(doc_);
    for (const ObjectSnapshot& state : states) {
        const auto found = objects.find(state.id);
        if (found == objects.end())
            continue; // the object is gone
        try {
            RestoreObject(doc_, *found->second, state);
        } catch (const std::exception&) {
            // A record this document cannot take back leaves that object as it is.
        }
    }
    // Once, after all objects have their final geometry.
    selection_.SyncFrames();
}

void UndoHistory::Recreate(const std::vector<ObjectSnapshot>& states) {
    std::vector<const ObjectSnapshot*> byPlace;
    byPlace.reserve(states.size());
    for (const ObjectSnapshot& state : states)
        byPlace.push_back(&state);
    // Inserting from the back forward gives every object its old place.
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const ObjectSnapshot* a, const ObjectSnapshot* b) {
                         return a->stackIndex < b->stackIndex;
                     });
    std::unordered_map<LayoutObject::Id, LayoutObject*> made;
    {
        LayoutDocument::OrderBatch order(doc_);
        for (const ObjectSnapshot* state : byPlace) {
            try {
                std::unique_ptr<LayoutObject> object = ReadLayoutObject(doc_, state->Record());
                if (!object)
                    continue;
                LayoutObject& added = doc_.Add(std::move(object), state->stackIndex);
                RestoreObject(doc_, added, *state);
                made.emplace(state->id, &added);
            } catch (const std::exception&) {
                // A record that no longer reads leaves that object out.
            }
        }
    }
    std::vector<LayoutObject*> selected;
    for (const ObjectSnapshot& state : states) {
        const auto found = made.find(state.id);
        if (found != made.end())
            selected.push_back(found->second);
    }
    std::unordered_map<LayoutObject::Id, LayoutObject::Id> renamed;
    for (const auto& [from, object] : made)
        renamed.emplace(from, object->ObjectId());
    Renamed(renamed);
    selection_.SelectObjects(selected);
}

void UndoHistory::DeleteAgain(const std::vector<ObjectSnapshot>& states) {
    const auto objects = ObjectsById(doc_);
    for (const ObjectSnapshot& state : states) {
        const auto found = objects.find(state.id);
        // An object already gone is passed over.
        if (found != objects.end())
            doc_.Delete(found->second);
    }
}

void UndoHistory::Renamed(const std::unordered_map<LayoutObject::Id, LayoutObject::Id>& ids) {
    for (UndoEntry& entry : entries_) {
        // Both sides are renamed, since undo looks objects up through before and redo through
        // after.
        for (auto* states : {&entry.before, &entry.after}) {
            for (ObjectSnapshot& state : *states) {
                const auto found = ids.find(state.id);
                if (found != ids.end())
                    state.id = found->second;
            }
        }
    }
}

void UndoHistory::Changed() {
    if (menusChanged)
        menusChanged();
}

} // namespace lm::editor
