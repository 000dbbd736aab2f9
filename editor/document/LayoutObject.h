#pragma once
// One object of the open layout: a never-reused id, its kind, its stored text (the record
// items only the record knows: fsp, prn, grp, picture and barcode keys, ...), its geometry in
// millimetres and the windowless control that draws it on the card. The document keeps the
// geometry, the stored text's lft/top/wid/hei items and the control's bounds in step
// (LayoutDocument::SetGeometry, SetControlBounds, SyncGeometry).
#include "engine/layout/LayoutRecords.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicControl.h"

#include <array>
#include <cstdint>
#include <memory>

namespace lm::editor {

struct MmGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const MmGeometry&, const MmGeometry&) = default;
};

// Bar widths of a 2-of-5 control in millimetres (its pixels follow the zoom).
struct TwoOfFiveBars {
    double thickMm = 1.5;
    double thinMm = 0.5;
    friend bool operator==(const TwoOfFiveBars&, const TwoOfFiveBars&) = default;
};

// A text that no longer changes, shared by all that hold it.
using SharedText = std::shared_ptr<const AnsiString>;

// A record the document wrote for an object, with everything of the object it was written
// from (LayoutDocument::ObjectRecord keeps the last two).
struct WrittenRecord {
    std::uint64_t context = 0; // the document's record context; 0: nothing kept
    std::uint64_t controlStamp = 0;
    ObjectKind kind = ObjectKind::FixedText;
    MmGeometry geometry;
    TwoOfFiveBars bars;
    SharedText stored;
    SharedText record;
};

class LayoutObject {
public:
    using Id = std::uint64_t;

    // Takes the control; the document may lend it to the card (see LayoutDocument::AttachCard).
    LayoutObject(ObjectKind kind, std::unique_ptr<ui::GraphicControl> control);
    ~LayoutObject();
    LayoutObject(const LayoutObject&) = delete;
    LayoutObject& operator=(const LayoutObject&) = delete;

    // Unique in the process, never reused.
    Id ObjectId() const { return id_; }
    ObjectKind Kind() const { return kind_; }
    void SetKind(ObjectKind kind);

    // Items joined by TAB, each ended by TAB (the control's Hint mirrors it).
    const AnsiString& StoredText() const { return stored_; }
    void SetStoredText(AnsiString text);
    // The value of Key in the stored text (exact case); empty when absent.
    AnsiString StoredValue(const AnsiString& key) const;
    bool HasStoredValue(const AnsiString& key) const;
    // Replaces, appends or (empty Value) removes the item.
    void SetStoredValue(const AnsiString& key, const AnsiString& value);

    const MmGeometry& Geometry() const { return geometry_; }

    // A data field's font height at 100 %: the exact one kept through zooms while it still
    // gives Shown at Zoom, else Shown / Zoom.
    double FieldFontAt100(int shown, double zoom) const;

    TwoOfFiveBars& Bars() { return bars_; }
    const TwoOfFiveBars& Bars() const { return bars_; }

    ui::GraphicControl& Control() const { return *control_; }
    template <class T> T* ControlAs() const { return dynamic_cast<T*>(control_); }

private:
    friend class LayoutDocument;

    Id id_;
    ObjectKind kind_;
    AnsiString stored_;
    MmGeometry geometry_;
    TwoOfFiveBars bars_;
    double fieldFontAt100_ = 0; // a data field's font height unzoomed, kept exact through zooms
    ui::GraphicControl* control_;
    std::unique_ptr<ui::GraphicControl> owned_; // null while the card holds the control
    std::size_t stackIndex_ = 0;                // the document's IndexOf while it is valid
    std::array<WrittenRecord, 2> written_;      // the newest first
};

// True for kinds that keep lft/top/wid/hei in their stored text (all but the 2-of-5 control).
bool StoresGeometryInText(ObjectKind kind);

} // namespace lm::editor
