/*
 * Lists a folder's table files as sorted names, puts them into a combo box and picks the item it
 * starts with.
 */
#include "editor/dialogs/TableFileList.h"

#include "engine/common/FileUtils.h"
#include "engine/common/Paths.h"
#include "platform/text/Collation.h"
#include "platform/text/Cp1252.h"

#include <QComboBox>
#include <algorithm>

namespace lm::editor {

AnsiStringList ListTableFiles(const AnsiString& folder, const AnsiString& mask) {
    // The result arrives in the shared file list, so it is copied out before another listing can
    // replace it.
    ListFileNames(folder, mask);
    AnsiStringList names;
    for (const AnsiString& file : SharedFileList())
        names.push_back(StripExtension(file));
    std::stable_sort(names.begin(), names.end(), [](const AnsiString& a, const AnsiString& b) {
        return CompareTextLocale(a, b) < 0;
    });
    return names;
}

void ListTableFiles(const AnsiString& folder, const AnsiString& mask, QComboBox* target) {
    target->clear();
    for (const AnsiString& name : ListTableFiles(folder, mask))
        target->addItem(AnsiToQString(name));
}

void SelectStartTable(QComboBox* combo, const AnsiString& table) {
    if (!table.empty()) {
        const int index = combo->findText(AnsiToQString(table), Qt::MatchFixedString);
        // MatchFixedString ignores case, so the text is compared again: "kunder" does not select
        // "Kunder".
        if (index >= 0 && combo->itemText(index) == AnsiToQString(table))
            combo->setCurrentIndex(index);
        else
            combo->setCurrentIndex(-1);
        // Comes after the index change, which sets the edit text itself; a name without an item
        // still shows this way.
        if (combo->isEditable())
            combo->setEditText(AnsiToQString(table));
        return;
    }
    if (combo->count() == 0)
        return;
    combo->setCurrentIndex(combo->count() < 3 ? 0 : 1);
}

} // namespace lm::editor
