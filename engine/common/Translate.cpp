#include "engine/common/Translate.h"

namespace lm {

AnsiString Translate(const AnsiString& key, const AnsiString& def) {
    return def.empty() ? key : def;
}

AnsiString TranslateFmtV(const AnsiString& key, const AnsiString& def,
                         const std::vector<FormatArg>& args) {
    return FormatV(Translate(key, def), args);
}

void TranslateForm(QWidget* /*form*/, const AnsiString& /*exclusions*/, bool /*force*/) {
    // No language table is enabled: captions, hints and item lists stay as the form has them.
}

} // namespace lm
