#pragma once
// The --dump-records and --dump-images outputs.
#include "engine/layout/LayoutReadingImages.h"
#include "platform/text/AnsiString.h"

#include <ostream>
#include <string>

namespace lm::tools {

// A record as one line of UTF-8: TAB as "\t", the line-break byte as "\xff", other control
// bytes as "\xNN", a backslash as "\\".
std::string ShowRecord(const AnsiString& record);

void DumpRecords(const AnsiStringList& lines, std::ostream& out);
// One line per embedded picture: its name, TAB, its size in bytes.
void DumpImages(const EmbeddedImageCache& images, std::ostream& out);

} // namespace lm::tools
