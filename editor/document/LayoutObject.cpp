/*
 * Gives each layout object its id and keeps its kind and stored text mirrored in the control that
 * draws it, as the control's tag and hint. Stored values are looked up and replaced inside that
 * TAB-joined text.
 */
#include "editor/document/LayoutObject.h"

#include "engine/common/TabRecords.h"
#include "platform/text/Rounding.h"

#include <atomic>
#include <utility>

namespace lm::editor {

namespace {

std::atomic<LayoutObject::Id> nextId{1};

bool ItemIsKey(const AnsiString& record, const AnsiString& key) {
    std::size_t pos = 0;
    while (pos <= record.size()) {
        // An item is its key with the value directly after it, so only the start is compared: key
        // lft finds lft12.
        if (record.compare(pos, key.size(), key) == 0)
            return true;
        std::size_t tab = record.find('\t', pos);
        if (tab == AnsiString::npos)
            break;
        pos = tab + 1;
    }
    return false;
}

} // namespace

LayoutObject::LayoutObject(ObjectKind kind, std::unique_ptr<ui::GraphicControl> control)
    : id_(nextId.fetch_add(1)), kind_(kind), control_(control.get()), owned_(std::move(control)) {
    control_->SetTag(static_cast<int>(kind_));
}

LayoutObject::~LayoutObject() = default;

void LayoutObject::SetKind(ObjectKind kind) {
    kind_ = kind;
    control_->SetTag(static_cast<int>(kind));
}

void LayoutObject::SetStoredText(AnsiString text) {
    stored_ = std::move(text);
    control_->SetHint(stored_);
}

AnsiString LayoutObject::StoredValue(const AnsiString& key) const {
    return GetTabValue(key, stored_);
}

bool LayoutObject::HasStoredValue(const AnsiString& key) const {
    // An empty key would match at once, so it is refused.
    return !key.empty() && ItemIsKey(stored_, key);
}

void LayoutObject::SetStoredValue(const AnsiString& key, const AnsiString& value) {
    SetStoredText(SetTabValueTab(key, value, stored_));
}

bool StoresGeometryInText(ObjectKind kind) {
    return kind != ObjectKind::Barcode2of5;
}

double LayoutObject::FieldFontAt100(int shown, double zoom) const {
    // A kept 10.4 at zoom 1.5 rounds to 16: shown 16 returns 10.4, while shown 18 gives 18 / 1.5 =
    // 12.
    if (fieldFontAt100_ != 0 && RoundToInt(fieldFontAt100_ * zoom) == shown)
        return fieldFontAt100_;
    return shown / zoom;
}

} // namespace lm::editor
