#pragma once
// Class and interface identifiers and their registry text form.
#include "platform/text/AnsiString.h"

#include <cstdint>

namespace lm::ole {

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2, Data3;
    std::uint8_t Data4[8];
};
using CLSID = GUID;
using IID = GUID;

bool operator==(const GUID& a, const GUID& b);
// Orders identifiers byte by byte, for use as map keys.
bool operator<(const GUID& a, const GUID& b);

// "{0D3C4E5F-1A2B-3C4D-5E6F-708192A3B4C5}", upper-case hex.
AnsiString GuidToString(const GUID& guid);
// Reads exactly that form (either case of hex digits, braces required); false and Out
// unchanged on anything else.
bool StringToGuid(const AnsiString& text, GUID& out);
// A new random (version 4) identifier.
GUID NewGuid();

} // namespace lm::ole
