#pragma once
// A control's link to one field of a data set: the data source tells its links when the
// current record changes, and a linked control reads the field's value as text.
#include "platform/text/AnsiString.h"

#include <functional>
#include <optional>

namespace lm {

// What a data-aware control reads: whether the data set is active and a field's text.
class FieldDataSource {
public:
    virtual ~FieldDataSource() = default;
    virtual bool Active() const = 0;
    // The field's value as text; none when there is no such field.
    virtual std::optional<AnsiString> FieldText(const AnsiString& fieldName) const = 0;
};

class FieldDataLink {
public:
    FieldDataSource* DataSource() const { return source_; }
    void SetDataSource(FieldDataSource* source) { source_ = source; }
    const AnsiString& FieldName() const { return field_; }
    void SetFieldName(const AnsiString& name) { field_ = name; }

    // Called by the data source when the current record changes: with an active data set
    // and a known field, OnDataChange gets the field's text.
    void RecordChanged() const;
    std::function<void(const AnsiString& text)> OnDataChange;

private:
    FieldDataSource* source_ = nullptr;
    AnsiString field_;
};

} // namespace lm
