#pragma once
// A form's design size is its minimum, grown to what its layout needs at the current font, so
// that no text is cut off.
#include <QLayout>
#include <QWidget>

namespace lm::editor {

inline void FitMinimumToLayout(QWidget& form) {
    if (QLayout* layout = form.layout()) {
        layout->activate();
        form.setMinimumSize(form.minimumSize().expandedTo(layout->minimumSize()));
        form.resize(form.size().expandedTo(form.minimumSize()));
    }
}

} // namespace lm::editor
