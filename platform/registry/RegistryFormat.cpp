/*
 * Turns registry text into a RegistryData and back. Parsing checks the whole text for size and
 * encoding, then goes line by line: each line is converted to 1252 bytes and read by its own
 * LineParser, a section line selects the current key and the value lines after it are stored
 * there. Formatting walks the tree with ForEachKey, builds the text in 1252 bytes and converts it
 * to UTF-8 at the end. The escapes written by Quote and EscapeKeyPath are the ones that Quoted and
 * KeyPath undo, so each pair has to change together.
 */
#include "platform/registry/RegistryFormat.h"

#include "platform/text/Cp1252.h"
#include "platform/text/HexDigits.h"

#include <cstdio>

namespace lm::reg {
namespace {

constexpr const char* kSignature = "LUMORA REGISTRY 1";

// The five byte values to which code page 1252 assigns no character; they are written as hex
// digits instead of relying on the conversion to UTF-8.
bool IsUndefined1252(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

bool NeedsHexEscape(unsigned char b) {
    return b < 0x20 || b == 0x7F || IsUndefined1252(b);
}

AnsiString Hex2(unsigned char b) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", b);
    return buf;
}

// Accepts only the shortest encoding of real code points. C3 A9 starts with cp 3 and gives 3 << 6
// | 0x29 = 0xE9, which passes; C0 80 gives 0, below the two-byte minimum of 0x80, and is refused.
bool IsValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + extra, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // length. The test below also refuses surrogates and values beyond Unicode's range.
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            return false;
        i += extra + 1;
    }
    return true;
}

// Backslash and quote must be escaped, or Quoted would end the string early or take the next
// character as an escape. Line breaks must be too, since the parser splits the text into lines
// first.
AnsiString Quote(const AnsiString& text) {
    AnsiString out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (NeedsHexEscape(b))
                out += "\\x" + Hex2(b);
            else
                out += c;
        }
    }
    return out + '"';
}

AnsiString EscapeKeyPath(const AnsiString& path) {
    AnsiString out;
    for (char c : path) {
        const auto b = static_cast<unsigned char>(c);
        // "]" would end the path in KeyPath and "%" would start an escape there, so "a]b" becomes
        // "a%5Db". The backslash stays as it is because it separates the parts.
        if (NeedsHexEscape(b) || c == '%' || c == '[' || c == ']')
            out += '%' + Hex2(b);
        else
            out += c;
    }
    return out;
}

// A cursor over one line. pos_ does not pass the end of the line, and each reading method leaves
// it just after what it consumed. The line is held by reference, so it must outlive the parser.
class LineParser {
public:
    LineParser(const AnsiString& line, int number) : line_(line), number_(number) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw RegistryError("corrupt registry file, line " + std::to_string(number_) + ": " + what);
    }
    bool AtEnd() const { return pos_ >= line_.size(); }
    // The '\0' at the end matches none of the characters the callers expect, so Expect fails there
    // instead of moving past the end.
    char Peek() const { return AtEnd() ? '\0' : line_[pos_]; }
    void Expect(char c) {
        if (Peek() != c)
            Fail("unexpected character");
        ++pos_;
    }
    bool Take(const AnsiString& word) {
        if (line_.compare(pos_, word.size(), word) != 0)
            return false;
        pos_ += word.size();
        return true;
    }

    AnsiString Quoted() {
        Expect('"');
        AnsiString out;
        for (;;) {
            if (AtEnd())
                Fail("unterminated string");
            const char c = line_[pos_++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd())
                Fail("unterminated escape");
            switch (const char e = line_[pos_++]) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x':
                out += static_cast<char>(Hex2Digits());
                break;
            default:
                (void)e;
                Fail("unknown escape");
            }
        }
    }

    std::uint32_t HexNumber() {
        std::uint32_t value = 0;
        int digits = 0;
        while (!AtEnd() && HexDigitValue(Peek()) >= 0) {
            // Eight hex digits fill the 32 bits exactly; a ninth would push the top digit out
            // unnoticed. Fewer are accepted, so "2a" and "0000002a" both give 42.
            if (++digits > 8)
                Fail("dword too long");
            value = value << 4 | static_cast<std::uint32_t>(HexDigitValue(line_[pos_++]));
        }
        if (digits == 0)
            Fail("dword without digits");
        return value;
    }

    // Takes exactly two digits, so a digit after them is ordinary text: "5B7" yields 5 * 16 + 11 =
    // 91, which is "[", and leaves the 7.
    unsigned char Hex2Digits() {
        if (pos_ + 2 > line_.size() || HexDigitValue(line_[pos_]) < 0 ||
            HexDigitValue(line_[pos_ + 1]) < 0)
            Fail("bad hex escape");
        const int v = HexDigitValue(line_[pos_]) * 16 + HexDigitValue(line_[pos_ + 1]);
        pos_ += 2;
        return static_cast<unsigned char>(v);
    }

    // Stops at "]" without consuming it; the caller's Expect then reports a missing bracket.
    AnsiString KeyPath() {
        AnsiString out;
        while (!AtEnd() && Peek() != ']') {
            const char c = line_[pos_++];
            out += c == '%' ? static_cast<char>(Hex2Digits()) : c;
        }
        return out;
    }

