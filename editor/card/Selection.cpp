/*
 * Keeps the selection as an ordered list of frame controls that the card owns, with two lookup
 * maps, by object and by frame, that must change together with the list. InitSelection ties it to
 * one document and card and chains it into the document's hooks, which Detach undoes. Adding an
 * object or clearing the selection goes through Notify, which makes the first frame's object
 * current and calls the listeners, or waits for an open Batch. Deselecting alone tells no
 * listener.
 */
#include "editor/card/Selection.h"

#include "platform/ui/GraphicContainer.h"

#include <algorithm>
#include <unordered_set>

namespace lm::editor {

Selection::~Selection() {
    Detach();
}

void Selection::Detach() {
    if (card_ != nullptr && !frames_.empty()) {
        std::unordered_set<const ui::GraphicControl*> frames(frames_.begin(), frames_.end());
        card_->DeleteIf([&](const ui::GraphicControl& c) { return frames.count(&c) != 0; });
    }
    frames_.clear();
    byObject_.clear();
    byFrame_.clear();
    current_ = nullptr;
    skip_ = nullptr;
    remembered_.clear();
    if (doc_ != nullptr) {
        // Gives back the handlers found by InitSelection; the installed ones capture this object,
        // so the document must still be alive when the destructor comes here.
        doc_->Hooks().objectRemoving = std::move(previousRemoving_);
        doc_->Hooks().zoomChanged = std::move(previousZoomChanged_);
    }
    previousRemoving_ = nullptr;
    previousZoomChanged_ = nullptr;
    doc_ = nullptr;
    card_ = nullptr;
}

void Selection::InitSelection(LayoutDocument& doc, ui::GraphicContainer& card, FrameHandlers hook) {
    // For the same document and card only the handlers change and the selection stays. Hooking in
    // twice would store our own lambda as the previous handler, and it would then call itself
    // without end.
    if (doc_ != &doc || card_ != &card) {
        Detach();
        doc_ = &doc;
        card_ = &card;
        // Objects that leave the document take their frames with them.
        previousRemoving_ = doc.Hooks().objectRemoving;
        doc.Hooks().objectRemoving = [this](LayoutObject& object) {
            ObjectLeaving(object);
            if (previousRemoving_)
                previousRemoving_(object);
        };
        // A new zoom gives every object new bounds; the frames take them before anyone else
        // hears of the zoom.
        previousZoomChanged_ = doc.Hooks().zoomChanged;
        doc.Hooks().zoomChanged = [this] {
            SyncFramesToObjects();
            if (previousZoomChanged_)
                previousZoomChanged_();
        };
    }
    hook_ = std::move(hook);
}

void Selection::ObjectLeaving(LayoutObject& object) {
    if (IsSelected(&object))
        DeselectObject(&object);
    // The frames over the objects in front of it show their numbers one less once it is gone.
    const int number = ObjectNumber(object);
    // Needs the object still in the document's order: when index 2 leaves, the frames over 3 and
    // above repaint, those over 0 and 1 do not.
    for (TExShapeAtt* f : frames_)
        if (ObjectNumber(f->Object()) > number)
            f->Invalidate();
    // The leaving object has already lost its frame above, so the first selected object cannot be
    // the one that leaves.
    if (current_ == &object)
        current_ = Empty() ? nullptr : SelectedObject(0);
    if (skip_ == &object)
        skip_ = nullptr;
}

bool Selection::SelectObject(LayoutObject* object) {
    if (object == nullptr || card_ == nullptr)
        return false;
    // The skip mark works once: this call refuses the object and spends the mark, the next call
    // selects it. Selecting another object leaves the mark in place.
    if (object == skip_) {
        skip_ = nullptr;
        return false;
    }
    if (IsSelected(object) || IsFrame(&object->Control()))
        return false;
    const ui::GraphicControl& c = object->Control();
    auto frame = std::make_unique<TExShapeAtt>(
        *object, [this](const LayoutObject& o) { return ObjectNumber(o); },
        [this] { return doc_ != nullptr ? doc_->OrderStamp() : 0; }, numberBoxes_);
    frame->SetVisible(false);
    frame->SetBounds(c.Left(), c.Top(), c.Width(), c.Height());
    frame->SetTag(static_cast<std::intptr_t>(object->ObjectId()));
    // Read before the frame joins the list, so only a frame added to an empty selection is marked
    // first.
    frame->SetFirstOne(frames_.empty());
    // The wrapper looks up hook_ when the event arrives, so handlers given by a later
    // InitSelection also reach frames that already exist.
    if (hook_.mouseDown)
        frame->OnMouseDown = [this](ui::GraphicControl& f, ui::MouseButton b, ui::ShiftState s,
                                    int x, int y) {
            hook_.mouseDown(static_cast<TExShapeAtt&>(f), b, s, x, y);
        };
    if (hook_.mouseMove)
        frame->OnMouseMove = [this](ui::GraphicControl& f, ui::ShiftState s, int x, int y) {
            hook_.mouseMove(static_cast<TExShapeAtt&>(f), s, x, y);
        };
    if (hook_.mouseUp)
        frame->OnMouseUp = [this](ui::GraphicControl& f, ui::MouseButton b, ui::ShiftState s, int x,
                                  int y) {
            hook_.mouseUp(static_cast<TExShapeAtt&>(f), b, s, x, y);
        };
    TExShapeAtt* raw = card_->Add(std::move(frame));
    raw->SetVisible(true);
    frames_.push_back(raw);
    byObject_.emplace(object, raw);
    byFrame_.emplace(raw, raw);
    // Comes after the list and both maps are filled, because listeners may query the selection.
    Notify();
    return true;
}

// The map entries go first, since the frame is needed to find its object and the card destroys it
// in Delete. Taking A from A, B, C makes B the first frame and repaints it.
void Selection::RemoveFrameAt(std::size_t index) {
    TExShapeAtt* frame = frames_[index];
    byObject_.erase(&frame->Object());
    byFrame_.erase(frame);
    frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(index));
    card_->Delete(frame);
    if (index == 0 && !frames_.empty()) {
        frames_.front()->SetFirstOne(true);
        frames_.front()->Invalidate();
    }
}

