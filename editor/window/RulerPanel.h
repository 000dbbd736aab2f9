#pragma once
// A ruler panel: one windowless ruler (TLinjalx) on its own container, placed so that its
// zero stays on the card's edge whatever the scroll position, with three position markers
// (an object's start, middle and end) and a mouse marker over it. Markers are given in card
// pixels and follow the ruler when it moves.
#include "editor/window/RulerMarker.h"
#include "engine/controls/TLinjalx.h"
#include "platform/ui/GraphicContainer.h"

namespace lm::editor {

class RulerPanel : public ui::GraphicContainer {
public:
    // Side lsTop gives a horizontal ruler, lsLeft a vertical one; Thickness is the panel's
    // fixed height (horizontal) or width (vertical).
    RulerPanel(TLinjalxSida side, int thickness, QWidget* parent = nullptr);

    TLinjalx& Ruler() const { return *ruler_; }
    // The ruler starts at Origin (panel coordinates, may be negative) and runs to the
    // panel's far end; changed values only.
    void PlaceRuler(int origin);
    int Origin() const { return origin_; }

    // Marker 0 at Start, 1 at Start + Length div 2, 2 at Start + Length; all shown.
    void ShowPositionMarkers(int start, int length);
    void HidePositionMarkers();
    void ShowMouseMarker(int position);
    void HideMouseMarker();
    RulerMarker& PositionMarker(int index) const { return *markers_[index]; }
    RulerMarker& MouseMarker() const { return *mouse_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Horizontal() const;
    void PlaceMarker(RulerMarker& marker, int position);
    void PlaceMarkers();

    TLinjalx* ruler_;
    RulerMarker* markers_[3];
    RulerMarker* mouse_;
    int positions_[3] = {0, 0, 0};
    int mousePosition_ = 0;
    int origin_ = 0;
};

} // namespace lm::editor
