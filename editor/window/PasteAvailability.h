#pragma once
// Whether the clipboard holds something the editor can paste: its own copy of objects (text
// whose first TAB field is "RovaveVida CopyObject"), a bitmap, a metafile picture or text.
class QMimeData;

namespace lm::editor {

bool ClipboardCanPaste(const QMimeData* data);

} // namespace lm::editor
