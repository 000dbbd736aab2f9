/*
 * Maps program ids to class ids and class ids to server files by reading and writing default
 * values under HKEY_CLASSES_ROOT. Registration writes links in both directions, program id to
 * class and class to program id, and the lookups follow them. Exceptions from the registry layer
 * are caught in the public functions or in ReadDefault and turned into result codes or empty
 * answers.
 */
#include "platform/ole/ComRegistry.h"

#include "platform/registry/Registry.h"

namespace lm::ole {
namespace {

using reg::RegKey;
using reg::Root;

// A missing key, a missing value and a read error all end as nullopt; callers that must tell them
// apart cannot use this.
std::optional<AnsiString> ReadDefault(const AnsiString& path) {
    try {
        const std::optional<RegKey> key = RegKey::Open(Root::ClassesRoot, path, false);
        if (!key)
            return std::nullopt;
        // The empty name addresses the key's default value.
        return key->ReadString("");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WriteDefault(const AnsiString& path, const AnsiString& value) {
    RegKey::Open(Root::ClassesRoot, path, true)->WriteString("", value);
}

} // namespace

HRESULT CLSIDFromProgID(const AnsiString& progId, CLSID& out) {
    // A backslash separates key levels, so a program id holding one would reach into some other
    // key.
    if (progId.empty() || progId.find('\\') != AnsiString::npos)
        return REGDB_E_CLASSNOTREG;
    // Opened here rather than through ReadDefault, because a read error must give a different code
    // from a missing key.
    std::optional<AnsiString> text;
    try {
        const std::optional<RegKey> key =
            RegKey::Open(Root::ClassesRoot, progId + "\\CLSID", false);
        if (!key)
            return REGDB_E_CLASSNOTREG;
        text = key->ReadString("");
    } catch (const std::exception&) {
        return REGDB_E_READREGDB;
    }
    if (!text)
        return REGDB_E_CLASSNOTREG;
    return CLSIDFromString(*text, out);
}

AnsiString StringFromCLSID(const CLSID& clsid) {
    return GuidToString(clsid);
}

HRESULT CLSIDFromString(const AnsiString& text, CLSID& out) {
    return StringToGuid(text, out) ? S_OK : CO_E_CLASSSTRING;
}

std::optional<AnsiString> ProgIDFromCLSID(const CLSID& clsid) {
    return ReadDefault("CLSID\\" + GuidToString(clsid) + "\\ProgID");
}

std::optional<AnsiString> InprocServerPath(const AnsiString& clsidText) {
    // The text becomes one level of the key path, so it must be neither empty nor contain a
    // separator.
    if (clsidText.empty() || clsidText.find('\\') != AnsiString::npos)
        return std::nullopt;
    return ReadDefault("CLSID\\" + clsidText + "\\InprocServer32");
}

std::optional<AnsiString> InprocServerPath(const CLSID& clsid) {
    return InprocServerPath(GuidToString(clsid));
}

HRESULT RegisterServerClass(const ServerClass& entry) {
    if (entry.progId.empty() || entry.progId.find('\\') != AnsiString::npos)
        return E_INVALIDARG;
    const AnsiString clsidText = GuidToString(entry.clsid);
    const AnsiString classKey = "CLSID\\" + clsidText;
    try {
        WriteDefault(entry.progId, entry.description);
        WriteDefault(entry.progId + "\\CLSID", clsidText);
        WriteDefault(classKey, entry.description);
        WriteDefault(classKey + "\\ProgID", entry.progId);
        // This key stays open for two values, the server path and the threading model.
        std::optional<RegKey> server =
            RegKey::Open(Root::ClassesRoot, classKey + "\\InprocServer32", true);
        server->WriteString("", entry.serverPath);
        server->WriteString("ThreadingModel", "Apartment");
    } catch (const std::exception&) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT UnregisterServerClass(const CLSID& clsid, const AnsiString& progId) {
    try {
        // An empty id would name the root itself, and one with a backslash a nested key. Such an
        // id is skipped, but the class key is still removed.
        if (!progId.empty() && progId.find('\\') == AnsiString::npos)
            reg::DeleteKey(Root::ClassesRoot, progId);
        reg::DeleteKey(Root::ClassesRoot, "CLSID\\" + GuidToString(clsid));
    } catch (const std::exception&) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}

} // namespace lm::ole
