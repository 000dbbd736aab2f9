#pragma once
// A rich edit of one line: no wrapping, no scroll bars, one text line high. Enter and Tab are
// left to the dialog (default button, next control). Pasted line breaks stay in the text, so
// that the dialog can refuse what a record cannot store instead of changing it unseen.
#include <QTextEdit>

namespace lm::editor {

class SingleLineRichEdit : public QTextEdit {
public:
    explicit SingleLineRichEdit(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace lm::editor
