/*
 * Converts between layout text, lists of lines and single record values. Splitting accepts CR, LF
 * and CR LF, while joining writes CR LF after every line, so mixed breaks come out uniform. Inside
 * a value a break is held as LineBreakByte, which keeps the record on one line.
 */
#include "engine/layout/LayoutRecordsText.h"

namespace lm {

AnsiStringList SplitLayoutLines(std::string_view text) {
    AnsiStringList lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only a last line without a break is left over here; text that ends in a break adds no empty
    // line.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

AnsiString JoinLayoutLines(const AnsiStringList& lines) {
    std::size_t total = 0;
    for (const AnsiString& line : lines) {
        total += line.size() + 2;
    }
    AnsiString text;
    text.reserve(total);
    for (const AnsiString& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

AnsiString EncodeLineBreaks(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // Consumes the LF of a pair, so CR LF becomes one byte and not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += LineBreakByte;
        } else if (c == '\n') {
            out += LineBreakByte;
        } else {
            out += c;
        }
    }
    return out;
}

AnsiString DecodeLineBreaks(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == LineBreakByte) {
            // The kind of break is not remembered: a lone LF that was encoded comes back as CR LF.
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

AnsiString SanitizeRecordValue(const AnsiString& text) {
    AnsiString out = EncodeLineBreaks(text);
    for (char& c : out) {
        // A TAB would end the item early and turn the rest into another one, so it becomes a
        // space.
        if (c == '\t') {
            c = ' ';
        }
    }
    return out;
}

} // namespace lm
