#pragma once
// The one service through which the system shows message boxes and runs dialogs. Tests install
// a strict fake (FakeUi); headless tools get a console service that never blocks.
#include "platform/text/AnsiString.h"

#include <QMimeData>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace lm::ui {

// A dialog with this dynamic property set to true closes itself without user input; a
// headless service may run it.
inline constexpr const char* kSelfClosingProperty = "lmSelfClosing";

struct MessageBoxRequest {
    QWidget* owner = nullptr;              // the form that owns the box, or none
    bool ownerIsApplicationWindow = false; // owned by the application's hidden main window
    AnsiString text;
    AnsiString caption;
    unsigned flags = 0; // MB_ values
};

// A colour as the system keeps it: 0x00BBGGRR.
struct ColorRequest {
    QWidget* owner = nullptr;
    unsigned initial = 0;
    // The dialog's custom colours as "ColorA=BBGGRR" ... "ColorP=..." lines (hex of the colour
    // value, blue first); the letter gives the slot.
    std::vector<AnsiString> customColors;
    bool fullOpen = false; // the custom-colour panel starts open
};

struct FontChoice {
    AnsiString name;
    int size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned color = 0; // 0x00BBGGRR
};

// An open or save file dialog. filter is the original platform's form:
// "Description|*.ext;*.ext2|Other|*.x" (1-based filterIndex picks the initial entry).
struct FileDialogRequest {
    QWidget* owner = nullptr;
    AnsiString title;
    AnsiString filter;
    int filterIndex = 1;
    AnsiString initialDir;
    AnsiString fileName;
    AnsiString defaultExt;       // without the dot; added to a typed name without extension
    bool overwritePrompt = true; // save dialogs only
};

class UiService {
public:
    virtual ~UiService();
    // Shows a message box and returns the identifier (ID_) of the button pressed.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    // Runs a dialog modally and returns its result (QDialog::Accepted / Rejected or done()).
    virtual int ExecModal(QDialog& dialog) = 0;
    // Lets the user choose a folder; returns it with accepted true, or accepted false on cancel.
    virtual AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) = 0;
    // The colour dialog; returns the chosen colour with accepted true, or the initial colour
    // with accepted false on cancel. The default implementation cancels.
    virtual unsigned ChooseColor(const ColorRequest& request, bool& accepted);
    // The font dialog; changes font only when the user accepts. The default cancels.
    virtual bool ChooseFont(QWidget* owner, FontChoice& font);
    // File dialogs; return the chosen path (native, 1252) or empty on cancel. The chosen
    // filter's 1-based index is written back into filterIndex when given.
    virtual AnsiString ChooseOpenFile(const FileDialogRequest& request, int* filterIndex = nullptr);
    virtual AnsiString ChooseSaveFile(const FileDialogRequest& request, int* filterIndex = nullptr);
    // The clipboard: replaces its whole content, and reads it (nullptr when empty). The
    // default keeps a process-local clipboard.
    virtual void SetClipboard(std::unique_ptr<QMimeData> data);
    virtual const QMimeData* Clipboard();
    // Runs Listener after every change of the clipboard's content (by this process or, for
    // the system clipboard, by any other) for as long as the returned watch is kept.
    using ClipboardWatch = std::shared_ptr<std::function<void()>>;
    virtual ClipboardWatch WatchClipboard(std::function<void()> listener);

protected:
    // Runs the listeners whose watches are still kept.
    void NotifyClipboardChanged();

private:
    std::unique_ptr<QMimeData> localClipboard_;
    std::vector<std::weak_ptr<std::function<void()>>> clipboardListeners_;
};

// The installed service; by default the Qt service when a window can be answered, else the
// console service.
UiService& Ui();
// Whether a window can be answered: never with $LM_UI=console; always with $LM_UI=script (the
// program works its windows itself, as tests do, offscreen too); else ($LM_UI unset or qt) when
// a person can see it: a GUI platform other than offscreen / minimal, or a display to start
// one on.
bool HasInteractiveDisplay();
// Installs a service (not owned); nullptr restores the default.
void SetUi(UiService* service);

// Installs a service for the life of the object and restores the previous one afterwards.
class ScopedUi {
public:
    explicit ScopedUi(UiService& service);
    ~ScopedUi();
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    UiService* previous_;
};

} // namespace lm::ui
