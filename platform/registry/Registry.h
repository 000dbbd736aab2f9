#pragma once
// A file-backed registry: keys under three roots, string and dword values.
//
// Every read re-reads the file, so another process's write is seen at once. Every write
// takes a lock beside the file, re-reads it, applies the change and replaces the file
// atomically, so concurrent writers lose nothing. Key paths use "\" separators; key and
// value names are compared without case (ASCII rule). A missing file is an empty registry;
// an unreadable or corrupt file raises RegistryError and is never overwritten.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lm::reg {

enum class Root { CurrentUser, ClassesRoot, LocalMachine };

enum class ValueType { String, Dword };

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handle to one key. Values are read from and written to the file on each call.
class RegKey {
public:
    // create=false: nullopt when the key does not exist. create=true: creates the key and
    // its missing parents (nullopt never). Throws RegistryError on I/O errors, a corrupt
    // file or (when creating) a key name that cannot be stored.
    static std::optional<RegKey> Open(Root root, const AnsiString& path, bool create);

    Root root() const { return root_; }
    // The key's path as given to Open, normalised (no empty parts).
    const AnsiString& path() const { return path_; }

    // nullopt: missing or not a string value. "" names the key's default value.
    std::optional<AnsiString> ReadString(const AnsiString& name) const;
    // Throws RegistryError on failure (also when the key was deleted meanwhile).
    void WriteString(const AnsiString& name, const AnsiString& value);
    // nullopt: missing or not a dword value.
    std::optional<std::uint32_t> ReadDword(const AnsiString& name) const;
    void WriteDword(const AnsiString& name, std::uint32_t value);
    // false when the value did not exist.
    bool DeleteValue(const AnsiString& name);
    bool ValueExists(const AnsiString& name) const;
    std::optional<ValueType> TypeOf(const AnsiString& name) const;
    // Value names in the order they were first written ("" for a default value).
    std::vector<AnsiString> ValueNames() const;
    // Names of the direct subkeys, sorted without case.
    std::vector<AnsiString> SubKeyNames() const;
    // Whether the key still exists.
    bool Exists() const;

private:
    RegKey(std::filesystem::path file, Root root, AnsiString path);

    std::filesystem::path file_;
    Root root_;
    AnsiString path_;
};

bool KeyExists(Root root, const AnsiString& path);
// Deletes the key with all its subkeys; false when it did not exist (a root cannot be
// deleted). Throws RegistryError on I/O errors or a corrupt file.
bool DeleteKey(Root root, const AnsiString& path);

// $LM_REGISTRY, else $XDG_CONFIG_HOME (or ~/.config) + "/lumora/registry.reg".
std::filesystem::path RegistryFile();

// "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE".
const char* RootName(Root root);

} // namespace lm::reg
