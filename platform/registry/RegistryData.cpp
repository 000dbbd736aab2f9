#include "platform/registry/RegistryData.h"

#include "platform/text/CaseRules.h"

#include <algorithm>

namespace lm::reg {
namespace {

AnsiString MapKey(const AnsiString& path) {
    return AsciiLower(JoinKeyPath(SplitKeyPath(path)));
}

// Orders lowered paths so that a key's subkeys follow it directly ("\" sorts first).
struct PathLess {
    bool operator()(const AnsiString& a, const AnsiString& b) const {
        const auto rank = [](char c) {
            return c == '\\' ? 0 : static_cast<int>(static_cast<unsigned char>(c)) + 1;
        };
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return rank(x) < rank(y); });
    }
};

} // namespace

const RegValue* RegKeyData::Find(const AnsiString& name) const {
    for (const RegValue& v : values) {
        if (SameTextAscii(v.name, name))
            return &v;
    }
    return nullptr;
}

RegValue* RegKeyData::Find(const AnsiString& name) {
    return const_cast<RegValue*>(static_cast<const RegKeyData*>(this)->Find(name));
}

void RegKeyData::Set(RegValue value) {
    if (RegValue* old = Find(value.name)) {
        value.name = old->name;
        *old = std::move(value);
        return;
    }
    values.push_back(std::move(value));
}

bool RegKeyData::Remove(const AnsiString& name) {
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const RegValue& v) { return SameTextAscii(v.name, name); });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

std::vector<AnsiString> SplitKeyPath(const AnsiString& path) {
    std::vector<AnsiString> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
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
    if (name.empty() || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || b == '\\';
    });
}

RegistryData::KeyMap& RegistryData::MapOf(Root root) {
    return maps_[static_cast<int>(root)];
}

const RegistryData::KeyMap& RegistryData::MapOf(Root root) const {
    return maps_[static_cast<int>(root)];
}

const RegKeyData* RegistryData::FindKey(Root root, const AnsiString& path) const {
    const AnsiString key = MapKey(path);
    if (key.empty())
        return &RootKey(root);
    const auto& map = MapOf(root);
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

RegKeyData* RegistryData::FindKey(Root root, const AnsiString& path) {
    const AnsiString key = MapKey(path);
    auto& map = MapOf(root);
    if (key.empty())
        return &map[""];
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

RegKeyData& RegistryData::CreateKey(Root root, const AnsiString& path) {
    const std::vector<AnsiString> parts = SplitKeyPath(path);
    for (const AnsiString& p : parts) {
        if (!IsValidKeyName(p))
            throw RegistryError("invalid registry key name: " + p);
    }
    auto& map = MapOf(root);
    RegKeyData* key = &map[""];
    std::vector<AnsiString> prefix;
    for (const AnsiString& p : parts) {
        prefix.push_back(p);
        const AnsiString joined = JoinKeyPath(prefix);
        auto [it, inserted] = map.try_emplace(AsciiLower(joined));
        if (inserted) {
            // Keep the parent's existing spelling in front of the new part.
            const AnsiString parent = key->path;
            it->second.path = parent.empty() ? p : parent + '\\' + p;
        }
        key = &it->second;
    }
    return *key;
}

bool RegistryData::DeleteKey(Root root, const AnsiString& path) {
    const AnsiString key = MapKey(path);
    if (key.empty())
        return false;
    auto& map = MapOf(root);
    const auto it = map.find(key);
    if (it == map.end())
        return false;
    const AnsiString prefix = key + '\\';
    for (auto i = map.begin(); i != map.end();) {
        if (i->first == key || i->first.compare(0, prefix.size(), prefix) == 0)
            i = map.erase(i);
        else
            ++i;
    }
    return true;
}

std::vector<AnsiString> RegistryData::SubKeyNames(Root root, const AnsiString& path) const {
    const AnsiString key = MapKey(path);
    const AnsiString prefix = key.empty() ? AnsiString() : key + '\\';
    std::vector<AnsiString> names;
    for (const auto& [lowered, data] : MapOf(root)) {
        if (lowered.empty() || lowered.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (lowered.find('\\', prefix.size()) != AnsiString::npos)
            continue;
        const std::vector<AnsiString> parts = SplitKeyPath(data.path);
        names.push_back(parts.back());
    }
    std::sort(names.begin(), names.end(), [](const AnsiString& a, const AnsiString& b) {
        const AnsiString la = AsciiLower(a), lb = AsciiLower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::vector<std::pair<Root, const RegKeyData*>> RegistryData::Keys() const {
    std::vector<std::pair<Root, const RegKeyData*>> out;
    for (Root root : {Root::CurrentUser, Root::ClassesRoot, Root::LocalMachine}) {
        std::vector<const AnsiString*> order;
        for (const auto& entry : MapOf(root)) {
            if (!entry.first.empty() || !entry.second.values.empty())
                order.push_back(&entry.first);
        }
        std::sort(order.begin(), order.end(),
                  [](const AnsiString* a, const AnsiString* b) { return PathLess()(*a, *b); });
        for (const AnsiString* k : order)
            out.emplace_back(root, &MapOf(root).at(*k));
    }
    return out;
}

const RegKeyData& RegistryData::RootKey(Root root) const {
    static const RegKeyData kEmpty;
    const auto& map = MapOf(root);
    const auto it = map.find("");
    return it == map.end() ? kEmpty : it->second;
}

} // namespace lm::reg
