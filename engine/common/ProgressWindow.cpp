#include "engine/common/ProgressWindow.h"

#include "engine/common/DesktopCentre.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Application.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace lm {
namespace {

// The window's texts follow every step; the bar and the painting at most every kPaintMs and
// at the last step, so that a long run of records is not held up by painting.
constexpr qint64 kPaintMs = 50;

struct ProgressState {
    TdlgProgress* window = nullptr;
    int position = 0;
    AnsiString caption;
    QElapsedTimer sincePaint;
};

ProgressState& State() {
    static ProgressState state;
    return state;
}

} // namespace

TdlgProgress::TdlgProgress(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName("dlgProgress");
    setModal(false);
    lStat = new QLabel(this);
    lStat->setObjectName("lStat");
    lStat->setGeometry(8, 8, 375, 16);
    lStat->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 24, 375, 16);
    ProgressBar1->setTextVisible(false);
    setFixedWidth(392);
}

void ShowProgress(const AnsiString& caption, int max) {
    if (!ui::EnsureApplication())
        return;
    ProgressState& state = State();
    const bool created = !state.window;
    if (created)
        state.window = new TdlgProgress(nullptr);
    state.position = 0;
    state.caption = caption;
    TdlgProgress& window = *state.window;
    window.setFixedHeight(84);
    // Centred at the size it shows with; once shown it stays where it is.
    if (created)
        CentreOnDesktop(window);
    window.setWindowTitle(AnsiToQString(caption));
    window.ProgressBar1->setRange(0, std::max(0, max));
    window.ProgressBar1->setValue(0);
    window.show();
    window.repaint();
    state.sincePaint.start();
}

void StepProgressText(const AnsiString& text) {
    ProgressState& state = State();
    if (!state.window)
        return;
    TdlgProgress& window = *state.window;
    ++state.position;
    const int max = window.ProgressBar1->maximum();
    const AnsiString count = IntToStr(state.position) + "/" + IntToStr(max);
    if (!text.empty()) {
        window.setWindowTitle(AnsiToQString(state.caption + " (" + count + ")"));
        window.lStat->setText(AnsiToQString(text));
    } else {
        window.lStat->setText(AnsiToQString(count));
    }
    if (state.position != max && state.sincePaint.isValid() &&
        state.sincePaint.elapsed() < kPaintMs)
        return;
    state.sincePaint.start();
    // The bar stays full past the maximum while the count goes on.
    window.ProgressBar1->setValue(std::min(state.position, max));
    // Painted first: the events that follow then find nothing of it left to paint.
    window.repaint();
    ui::ProcessMessages();
}

void StepProgress() {
    StepProgressText(AnsiString());
}

void HideProgress() {
    ProgressState& state = State();
    delete state.window;
    state.window = nullptr;
}

TdlgProgress* ProgressWindow() {
    return State().window;
}

} // namespace lm
