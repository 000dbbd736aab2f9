#pragma once
// The data tables a layout dialog offers: the names of a folder's table files.
#include "platform/text/AnsiString.h"

class QComboBox;

namespace lm::editor {

// The names of Folder's files that match Mask (";"-separated masks), sorted under the
// locale's comparison, each without its extension: Kunder.tab gives Kunder, Kund.2024.tab
// gives Kund.2024 (cut at the last ".").
AnsiStringList ListTableFiles(const AnsiString& folder, const AnsiString& mask);
// The same into Target, whose items are replaced.
void ListTableFiles(const AnsiString& folder, const AnsiString& mask, QComboBox* target);

// The item a table combo starts with: Table as its text when not empty, else item 0 when
// it holds fewer than three items, else item 1.
void SelectStartTable(QComboBox* combo, const AnsiString& table);

} // namespace lm::editor
