#pragma once
// COM initialisation of a thread. There is no apartment machinery here: the counter only
// records that the loading thread asked for it, as callers and tests expect.
namespace lm::ole {

// Returns 0 (S_OK) on the first call of a thread and 1 (S_FALSE) on later ones.
long CoInitialize();
int CoInitializeCount();

} // namespace lm::ole
