/*
 * Looks up settings through QSettings in INI format and converts them between Qt strings and 8-bit
 * text. The typed readers build on each other: booleans go through integers, and integers through
 * strings. A separate function works out which file belongs to the host program.
 */
#include "platform/ini/IniFile.h"

#include "platform/sys/Folders.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"

#include <QStringList>
#include <cstdlib>
#include <system_error>

namespace lm::ini {

IniFile::IniFile(const std::filesystem::path& fileName)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(fileName.string()),
                                            QSettings::IniFormat)) {}

IniFile::~IniFile() = default;

// QSettings addresses a value as "section/key".
QString IniFile::KeyPath(const AnsiString& section, const AnsiString& key) const {
    return AnsiToQString(section) + QLatin1Char('/') + AnsiToQString(key);
}

bool IniFile::ValueExists(const AnsiString& section, const AnsiString& key) const {
    return settings_->contains(KeyPath(section, key));
}

AnsiString IniFile::ReadString(const AnsiString& section, const AnsiString& key,
                               const AnsiString& def) const {
    const QVariant value = settings_->value(KeyPath(section, key));
    // An invalid variant means the key is absent; a key present with an empty value does not take
    // the default.
    if (!value.isValid())
        return def;
    // QSettings splits an unquoted value at its commas ("0,5" is a list).
    if (value.typeId() == QMetaType::QStringList)
        return QStringToAnsi(value.toStringList().join(QLatin1Char(',')));
    return QStringToAnsi(value.toString());
}

int IniFile::ReadInteger(const AnsiString& section, const AnsiString& key, int def) const {
    const AnsiString text = ReadString(section, key, {});
    std::int32_t value = 0;
    return TryStrToInt(text, value) ? value : def;
}

// Any non-zero number counts as true, so "2" and "-1" both do.
bool IniFile::ReadBool(const AnsiString& section, const AnsiString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::filesystem::path HostIniFileName() {
    // A variable that is set but empty counts as not set.
    if (const char* forced = std::getenv("LM_HOST_INI"); forced && *forced)
        return forced;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, a fixed name stands in for the executable's.
    const std::string stem = ec ? std::string("lumora") : exe.stem().string();
    return sys::HostDir() / (stem + ".ini");
}

} // namespace lm::ini
