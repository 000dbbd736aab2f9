/*
 * Tests the clipboard from the editor's own format down to plain text and stops at the first
 * match.
 */
#include "editor/window/PasteAvailability.h"

#include <QMimeData>
#include <QStringList>

namespace lm::editor {

bool ClipboardCanPaste(const QMimeData* data) {
    if (data == nullptr)
        return false;
    // section gives the text before the first TAB, or the whole text when there is none.
    if (data->hasText() &&
        data->text().section(QLatin1Char('\t'), 0, 0) == QLatin1String("RovaveVida CopyObject"))
        return true;
    if (data->hasImage())
        return true;
    for (const QString& format : data->formats())
        if (format == QLatin1String("image/x-wmf") || format == QLatin1String("image/x-emf") ||
            format == QLatin1String("image/emf") || format == QLatin1String("image/wmf"))
            return true;
    return data->hasText();
}

} // namespace lm::editor
