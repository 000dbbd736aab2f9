#pragma once
// The registry's contents in memory: keys by root and path, each with its values.
#include "platform/registry/Registry.h"

#include <map>
#include <utility>

namespace lm::reg {

struct RegValue {
    AnsiString name;
    ValueType type = ValueType::String;
    AnsiString text;
    std::uint32_t dword = 0;
};

struct RegKeyData {
    AnsiString path; // spelling of the first creation, "" for a root
    std::vector<RegValue> values;

    const RegValue* Find(const AnsiString& name) const;
    RegValue* Find(const AnsiString& name);
    // Replaces the value of that name (keeping its place and spelling) or appends it.
    void Set(RegValue value);
    bool Remove(const AnsiString& name);
};

// Splits a "\"-separated path into its parts, dropping empty ones.
std::vector<AnsiString> SplitKeyPath(const AnsiString& path);
AnsiString JoinKeyPath(const std::vector<AnsiString>& parts);
// A part that can be stored: not empty, no control characters.
bool IsValidKeyName(const AnsiString& name);

class RegistryData {
public:
    // nullptr when missing; a root always exists.
    const RegKeyData* FindKey(Root root, const AnsiString& path) const;
    RegKeyData* FindKey(Root root, const AnsiString& path);
    // Creates the key and its missing parents. Throws RegistryError for an invalid name.
    RegKeyData& CreateKey(Root root, const AnsiString& path);
    // Removes the key and its subkeys; false when missing or a root.
    bool DeleteKey(Root root, const AnsiString& path);
    std::vector<AnsiString> SubKeyNames(Root root, const AnsiString& path) const;

    // Every key in file order (root, then path without case, parents first); a root is
    // included only when it holds values.
    std::vector<std::pair<Root, const RegKeyData*>> Keys() const;
    const RegKeyData& RootKey(Root root) const;

private:
    using KeyMap = std::map<AnsiString, RegKeyData>; // by ASCII-lowered path, "" the root
    KeyMap& MapOf(Root root);
    const KeyMap& MapOf(Root root) const;

    KeyMap maps_[3];
};

} // namespace lm::reg
