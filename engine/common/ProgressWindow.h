#pragma once
// The progress window: a caption, a text and a bar that callers advance step by step.
#include "platform/text/AnsiString.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace lm {

class TdlgProgress : public QDialog {
public:
    explicit TdlgProgress(QWidget* owner);
    QLabel* lStat;
    QProgressBar* ProgressBar1;
};

// Shows the progress window at position 0 of Max, creating it when needed.
void ShowProgress(const AnsiString& caption, int max);
// Advances one step; a non-empty Text is shown with the count in the caption, an empty one
// shows the count as the text. The bar follows and the window paints (letting pending events
// run) at most every 50 ms and at the last step. Nothing when no window is shown.
void StepProgressText(const AnsiString& text);
void StepProgress();
void HideProgress();
// The window while it is shown, else null.
TdlgProgress* ProgressWindow();

} // namespace lm
