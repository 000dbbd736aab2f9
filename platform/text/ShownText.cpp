/*
 * Rewrites text so that control characters appear as visible escapes while line breaks and other
 * characters pass through. The QString overload walks UTF-16 units; the std::string one walks
 * UTF-8 sequences, measuring each with SequenceLength and escaping a byte that starts no valid
 * one. Both share one control test and one escape writer.
 */
#include "platform/text/ShownText.h"

#include <QList>
#include <cstdio>

namespace lm {
namespace {

std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", value & 0xFFu);
    return text;
}

bool IsControl(char32_t c) {
    return (c < 0x20 && c != '\n') || (c >= 0x7F && c < 0xA0);
}

// Length of the valid UTF-8 sequence at Text[I], or 0.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    // A sequence cut off by the end of the text counts as invalid, which also keeps the reads
    // below inside the string.
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    // The bit tests still let through overlong forms such as E0 80 80; the decoder turns those
    // into replacement characters.
    const QString decoded = QString::fromUtf8(text.data() + i, qsizetype(length));
    return decoded.contains(QChar::ReplacementCharacter) ? 0 : length;
}

} // namespace

QString ShownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (IsControl(c.unicode()))
            shown += QString::fromStdString(Hex(c.unicode()));
        else
            shown += c;
    }
    return shown;
}

std::string ShownText(const std::string& utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            shown += Hex(static_cast<unsigned char>(utf8[i]));
            ++i;
            continue;
        }
        // The test needs the code point, not the bytes: C2 9B is U+009B and comes out as one
        // "\x9b".
        const char32_t c = QString::fromUtf8(utf8.data() + i, qsizetype(length)).toUcs4().value(0);
        if (IsControl(c))
            shown += Hex(c);
        else
            shown.append(utf8, i, length);
        i += length;
    }
    return shown;
}

} // namespace lm
