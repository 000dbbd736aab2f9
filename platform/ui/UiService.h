#pragma once
// The one service through which the system shows message boxes and runs dialogs. Tests install
// a strict fake (FakeUi); headless tools get a console service that never blocks.
#include "platform/text/AnsiString.h"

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

class UiService {
public:
    virtual ~UiService();
    // Shows a message box and returns the identifier (ID_) of the button pressed.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    // Runs a dialog modally and returns its result (QDialog::Accepted / Rejected or done()).
    virtual int ExecModal(QDialog& dialog) = 0;
    // Lets the user choose a folder; returns it with accepted true, or accepted false on cancel.
    virtual AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) = 0;
};

// The installed service; by default the Qt service when a GUI platform is usable and
// interactive, else the console service ($LM_UI=console forces it, $LM_UI=qt forces Qt).
UiService& Ui();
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
