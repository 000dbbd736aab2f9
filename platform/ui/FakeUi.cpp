/*
 * Plays back a script of expected user-interface calls. The Expect methods append to one queue and
 * return the object so that they chain; each answering method takes the front entry through Next
 * and replies from it. A call that doesn't fit throws and leaves the queue as it was, so order
 * matters across all kinds of dialog. Message box, browse, colour and file requests are recorded
 * before matching, so failed calls show up in the lists too.
 */
#include "platform/ui/FakeUi.h"

#include "platform/text/Cp1252.h"

#include <QDialog>
#include <cstdio>

namespace lm::ui {

namespace {

std::string Quoted(const AnsiString& text) {
    return "\"" + AnsiToUtf8(text) + "\"";
}

std::string Hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", value);
    return buffer;
}

std::string Describe(const MessageBoxRequest& request) {
    return "MessageBox(text " + Quoted(request.text) + ", caption " + Quoted(request.caption) +
           ", flags " + Hex(request.flags) + ")";
}

// The numbers follow the order of FakeUi::Kind, which is private, so callers cast it to int. A
// kind added or moved there must be changed here too, or messages name the wrong dialog; the
// default stands for SaveFile, value 6.
const char* KindName(int kind) {
    switch (kind) {
    case 0:
        return "a message box";
    case 1:
        return "a modal dialog";
    case 2:
        return "a folder browser";
    case 3:
        return "a colour dialog";
    case 4:
        return "a font dialog";
    case 5:
        return "an open file dialog";
    default:
        return "a save file dialog";
    }
}

} // namespace

// The optionals are stored as given. MessageBox compares just those that hold a value, so an empty
// text is still compared while nullopt is not.
FakeUi& FakeUi::ExpectMessageBox(std::optional<AnsiString> text, std::optional<AnsiString> caption,
                                 std::optional<unsigned> flags, int answer) {
    Expectation e;
    e.kind = Kind::MessageBox;
    e.text = std::move(text);
    e.caption = std::move(caption);
    e.flags = flags;
    e.answer = answer;
    expected_.push_back(std::move(e));
    return *this;
}

// An empty handler is allowed: ExecModal then answers Rejected.
FakeUi& FakeUi::ExpectModal(std::function<int(QDialog&)> handler) {
    Expectation e;
    e.kind = Kind::Modal;
    e.handler = std::move(handler);
    expected_.push_back(std::move(e));
    return *this;
}

FakeUi& FakeUi::ExpectBrowse(AnsiString answer, bool accepted) {
    Expectation e;
    e.kind = Kind::Browse;
    e.folder = std::move(answer);
    e.accepted = accepted;
    expected_.push_back(std::move(e));
    return *this;
}

FakeUi& FakeUi::ExpectColor(unsigned answer, bool accepted) {
    Expectation e;
    e.kind = Kind::Color;
    e.color = answer;
    e.accepted = accepted;
    expected_.push_back(std::move(e));
    return *this;
}

// The handler's return value decides acceptance, so the accepted field plays no part for this
// kind. An empty handler counts as cancelled.
FakeUi& FakeUi::ExpectFont(std::function<bool(FontChoice&)> handler) {
    Expectation e;
    e.kind = Kind::Font;
    e.fontHandler = std::move(handler);
    expected_.push_back(std::move(e));
    return *this;
}

// The path is stored in folder, the field that browse answers use too.
FakeUi& FakeUi::ExpectOpenFile(AnsiString answer, int filterIndex) {
    Expectation e;
    e.kind = Kind::OpenFile;
    e.folder = std::move(answer);
    e.filterIndex = filterIndex;
    expected_.push_back(std::move(e));
    return *this;
}

FakeUi& FakeUi::ExpectSaveFile(AnsiString answer, int filterIndex) {
    Expectation e;
    e.kind = Kind::SaveFile;
    e.folder = std::move(answer);
    e.filterIndex = filterIndex;
    expected_.push_back(std::move(e));
    return *this;
}

// Takes the front entry if its kind fits the call; otherwise throws with the call's description.
// The entry is moved out and popped before the caller runs its handler, so a handler may open
// further dialogs that consume the entries after it.
FakeUi::Expectation FakeUi::Next(Kind kind, const std::string& call) {
    if (expected_.empty())
        throw UnexpectedUiCall("unexpected " + call + ": nothing more was expected");
    if (expected_.front().kind != kind)
        throw UnexpectedUiCall("unexpected " + call + ": expected " +
                               KindName(static_cast<int>(expected_.front().kind)));
    Expectation e = std::move(expected_.front());
    expected_.pop_front();
    return e;
}

