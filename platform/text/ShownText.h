#pragma once
// Outside text made safe to print on a terminal.
#include <QString>
#include <string>

namespace lm {

// Text with every control character (C0, DEL, C1) except the line break written as "\xNN",
// so that bytes read from files or command lines cannot drive the terminal.
QString ShownText(const QString& text);
// The same for UTF-8 text; bytes that are not UTF-8 are shown as "\xNN" too.
std::string ShownText(const std::string& utf8);

} // namespace lm
