/*
 * Gives access to keys and values kept in a registry file. A RegKey holds no loaded data, just the
 * file path, root and key path fixed when it was opened, so its reads load the file again and see
 * changes saved meanwhile. Writes pass a callback to UpdateRegistry that edits the data and
 * returns whether there was something to change. The free functions KeyExists and DeleteKey work
 * without a handle and look up the file location on each call.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryFileIo.h"

#include <cstdlib>

namespace lm::reg {
namespace {

namespace fs = std::filesystem;

// A variable set to an empty string counts as unset, so the next fallback is tried.
std::optional<fs::path> EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value);
}

// A missing key and a missing value both give null. Callers keep the loaded data in a local
// variable for as long as they use the result.
const RegValue* FindValue(const RegistryData& data, Root root, const AnsiString& path,
                          const AnsiString& name) {
    const RegKeyData* key = data.FindKey(root, path);
    return key ? key->Find(name) : nullptr;
}

// Applies Change to the key, which must still exist.
void ChangeKey(const fs::path& file, Root root, const AnsiString& path,
               const std::function<bool(RegKeyData&)>& change) {
    UpdateRegistry(file, [&](RegistryData& data) {
        RegKeyData* key = data.FindKey(root, path);
        // A handle can outlive its key. Writing through it then throws instead of quietly creating
        // the key again.
        if (!key)
            throw RegistryError("registry key was deleted: " + path);
        return change(*key);
    });
}

} // namespace

const char* RootName(Root root) {
    switch (root) {
    case Root::CurrentUser:
        return "HKEY_CURRENT_USER";
    case Root::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case Root::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

// LM_REGISTRY names the file itself, while the other variables name a directory to build on. With
// just HOME=/home/a set, the result is /home/a/.config/lumora/registry.reg; with none set, the
// path is relative to the working directory.
fs::path RegistryFile() {
    if (auto file = EnvPath("LM_REGISTRY"))
        return *file;
    fs::path config;
    if (auto xdg = EnvPath("XDG_CONFIG_HOME"))
        config = *xdg;
    else if (auto home = EnvPath("HOME"))
        config = *home / ".config";
    else
        config = fs::path(".config");
    return config / "lumora" / "registry.reg";
}

RegKey::RegKey(fs::path file, Root root, AnsiString path)
    : file_(std::move(file)), root_(root), path_(std::move(path)) {}

std::optional<RegKey> RegKey::Open(Root root, const AnsiString& path, bool create) {
    fs::path file = RegistryFile();
    // Splitting and joining brings the path into one form, which the handle stores and later
    // lookups use.
    const AnsiString normal = JoinKeyPath(SplitKeyPath(path));
    if (!create) {
        if (!LoadRegistry(file).FindKey(root, normal))
            return std::nullopt;
        return RegKey(std::move(file), root, normal);
    }
    UpdateRegistry(file, [&](RegistryData& data) {
        // The key is looked up inside the update, so an existing one is left as it is and reported
        // as no change.
        if (data.FindKey(root, normal))
            return false;
        data.CreateKey(root, normal);
        return true;
    });
    return RegKey(std::move(file), root, normal);
}

std::optional<AnsiString> RegKey::ReadString(const AnsiString& name) const {
    const RegistryData data = LoadRegistry(file_);
    const RegValue* v = FindValue(data, root_, path_, name);
    // A value of another type reads as absent, with no conversion; TypeOf tells the two cases
    // apart.
    if (!v || v->type != ValueType::String)
        return std::nullopt;
    return v->text;
}

void RegKey::WriteString(const AnsiString& name, const AnsiString& value) {
    ChangeKey(file_, root_, path_, [&](RegKeyData& key) {
        key.Set(RegValue{name, ValueType::String, value, 0});
        return true;
    });
}

std::optional<std::uint32_t> RegKey::ReadDword(const AnsiString& name) const {
    const RegistryData data = LoadRegistry(file_);
    const RegValue* v = FindValue(data, root_, path_, name);
    if (!v || v->type != ValueType::Dword)
        return std::nullopt;
    return v->dword;
}

void RegKey::WriteDword(const AnsiString& name, std::uint32_t value) {
    ChangeKey(file_, root_, path_, [&](RegKeyData& key) {
        key.Set(RegValue{name, ValueType::Dword, AnsiString(), value});
        return true;
    });
}

// Calls UpdateRegistry directly instead of ChangeKey, so a key that has gone gives false where the
// write methods throw.
bool RegKey::DeleteValue(const AnsiString& name) {
    bool removed = false;
    UpdateRegistry(file_, [&](RegistryData& data) {
        RegKeyData* key = data.FindKey(root_, path_);
        removed = key && key->Remove(name);
        return removed;
    });
    return removed;
}

bool RegKey::ValueExists(const AnsiString& name) const {
    return TypeOf(name).has_value();
}

std::optional<ValueType> RegKey::TypeOf(const AnsiString& name) const {
    const RegistryData data = LoadRegistry(file_);
    const RegValue* v = FindValue(data, root_, path_, name);
    if (!v)
        return std::nullopt;
    return v->type;
}

std::vector<AnsiString> RegKey::ValueNames() const {
    const RegistryData data = LoadRegistry(file_);
    std::vector<AnsiString> names;
    // A deleted key gives an empty list, the same as a key without values; Exists distinguishes
    // them.
    if (const RegKeyData* key = data.FindKey(root_, path_)) {
        for (const RegValue& v : key->values())
            names.push_back(v.name);
    }
    return names;
}

std::vector<AnsiString> RegKey::SubKeyNames() const {
    return LoadRegistry(file_).SubKeyNames(root_, path_);
}

bool RegKey::Exists() const {
    return LoadRegistry(file_).FindKey(root_, path_) != nullptr;
}

bool KeyExists(Root root, const AnsiString& path) {
    return LoadRegistry(RegistryFile()).FindKey(root, path) != nullptr;
}

bool DeleteKey(Root root, const AnsiString& path) {
    bool removed = false;
    // The callback's result is used twice: returned to UpdateRegistry as the change flag and
    // carried out through the captured variable for the caller.
    UpdateRegistry(RegistryFile(), [&](RegistryData& data) {
        removed = data.DeleteKey(root, path);
        return removed;
    });
    return removed;
}

} // namespace lm::reg