void Selection::DeselectObject(LayoutObject* object) {
    const int index = IndexOfSelected(object);
    if (index >= 0)
        RemoveFrameAt(static_cast<std::size_t>(index));
}

// The frame map is the deletion test, so it is cleared only after the card has dropped the frames.
// The current object stays as it was, as notifying changes it only when there are frames.
void Selection::ClearSelection() {
    if (card_ != nullptr && !frames_.empty()) {
        card_->DeleteIf([&](const ui::GraphicControl& c) { return byFrame_.count(&c) != 0; });
    }
    frames_.clear();
    byObject_.clear();
    byFrame_.clear();
    Notify();
}

void Selection::SelectAll() {
    if (doc_ == nullptr)
        return;
    // Holds the notifications back until the loop is over: selecting 50 objects calls each
    // listener once, and adding none calls nobody.
    Batch batch(*this);
    for (const auto& o : *doc_)
        if (o->Control().Enabled())
            SelectObject(o.get());
}

bool Selection::IsSelected(const LayoutObject* object) const {
    return object != nullptr && byObject_.count(object) != 0;
}

bool Selection::IsFrame(const ui::GraphicControl* control) const {
    return control != nullptr && byFrame_.count(control) != 0;
}

int Selection::IndexOfSelected(const LayoutObject* object) const {
    if (!IsSelected(object))
        return -1;
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (&frames_[i]->Object() == object)
            return static_cast<int>(i);
    return -1;
}

TExShapeAtt* Selection::SelectionFrame(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return frames_[static_cast<std::size_t>(index)];
}

LayoutObject* Selection::SelectedObject(int index) const {
    TExShapeAtt* frame = SelectionFrame(index);
    return frame != nullptr ? &frame->Object() : nullptr;
}

TExShapeAtt* Selection::FrameOfObject(const LayoutObject* object) const {
    const auto it = byObject_.find(object);
    return it == byObject_.end() ? nullptr : it->second;
}

std::vector<LayoutObject*> Selection::SelectedObjects() const {
    std::vector<LayoutObject*> out;
    out.reserve(frames_.size());
    for (TExShapeAtt* f : frames_)
        out.push_back(&f->Object());
    return out;
}

int Selection::ObjectNumber(const LayoutObject& object) const {
    // The document keeps the stacking order of the objects; frames are not in it.
    return doc_ != nullptr ? doc_->IndexOf(&object) : 0;
}

void Selection::RepaintFrames() {
    for (TExShapeAtt* f : frames_)
        f->Invalidate();
}

void Selection::SyncFramesToObjects() {
    for (TExShapeAtt* f : frames_) {
        const ui::GraphicControl& c = f->Object().Control();
        f->SetBounds(c.Left(), c.Top(), c.Width(), c.Height());
    }
}

// Uses doc_ unchecked: frames exist only while a document is attached, and without frames the loop
// does nothing.
void Selection::ApplyFramesToObjects() {
    for (TExShapeAtt* f : frames_)
        doc_->SetControlBounds(f->Object(), f->Left(), f->Top(), f->Width(), f->Height());
}

void Selection::ApplyFramePositions() {
    // A single object also takes its frame's size; with several, each takes only the position and
    // keeps its own width and height.
    const bool one = frames_.size() == 1;
    for (TExShapeAtt* f : frames_) {
        const ui::GraphicControl& c = f->Object().Control();
        doc_->SetControlBounds(f->Object(), f->Left(), f->Top(), one ? f->Width() : c.Width(),
                               one ? f->Height() : c.Height());
    }
}

void Selection::RememberSelection() {
    // An empty selection leaves the ids remembered earlier in place. Ids are kept rather than
    // pointers, so a deleted object leaves nothing dangling.
    if (frames_.empty())
        return;
    remembered_.clear();
    for (TExShapeAtt* f : frames_)
        remembered_.push_back(f->Object().ObjectId());
}

Selection::ListenerId Selection::AddChangeListener(std::function<void()> listener) {
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Selection::RemoveChangeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Selection::NotifyChanged() {
    if (!frames_.empty())
        current_ = &frames_.front()->Object();
    // A listener may add or remove listeners; call a copy.
    const auto listeners = listeners_;
    // A listener removed during this round is therefore still called in it, and one added waits
    // for the next.
    for (const auto& [id, listener] : listeners)
        listener();
}

void Selection::Notify() {
    if (batch_ > 0) {
        held_ = true;
        return;
    }
    NotifyChanged();
}

// With nested batches only the outermost one notifies, and only if something was held. The flag is
// reset first, so that a batch opened by a listener starts afresh.
Selection::Batch::~Batch() {
    if (--s_.batch_ == 0 && s_.held_) {
        s_.held_ = false;
        s_.NotifyChanged();
    }
}

} // namespace lm::editor
