/*
 * Computes Plessey check characters while keeping the folders and the load flag that callers can
 * query. One function-local state object holds all of it, and each access goes through its mutex.
 * GetPlesseyCrc triggers a load with the default folder if none was attempted, then computes the
 * characters without holding the lock.
 */
#include "engine/barcodes/Plessey.h"

#include "engine/barcodes/PlesseyCrc.h"
#include "engine/common/Paths.h"

#include <mutex>

namespace lm {

namespace {

struct PlesseyState {
    std::mutex mutex;
    AnsiString folder;
    AnsiString redistFolder;
    bool loadAttempted = false;
};

PlesseyState& State() {
    static PlesseyState state;
    return state;
}

// Under the state's lock.
void StoreFolder(PlesseyState& state, const AnsiString& folder) {
    state.folder = IncludeTrailingBackslash(folder.empty() ? ExeDir() + "plugin" : folder);
    // Appending directly relies on the folder already ending with a separator.
    state.redistFolder = state.folder + "Plessey_redist/";
}

} // namespace

bool PlesseyAvailable(const AnsiString& folder) {
    PlesseyState& state = State();
    std::lock_guard lock(state.mutex);
    StoreFolder(state, folder);
    return true;
}

int LoadPlessey(const AnsiString& folder) {
    PlesseyState& state = State();
    std::lock_guard lock(state.mutex);
    state.loadAttempted = true;
    StoreFolder(state, folder);
    return PlesseyLoaded;
}

int GetPlesseyCrc(const AnsiString& text, AnsiString& crc) {
    crc.clear();
    // The query and the load each take the mutex themselves. Holding it here would lock it twice
    // in one thread, which std::mutex does not allow.
    if (!PlesseyLoadAttempted()) {
        const int loaded = LoadPlessey("");
        if (loaded != PlesseyLoaded)
            return loaded;
    }
    crc = PlesseyCheckCharacters(text.substr(0, PlesseyMaxText));
    return 0;
}

AnsiString PlesseyFolder() {
    PlesseyState& state = State();
    std::lock_guard lock(state.mutex);
    return state.folder;
}

AnsiString PlesseyRedistFolder() {
    PlesseyState& state = State();
    std::lock_guard lock(state.mutex);
    return state.redistFolder;
}

bool PlesseyLoadAttempted() {
    PlesseyState& state = State();
    std::lock_guard lock(state.mutex);
    return state.loadAttempted;
}

void UnloadPlessey() {
    PlesseyState& state = State();
    std::lock_guard lock(state.mutex);
    // Since loadAttempted is kept, a later GetPlesseyCrc does not load again and the folders stay
    // empty until a caller stores one.
    state.folder.clear();
    state.redistFolder.clear();
}

} // namespace lm
