#pragma once
// A form's design size is its minimum, grown to what its layout needs at the current font, so
// that no text is cut off; a form without one opens at the size its layout asks for.
#include <QLayout>
#include <QWidget>

namespace lm::editor {

inline void FitMinimumToLayout(QWidget& form) {
    if (QLayout* layout = form.layout()) {
        // A form without a design size opens at the size of its content.
        const bool designed = form.testAttribute(Qt::WA_Resized);
        layout->activate();
        form.setMinimumSize(form.minimumSize().expandedTo(layout->minimumSize()));
        const QSize start = designed ? form.size() : layout->sizeHint();
        form.resize(start.expandedTo(form.minimumSize()));
    }
}

} // namespace lm::editor
