#include "editor/dialogs/DialogGlyphs.h"

#include <QString>

// The resources live in a static library: register them before the first use.
static void InitDialogGlyphs() {
    Q_INIT_RESOURCE(DialogGlyphs);
}

namespace lm::editor {

QIcon DialogGlyph(const char* name) {
    static const bool registered = (InitDialogGlyphs(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/dialogs/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

} // namespace lm::editor
