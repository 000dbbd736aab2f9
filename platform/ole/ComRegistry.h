#pragma once
// Class registration in the registry stand-in (HKEY_CLASSES_ROOT):
//   <ProgID>                       default: description
//   <ProgID>\CLSID                 default: "{class id}"
//   CLSID\{class id}               default: description
//   CLSID\{class id}\ProgID        default: program id
//   CLSID\{class id}\InprocServer32 default: the server file's full path,
//                                  "ThreadingModel": "Apartment"
// Reading never creates keys; registry errors never escape (they become result codes or
// empty answers).
#include "platform/ole/Guid.h"
#include "platform/ole/HResult.h"
#include "platform/text/AnsiString.h"

#include <optional>

namespace lm::ole {

// The class id named by HKCR\<ProgID>\CLSID. REGDB_E_CLASSNOTREG when the key or its default
// value is missing, CO_E_CLASSSTRING when the value is not a class id text, REGDB_E_READREGDB
// when the registry cannot be read; Out is unchanged on failure.
HRESULT CLSIDFromProgID(const AnsiString& progId, CLSID& out);
// "{20BCBF81-D8D6-4E25-8CCA-DB9E7EA534C4}".
AnsiString StringFromCLSID(const CLSID& clsid);
// Reads that form; CO_E_CLASSSTRING for any other text.
HRESULT CLSIDFromString(const AnsiString& text, CLSID& out);
// The program id named by HKCR\CLSID\{clsid}\ProgID; nullopt when missing or unreadable.
std::optional<AnsiString> ProgIDFromCLSID(const CLSID& clsid);

// The default value of HKCR\CLSID\<ClsidText>\InprocServer32: nullopt when the key or the
// value is missing or the registry cannot be read; an empty value gives "".
std::optional<AnsiString> InprocServerPath(const AnsiString& clsidText);
std::optional<AnsiString> InprocServerPath(const CLSID& clsid);

struct ServerClass {
    CLSID clsid;
    AnsiString progId;
    AnsiString description;
    AnsiString serverPath; // full path of the server file
};

// Writes the keys above. S_OK, or SELFREG_E_CLASS when the registry cannot be written.
HRESULT RegisterServerClass(const ServerClass& entry);
// Removes HKCR\<ProgID> and HKCR\CLSID\{class id} with their subkeys; missing keys are not an
// error. S_OK, or SELFREG_E_CLASS when the registry cannot be written.
HRESULT UnregisterServerClass(const CLSID& clsid, const AnsiString& progId);

} // namespace lm::ole
