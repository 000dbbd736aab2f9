#pragma once
// OLE wide strings: UTF-16, a 32-bit byte-length prefix in front of the characters, a
// terminating 0. One allocator (this shared library) serves host, plug-in and runtime.
#include <cstdint>
#include <string>

#define LM_OLE_API __attribute__((visibility("default")))

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

extern "C" {
// A new string of Length characters copied from Text (or zero-filled when Text is null).
LM_OLE_API BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
// A new string from a 0-terminated text; null for a null text.
LM_OLE_API BSTR SysAllocString(const OLECHAR* text);
// Frees a string made by this allocator; null is ignored.
LM_OLE_API void SysFreeString(BSTR text);
// Characters in the string; 0 for null.
LM_OLE_API std::uint32_t SysStringLen(BSTR text);
}

namespace lm::ole {

// Reads a BSTR (null is empty).
inline std::u16string BstrToU16(BSTR text) {
    return text ? std::u16string(text, SysStringLen(text)) : std::u16string();
}

// A newly allocated BSTR holding Text.
inline BSTR U16ToBstr(const std::u16string& text) {
    return SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

} // namespace lm::ole
