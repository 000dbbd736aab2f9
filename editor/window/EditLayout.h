#pragma once
// The editor's one entry: edits one layout in a modal editing dialog and saves it on OK.
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

namespace lm::editor {

// FileName: the layout to open, empty for a new layout. TypeName: the file saved to on OK;
// its extension chooses a new layout's kind and the caption. HostFieldNames: the host's
// field names, TAB-separated; FieldListText: data fields, one per line; DefaultTable: a new
// layout's data table; Image34 / Image41: pictures for the photo and signature placeholders.
// True when the user pressed OK and the layout was saved; a failed save is shown to the user
// and gives false with the old file whole. A .lay TypeName is never written: the reason is
// shown and the answer is false without a window (open it with a .lma TypeName instead). The window
// is freed and EmbeddedMode cleared on every return, also when an exception passes.
bool EditLayout(const AnsiString& fileName, const AnsiString& typeName,
                const AnsiString& hostFieldNames = {}, const AnsiString& fieldListText = {},
                const AnsiString& defaultTable = {}, const gfx::Bitmap* image34 = nullptr,
                const gfx::Bitmap* image41 = nullptr);

} // namespace lm::editor