int FakeUi::MessageBox(const MessageBoxRequest& request) {
    shown_.push_back(request);
    const std::string call = Describe(request);
    // The details are compared before Next pops the entry, so a mismatch leaves it pending. With
    // another kind in front, or an empty queue, this block is skipped and Next throws.
    if (!expected_.empty() && expected_.front().kind == Kind::MessageBox) {
        const Expectation& e = expected_.front();
        std::string mismatch;
        // The first difference alone is reported, in the order text, caption, flags: if text and
        // flags are both wrong, the message names the text.
        if (e.text && *e.text != request.text)
            mismatch = "text should be " + Quoted(*e.text);
        else if (e.caption && *e.caption != request.caption)
            mismatch = "caption should be " + Quoted(*e.caption);
        else if (e.flags && *e.flags != request.flags)
            mismatch = "flags should be " + Hex(*e.flags);
        if (!mismatch.empty())
            throw UnexpectedUiCall("mismatched " + call + ": " + mismatch);
    }
    return Next(Kind::MessageBox, call).answer;
}

int FakeUi::ExecModal(QDialog& dialog) {
    const std::string call = std::string("ExecModal(") + dialog.metaObject()->className() + " \"" +
                             dialog.windowTitle().toStdString() + "\")";
    Expectation e = Next(Kind::Modal, call);
    return e.handler ? e.handler(dialog) : QDialog::Rejected;
}

AnsiString FakeUi::BrowseForFolder(const AnsiString& startFolder, bool& accepted) {
    browseStarts_.push_back(startFolder);
    Expectation e = Next(Kind::Browse, "BrowseForFolder(" + Quoted(startFolder) + ")");
    accepted = e.accepted;
    // Cancelling gives back the start folder, as ConsoleUiService does, and ignores the scripted
    // one.
    return e.accepted ? e.folder : startFolder;
}

unsigned FakeUi::ChooseColor(const ColorRequest& request, bool& accepted) {
    colorRequests_.push_back(request);
    Expectation e = Next(Kind::Color, "ChooseColor(" + Hex(request.initial) + ")");
    accepted = e.accepted;
    return e.accepted ? e.color : request.initial;
}

bool FakeUi::ChooseFont(QWidget*, FontChoice& font) {
    Expectation e = Next(Kind::Font, "ChooseFont(" + Quoted(font.name) + ")");
    // The handler edits a copy, so changes made before it returns false don't reach the caller's
    // font.
    FontChoice edited = font;
    if (!e.fontHandler || !e.fontHandler(edited))
        return false;
    font = edited;
    return true;
}

AnsiString FakeUi::ChooseOpenFile(const FileDialogRequest& request, int* filterIndex) {
    fileRequests_.push_back(request);
    Expectation e = Next(Kind::OpenFile, "ChooseOpenFile(" + Quoted(request.title) + ")");
    // On cancel the caller's index keeps its value; a null pointer means the caller doesn't want
    // it.
    if (filterIndex && !e.folder.empty())
        *filterIndex = e.filterIndex;
    return e.folder;
}

AnsiString FakeUi::ChooseSaveFile(const FileDialogRequest& request, int* filterIndex) {
    fileRequests_.push_back(request);
    Expectation e = Next(Kind::SaveFile, "ChooseSaveFile(" + Quoted(request.title) + ")");
    if (filterIndex && !e.folder.empty())
        *filterIndex = e.filterIndex;
    return e.folder;
}

// The class doesn't call this on destruction, so a test must call it after its last step. The
// message counts all leftovers but describes just the first, with its text if it is a message box
// that had one set.
void FakeUi::Verify() const {
    if (expected_.empty())
        return;
    const Expectation& e = expected_.front();
    std::string what = KindName(static_cast<int>(e.kind));
    if (e.kind == Kind::MessageBox && e.text)
        what += " with text " + Quoted(*e.text);
    throw UnexpectedUiCall(std::to_string(expected_.size()) +
                           " expected call(s) not made; the first: " + what);
}

} // namespace lm::ui
