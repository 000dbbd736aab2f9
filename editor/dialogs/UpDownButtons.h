#pragma once
// An up-down control: two arrow buttons beside an edit, without a value of their own. Each
// click or arrow key reports its direction; the owner changes the edit's text.
#include <QAbstractSpinBox>
#include <functional>

namespace lm::editor {

enum class UpDownDirection { Up, Down };

class UpDownButtons : public QAbstractSpinBox {
public:
    explicit UpDownButtons(QWidget* parent = nullptr);
    // OnChangingEx: called once per step with its direction.
    std::function<void(UpDownDirection)> OnChangingEx;
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace lm::editor
