#pragma once
// The registry file's text. UTF-8, one section per key:
//
//   LUMORA REGISTRY 1
//   [HKEY_CURRENT_USER\Software\Kolmark\vEzaPlugin]
//   @="default value"
//   "Settings"="Size=Small;PenColor=FF0000;"
//   "Count"=dword:0000002a
//
// In quoted names and values "\\", "\"", "\t", "\n", "\r" and "\xHH" (a byte of the 1252
// text) are escapes; in key paths "%HH" stands for a byte that a line cannot hold. Blank
// lines and lines starting with ";" are ignored. A section creates its key's missing parents,
// so a key without values that has subkeys is not written as a section of its own.
#include "platform/registry/RegistryData.h"

#include <string>

namespace lm::reg {

// Throws RegistryError (with the line number) on anything it cannot read or a text beyond
// the limits of RegistryData.h. Time and memory grow linearly with the text's size.
RegistryData ParseRegistryText(const std::string& utf8);
// Throws RegistryError when the text would be larger than kMaxRegistryFileSize.
std::string FormatRegistryText(const RegistryData& data);
// "<What> larger than N bytes", N being kMaxRegistryFileSize.
std::string SizeLimitMessage(const std::string& what);

} // namespace lm::reg
