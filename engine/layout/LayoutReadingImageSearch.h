#pragma once
// Finding the picture file of a stored picture name on disk.
#include "platform/text/AnsiString.h"

namespace lm {

// When Name is not an existing file, it is resolved against the host folder and looked up
// as itself, then in the host's "dblogo" and "logo" folders and in the host folder (names
// inside the host folder found without regard to case); a name without extension tries
// .jpg, .jpeg, .bmp, .wmf and .emf for each place in turn. On success Name becomes the path
// found and the result is true; otherwise Name is unchanged.
bool FindImageFile(AnsiString& name);

} // namespace lm
