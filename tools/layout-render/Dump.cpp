/*
 * Prints records and picture names as one readable line each, both through ShowRecord. Escaping
 * works on the single bytes, and only the finished text is converted to UTF-8.
 */
#include "Dump.h"

#include "platform/text/Cp1252.h"

#include <cstdio>

namespace lm::tools {

std::string ShowRecord(const AnsiString& record) {
    AnsiString shown;
    for (char c : record) {
        auto byte = static_cast<unsigned char>(c);
        // A doubled backslash keeps a record's own backslash and t apart from an escaped TAB; byte
        // 0x0A comes out as \x0a.
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F || byte == 0xFF || byte == 0xFE) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return AnsiToUtf8(shown);
}

void DumpRecords(const AnsiStringList& lines, std::ostream& out) {
    for (const AnsiString& line : lines) {
        out << ShowRecord(line) << '\n';
    }
}

void DumpImages(const EmbeddedImageCache& images, std::ostream& out) {
    for (const EmbeddedImageCache::Entry& entry : images.Index()) {
        out << ShowRecord(entry.name) << '\t' << entry.length << '\n';
    }
}

} // namespace lm::tools
