// What a user does in the boxes of the property pages, as the offscreen tests do it.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace lm::test {

// Types Text into an edit (or an editable box's edit) over its text and leaves it with Enter.
inline void TypeInto(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    QTest::keyClick(edit, Qt::Key_Return);
}

// Chooses item Index of a box as the user does: the index and the activated signal.
inline void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace lm::test
