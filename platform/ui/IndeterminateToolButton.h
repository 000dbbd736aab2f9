#pragma once
// A check tool button with the third, "indeterminate" look of the original tool bars: set
// while the selected objects differ in the value the button stands for. The flag changes
// only the drawing; the checked state and the click stay those of QToolButton.
#include <QToolButton>

namespace lm::ui {

class IndeterminateToolButton : public QToolButton {
public:
    explicit IndeterminateToolButton(QWidget* parent = nullptr);
    bool Indeterminate() const { return indeterminate_; }
    void SetIndeterminate(bool indeterminate);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool indeterminate_ = false;
};

} // namespace lm::ui
