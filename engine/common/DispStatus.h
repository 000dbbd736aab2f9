#pragma once
// The status window: one modeless message shown while long work runs.
#include "platform/text/AnsiString.h"

#include <QDialog>

class QLabel;
class QFrame;

namespace lm {

class TdlgDispStatus : public QDialog {
public:
    explicit TdlgDispStatus(QWidget* owner);
    QFrame* Panel1;
    QLabel* lStat;
};

// Shows Text in the status window, creating the window when none is shown.
void ShowDispStatus(const AnsiString& text, bool stayOnTop);
// Closes the status window; nothing when none is shown.
void HideDispStatus();
// The window while it is shown, else null.
TdlgDispStatus* DispStatusWindow();

} // namespace lm
