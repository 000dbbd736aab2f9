#pragma once
// Strings the way a host hands them to the plug-in: BSTRs from the shared OLE allocator and
// length-prefixed 8-bit texts in the host's code page (Windows-1252).
#include "platform/ole/shared/Bstr.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace lmhost {

// A command line the harness cannot run; main reports it with exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A BSTR owned by the host, made from and read back as UTF-8.
class HostBstr {
public:
    explicit HostBstr(const std::string& utf8 = {});
    ~HostBstr();
    HostBstr(const HostBstr&) = delete;
    HostBstr& operator=(const HostBstr&) = delete;
    BSTR* ref() { return &value_; }
    std::string utf8() const;

private:
    BSTR value_ = nullptr;
};

// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool FitsCodePage(const std::string& utf8);

// The text as a length byte and at most 255 bytes of Windows-1252. Throws UsageError naming
// What when the text is longer or has characters the code page cannot hold.
std::vector<unsigned char> ShortText(const std::string& utf8, const std::string& what);

} // namespace lmhost
