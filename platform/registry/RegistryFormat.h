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
// lines and lines starting with ";" are ignored.
#include "platform/registry/RegistryData.h"

#include <string>

namespace lm::reg {

// Throws RegistryError (with the line number) on anything it cannot read.
RegistryData ParseRegistryText(const std::string& utf8);
std::string FormatRegistryText(const RegistryData& data);

} // namespace lm::reg
