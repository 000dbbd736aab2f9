#pragma once
// A read-only view of an .ini file (sections of "key=value" lines), as the host program keeps
// its settings. Values are 1252 text; a missing file reads as empty. Nothing is ever written.
#include "platform/text/AnsiString.h"

#include <QSettings>
#include <filesystem>
#include <memory>

namespace lm::ini {

class IniFile {
public:
    explicit IniFile(const std::filesystem::path& fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    bool ValueExists(const AnsiString& section, const AnsiString& key) const;
    // The value as it stands in the file (a value holding commas stays one text), or Default.
    AnsiString ReadString(const AnsiString& section, const AnsiString& key,
                          const AnsiString& def) const;
    // A whole-number value (decimal, or hexadecimal with "$" or "0x"); Default when the
    // value is missing or not a number.
    int ReadInteger(const AnsiString& section, const AnsiString& key, int def) const;
    // ReadInteger(section, key, Default ? 1 : 0) != 0.
    bool ReadBool(const AnsiString& section, const AnsiString& key, bool def) const;

private:
    QString KeyPath(const AnsiString& section, const AnsiString& key) const;
    std::unique_ptr<QSettings> settings_;
};

// The host program's .ini file: its executable's name with the extension ".ini", in the
// host program's folder (sys::HostDir), or $LM_HOST_INI when set.
std::filesystem::path HostIniFileName();

} // namespace lm::ini
