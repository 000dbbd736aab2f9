#pragma once
// Copy, paste and delete of the objects on the card, through the ui service's clipboard.
//
// A copy puts one QMimeData on the clipboard: the copy text as plain text, the same bytes
// under kCopyObjectMimeType, and the picture of the last selected picture object. A paste
// takes the editor's own copy (offset by 2 mm per paste when it comes from this editor),
// else plain text (one fixed text per line), a metafile and a bitmap as new objects. A paste
// either creates all its objects or none; each paste and each deletion is one undo step.
#include "editor/card/Selection.h"
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"

#include <functional>

class QMimeData;

namespace lm {
class ImageStore;
}

namespace lm::editor {

// The history's change kinds used here.
inline constexpr int kUndoDelete = 3;
inline constexpr int kUndoPaste = 6; // the pasted objects, selected when it ends
// Plain text with more lines is not pasted (each line becomes a text object; the card stays
// quick with a few ten thousand).
inline constexpr int kMaxPastedLines = 100'000;

struct EditCommandHooks {
    std::function<void(int kind)> beginUndo;
    std::function<void(int kind)> endUndo;
    // After objects were added or deleted (Save enabled, property page refreshed).
    std::function<void()> changed;
    // After the delete question, answered either way (the property page).
    std::function<void()> updateStatusInfo;
};

// Moves the record's lft and top items by 2 mm times PasteCount ("0.00"); a missing or
// unreadable value is left as it is.
AnsiString OffsetPastedRecord(const AnsiString& record, int pasteCount);
// "ClipImage_" + the first n from 1 whose name with Extension the store does not hold.
AnsiString NextClipImageName(ImageStore& store, const AnsiString& extension);

class EditCommands {
public:
    EditCommands(LayoutDocument& doc, Selection& selection, EditCommandHooks hooks = {});

    // This editor's id on the clipboard: unique among editor instances and processes.
    const AnsiString& InstanceId() const { return instanceId_; }

    // Puts the selected objects on the clipboard; false when nothing is selected.
    bool Copy1Click();
    // Pastes what the clipboard holds; returns the number of objects created.
    int Paste1Click();
    // Pastes the editor's own copy; the number of objects created (0 with a message when
    // the clipboard text is damaged or foreign).
    int PasteObjects();
    // Asks, then deletes the selected objects; true on Yes.
    bool DeleteSelection();

    int PasteCount() const { return pasteCount_; }
    const AnsiString& LastPasteText() const { return lastPasteText_; }

private:
    int PasteText(const AnsiString& text);
    int PastePictures(const QMimeData& data, bool metafile, bool bitmap);
    // Creates the objects of Records at once, all or none; selects them all, or only the last.
    enum class Select { All, Last };
    int CreateObjects(const AnsiStringList& records, Select select = Select::All);
    void PasteFailed(const AnsiString& why);

    LayoutDocument& doc_;
    Selection& selection_;
    EditCommandHooks hooks_;
    AnsiString instanceId_;
    int pasteCount_ = 0;
    AnsiString lastPasteText_;
};

} // namespace lm::editor
