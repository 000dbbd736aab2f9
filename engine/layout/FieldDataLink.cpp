/*
 * Hands the field's text to OnDataChange; an unset or inactive source or an unknown field calls
 * nothing.
 */
#include "engine/layout/FieldDataLink.h"

namespace lm {

void FieldDataLink::RecordChanged() const {
    if (!source_ || !source_->Active() || !OnDataChange)
        return;
    if (const std::optional<AnsiString> text = source_->FieldText(field_))
        OnDataChange(*text);
}

} // namespace lm
