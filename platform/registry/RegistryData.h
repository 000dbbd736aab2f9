#pragma once
// The registry's contents in memory: a tree of keys under each root, each key holding its
// values in write order with an index by name. Every key stores only its own name, so memory
// and the time to build the tree grow with the size of the file, however deep the keys are.
#include "platform/registry/Registry.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

namespace lm::reg {

// Limits on what the registry holds; anything beyond is refused with a RegistryError that
// names the limit.
constexpr int kMaxKeyDepth = 512;                      // levels below a root
constexpr std::size_t kMaxKeyNameLength = 255;         // bytes of one key name
constexpr std::size_t kMaxValueNameLength = 16383;     // bytes of one value name
constexpr std::size_t kMaxRegistryFileSize = 64 << 20; // bytes of the file's text

struct RegValue {
    AnsiString name;
    ValueType type = ValueType::String;
    AnsiString text;
    std::uint32_t dword = 0;
};

class RegKeyData {
public:
    // The key's own name in the spelling of its first creation, "" for a root.
    const AnsiString& name() const { return name_; }
    // Values in the order they were first written.
    const std::vector<RegValue>& values() const { return values_; }

    const RegValue* Find(const AnsiString& name) const;
    // Replaces the value of that name (keeping its place and spelling) or appends it. Throws
    // RegistryError for a value name longer than kMaxValueNameLength.
    void Set(RegValue value);
    bool Remove(const AnsiString& name);

    // Direct subkeys by ASCII-lowered name (so in the order without case).
    using Children = std::map<AnsiString, std::unique_ptr<RegKeyData>>;
    const Children& children() const { return children_; }

private:
    friend class RegistryData;

    AnsiString name_;
    std::vector<RegValue> values_;
    std::map<AnsiString, std::size_t> index_; // ASCII-lowered value name -> place in values_
    Children children_;
};

// Splits a "\"-separated path into its parts, dropping empty ones.
std::vector<AnsiString> SplitKeyPath(const AnsiString& path);
AnsiString JoinKeyPath(const std::vector<AnsiString>& parts);
// A part that can be stored: 1 to kMaxKeyNameLength bytes, no control characters, no "\".
bool IsValidKeyName(const AnsiString& name);

class RegistryData {
public:
    RegistryData();

    // nullptr when missing; a root always exists.
    const RegKeyData* FindKey(Root root, const AnsiString& path) const;
    RegKeyData* FindKey(Root root, const AnsiString& path);
    // Creates the key and its missing parents. Throws RegistryError for an invalid name or a
    // path deeper than kMaxKeyDepth.
    RegKeyData& CreateKey(Root root, const AnsiString& path);
    // Removes the key and its subkeys; false when missing or a root.
    bool DeleteKey(Root root, const AnsiString& path);
    // Names of the direct subkeys, sorted without case; empty when the key is missing.
    std::vector<AnsiString> SubKeyNames(Root root, const AnsiString& path) const;

    // Calls Visit(root, full path as spelled, key) for every key in file order (root, then
    // path without case, parents first); a root is visited only when it holds values.
    template <typename Visit> void ForEachKey(Visit&& visit) const {
        for (Root root : {Root::CurrentUser, Root::ClassesRoot, Root::LocalMachine}) {
            const RegKeyData& top = RootKey(root);
            AnsiString path;
            if (!top.values_.empty())
                visit(root, path, top);
            VisitChildren(root, top, path, visit);
        }
    }
    const RegKeyData& RootKey(Root root) const;

private:
    template <typename Visit>
    static void VisitChildren(Root root, const RegKeyData& key, AnsiString& path, Visit& visit) {
        for (const auto& [lowered, child] : key.children_) {
            const std::size_t size = path.size();
            if (size != 0)
                path += '\\';
            path += child->name_;
            visit(root, path, *child);
            VisitChildren(root, *child, path, visit);
            path.resize(size);
        }
    }

    RegKeyData roots_[3];
};

} // namespace lm::reg