private:
    const AnsiString& line_;
    int number_;
    std::size_t pos_ = 0;
};

// The name must match in exact case, unlike the key names below it. Root is left unset when false
// is returned.
bool ParseRoot(const AnsiString& name, Root& root) {
    for (Root r : {Root::CurrentUser, Root::ClassesRoot, Root::LocalMachine}) {
        if (name == RootName(r)) {
            root = r;
            return true;
        }
    }
    return false;
}

} // namespace

RegistryData ParseRegistryText(const std::string& utf8) {
    if (utf8.size() > kMaxRegistryFileSize)
        throw RegistryError(SizeLimitMessage("registry file"));
    if (!IsValidUtf8(utf8))
        throw RegistryError("corrupt registry file: not UTF-8 text");
    RegistryData data;
    // Points into data and stays valid while more keys are created, since the nodes do not move.
    RegKeyData* current = nullptr;
    bool signature = false;
    int number = 0;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        std::string raw = utf8.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // Skipped lines are still counted, so error messages give the real line number. They may
        // also stand before the signature.
        if (raw.empty() || raw[0] == ';')
            continue;
        const AnsiString line = Utf8ToAnsi(raw);
        LineParser p(line, number);
        if (!signature) {
            if (line != kSignature)
                p.Fail("not a registry file");
            signature = true;
            continue;
        }
        if (line[0] == '[') {
            p.Expect('[');
            const AnsiString full = p.KeyPath();
            p.Expect(']');
            if (!p.AtEnd())
                p.Fail("text after a key");
            const std::size_t cut = full.find('\\');
            Root root;
            if (!ParseRoot(full.substr(0, cut), root))
                p.Fail("unknown root key");
            // Without the npos case, cut + 1 would wrap to 0 and a bare root section would take
            // the root's name as a subkey path.
            const AnsiString path = cut == AnsiString::npos ? AnsiString() : full.substr(cut + 1);
            try {
                current = &data.CreateKey(root, path);
            } catch (const RegistryError& e) {
                // The limit and name checks know nothing of lines, so their message is thrown
                // again with the line number added.
                p.Fail(e.what());
            }
            continue;
        }
        if (!current)
            p.Fail("value outside a key");
        RegValue value;
        // An unquoted @ leaves value.name empty, which is the default value's name.
        if (p.Peek() == '@')
            p.Expect('@');
        else
            value.name = p.Quoted();
        p.Expect('=');
        if (p.Peek() == '"') {
            value.type = ValueType::String;
            value.text = p.Quoted();
        } else if (p.Take("dword:")) {
            value.type = ValueType::Dword;
            value.dword = p.HexNumber();
        } else {
            p.Fail("unknown value type");
        }
        if (!p.AtEnd())
            p.Fail("text after a value");
        try {
            current->Set(std::move(value));
        } catch (const RegistryError& e) {
            p.Fail(e.what());
        }
    }
    return data;
}

std::string SizeLimitMessage(const std::string& what) {
    return what + " larger than " + std::to_string(kMaxRegistryFileSize) + " bytes";
}

std::string FormatRegistryText(const RegistryData& data) {
    AnsiString out = kSignature;
    out += '\n';
    data.ForEachKey([&](Root root, const AnsiString& path, const RegKeyData& key) {
        // A key with neither values nor subkeys still gets a section, as nothing else in the text
        // would bring it back.
        if (key.values().empty() && !key.children().empty())
            return; // made again by its subkeys' sections
        out += '\n';
        out += '[';
        out += RootName(root);
        if (!path.empty())
            out += '\\' + EscapeKeyPath(path);
        out += "]\n";
        for (const RegValue& v : key.values()) {
            out += v.name.empty() ? AnsiString("@") : Quote(v.name);
            out += '=';
            if (v.type == ValueType::Dword) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", v.dword);
                out += buf;
            } else {
                out += Quote(v.text);
            }
            out += '\n';
        }
    });
    std::string text = AnsiToUtf8(out);
    // Measured after the conversion, because characters outside ASCII take more bytes in UTF-8 and
    // the limit applies to the file's text.
    if (text.size() > kMaxRegistryFileSize)
        throw RegistryError(SizeLimitMessage("registry text"));
    return text;
}

} // namespace lm::reg
