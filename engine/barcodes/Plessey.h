#pragma once
// Plessey check characters behind the interface of the outside helper library. Here the
// check characters are computed by our own code (PlesseyCheckCharacters), so the library is
// always available and always loads: no file is looked for and PATH is not touched. The
// folder the callers name is still kept, as the unit state the callers may ask for.
#include "platform/text/AnsiString.h"

namespace lm {

// Results of LoadPlessey (and of GetPlesseyCrc when the load fails).
constexpr int PlesseyLoaded = 0;
constexpr int PlesseyLibraryMissing = -1;
constexpr int PlesseyRedistMissing = -2;
constexpr int PlesseyPathFailed = -3;
constexpr int PlesseyLoadFailed = -4;
constexpr int PlesseyLoadError = -5;

// Longest text the check characters are computed over; a longer text is cut.
constexpr std::size_t PlesseyMaxText = 255;

// Stores Folder (empty: the host program's "plugin/" folder) as the Plessey folder; true, as
// the check characters are built in.
bool PlesseyAvailable(const AnsiString& folder);
// Marks the load as attempted and stores Folder as PlesseyAvailable does; PlesseyLoaded.
int LoadPlessey(const AnsiString& folder);
// Crc receives the check characters of the first PlesseyMaxText characters of Text (two
// hexadecimal digits); loads on the first call. 0, or the failed load's result with Crc
// empty.
int GetPlesseyCrc(const AnsiString& text, AnsiString& crc);

// The unit state: the folder last stored (ending with "/"), its "Plessey_redist/" folder
// and whether a load was attempted.
AnsiString PlesseyFolder();
AnsiString PlesseyRedistFolder();
bool PlesseyLoadAttempted();
// Clears both folders, as when the library is unloaded; the load stays attempted.
void UnloadPlessey();

} // namespace lm
