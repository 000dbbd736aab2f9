#include "editor/window/Glyphs.h"

#include <QString>

// The glyphs are compiled into the static editor library; their resource is registered on
// first use.
static void RegisterGlyphResources() {
    Q_INIT_RESOURCE(glyphs);
}

namespace lm::editor {

QIcon Glyph(const char* name, const char* themeName) {
    static const bool registered = (RegisterGlyphResources(), true);
    (void)registered;
    QIcon own;
    for (const int size : {16, 24})
        own.addFile(QStringLiteral(":/glyphs/%1/%2.svg").arg(size).arg(QLatin1String(name)),
                    QSize(size, size));
    if (themeName != nullptr && QIcon::hasThemeIcon(QLatin1String(themeName)))
        return QIcon::fromTheme(QLatin1String(themeName), own);
    return own;
}

} // namespace lm::editor
