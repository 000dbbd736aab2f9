/*
 * Holds the registry as a tree in memory and does lookup, creation and removal on it. Key
 * operations split the path into parts and walk down from a root node, matching each part in ASCII
 * lower case while the node keeps the spelling it was created with. Inside a key, the values sit
 * in a vector and a map gives the place of each name in it, so the two have to change together.
 */
#include "platform/registry/RegistryData.h"

#include "platform/text/CaseRules.h"

#include <algorithm>
#include <string>

namespace lm::reg {

const RegValue* RegKeyData::Find(const AnsiString& name) const {
    const auto it = index_.find(AsciiLower(name));
    return it == index_.end() ? nullptr : &values_[it->second];
}

void RegKeyData::Set(RegValue value) {
    if (value.name.size() > kMaxValueNameLength)
        throw RegistryError("registry value name longer than " +
                            std::to_string(kMaxValueNameLength) + " bytes");
    // The place offered is the one push_back fills below: with two values stored, a new name is
    // indexed at 2. For a known name the entry stays as it is and leads to the value to overwrite.
    const auto [it, inserted] = index_.try_emplace(AsciiLower(value.name), values_.size());
    if (!inserted) {
        RegValue& old = values_[it->second];
        value.name = old.name;
        old = std::move(value);
        return;
    }
    values_.push_back(std::move(value));
}

bool RegKeyData::Remove(const AnsiString& name) {
    const auto it = index_.find(AsciiLower(name));
    if (it == index_.end())
        return false;
    const std::size_t place = it->second;
    index_.erase(it);
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(place));
    // Later values have moved up by one, so their entries must follow: after removing place 1 of
    // 0, 1 and 2, the entry holding 2 becomes 1. Without this, Find would return a wrong value or
    // index past the end.
    for (auto& entry : index_) {
        if (entry.second > place)
            --entry.second;
    }
    return true;
}

std::vector<AnsiString> SplitKeyPath(const AnsiString& path) {
    std::vector<AnsiString> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        // npos is the largest size, so min turns "no more separators" into the end of the path.
        // "\A\\B\" gives A and B.
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

AnsiString JoinKeyPath(const std::vector<AnsiString>& parts) {
    AnsiString out;
    for (const AnsiString& p : parts) {
        if (!out.empty())
            out += '\\';
        out += p;
    }
    return out;
}

bool IsValidKeyName(const AnsiString& name) {
    if (name.empty() || name.size() > kMaxKeyNameLength)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // The test needs the unsigned byte: where char is signed, bytes from 0x80 up would be
        // negative and count as control characters.
        return b < 0x20 || b == 0x7F || b == '\\';
    });
}

RegistryData::RegistryData() = default;

const RegKeyData* RegistryData::FindKey(Root root, const AnsiString& path) const {
    const RegKeyData* key = &roots_[static_cast<int>(root)];
    for (const AnsiString& part : SplitKeyPath(path)) {
        const auto it = key->children_.find(AsciiLower(part));
        if (it == key->children_.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

RegKeyData* RegistryData::FindKey(Root root, const AnsiString& path) {
    return const_cast<RegKeyData*>(static_cast<const RegistryData*>(this)->FindKey(root, path));
}

RegKeyData& RegistryData::CreateKey(Root root, const AnsiString& path) {
    const std::vector<AnsiString> parts = SplitKeyPath(path);
    if (parts.size() > static_cast<std::size_t>(kMaxKeyDepth))
        throw RegistryError("registry key deeper than " + std::to_string(kMaxKeyDepth) + " levels");
    // All parts are checked before a node is made, so a refused path leaves no parents behind.
    for (const AnsiString& p : parts) {
        if (p.size() > kMaxKeyNameLength)
            throw RegistryError("registry key name longer than " +
                                std::to_string(kMaxKeyNameLength) + " bytes");
        if (!IsValidKeyName(p))
            throw RegistryError("invalid registry key name: " + p);
    }
    RegKeyData* key = &roots_[static_cast<int>(root)];
    for (const AnsiString& p : parts) {
        auto [it, inserted] = key->children_.try_emplace(AsciiLower(p));
        if (inserted) {
            // Nodes live on the heap, so a reference returned here stays valid while other keys
            // are added.
            it->second = std::make_unique<RegKeyData>();
            it->second->name_ = p;
        }
        key = it->second.get();
    }
    return *key;
}

bool RegistryData::DeleteKey(Root root, const AnsiString& path) {
    std::vector<AnsiString> parts = SplitKeyPath(path);
    if (parts.empty())
        return false;
    const AnsiString last = AsciiLower(parts.back());
    parts.pop_back();
    // For a path of one part, the rest joins to "" and the parent found is the root itself.
    RegKeyData* parent = FindKey(root, JoinKeyPath(parts));
    return parent && parent->children_.erase(last) > 0;
}

std::vector<AnsiString> RegistryData::SubKeyNames(Root root, const AnsiString& path) const {
    std::vector<AnsiString> names;
    if (const RegKeyData* key = FindKey(root, path)) {
        for (const auto& [lowered, child] : key->children_)
            names.push_back(child->name_);
    }
    return names;
}

const RegKeyData& RegistryData::RootKey(Root root) const {
    return roots_[static_cast<int>(root)];
}

} // namespace lm::reg
