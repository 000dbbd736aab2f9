/*
 * Converts between the harness's UTF-8 and the two string forms the plug-in takes, refusing text
 * that would not survive the trip to the code page.
 */
#include "tools/lmhost/HostStrings.h"

#include "platform/text/Cp1252.h"
#include "platform/text/ShownText.h"

#include <QString>
#include <algorithm>

namespace lmhost {

HostBstr::HostBstr(const std::string& utf8) {
    // The length is passed explicitly and counts UTF-16 units, so a character outside the basic
    // plane counts as two.
    const std::u16string wide = QString::fromStdString(utf8).toStdU16String();
    value_ = SysAllocStringLen(wide.data(), static_cast<std::uint32_t>(wide.size()));
}

HostBstr::~HostBstr() {
    SysFreeString(value_);
}

std::string HostBstr::utf8() const {
    const std::u16string wide = lm::ole::BstrToU16(value_);
    return QString::fromStdU16String(wide).toStdString();
}

// Converts there and back: a character without a Windows-1252 byte does not return as itself, so
// the texts differ.
bool FitsCodePage(const std::string& utf8) {
    return lm::AnsiToUtf8(lm::Utf8ToAnsi(utf8)) == utf8;
}

std::vector<unsigned char> ShortText(const std::string& utf8, const std::string& what) {
    if (!FitsCodePage(utf8))
        throw UsageError(what + " \"" + lm::ShownText(utf8) +
                         "\" has characters the host's code page (Windows-1252) cannot hold");
    const lm::AnsiString ansi = lm::Utf8ToAnsi(utf8);
    // The length must fit the single leading byte. "jpg" becomes the four bytes 3, 'j', 'p', 'g',
    // with no terminating zero.
    if (ansi.size() > 255)
        throw UsageError(what + " holds at most 255 characters");
    std::vector<unsigned char> out(1 + ansi.size());
    out[0] = static_cast<unsigned char>(ansi.size());
    std::copy(ansi.begin(), ansi.end(), out.begin() + 1);
    return out;
}

} // namespace lmhost
