#pragma once
// A rich edit of one record item on a property page, stored as soon as it changes: Enter does
// nothing, Tab moves to the next control, and pasted or dropped text is inserted as plain text
// without its TABs and line breaks (which a record item cannot hold).
#include <QTextEdit>

namespace lm::editor {

class ItemTextEdit : public QTextEdit {
public:
    explicit ItemTextEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace lm::editor
