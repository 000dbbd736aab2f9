#pragma once
// A ruler panel: one windowless ruler (TLinjalx) on its own container, placed so that its
// zero stays on the card's edge whatever the scroll position.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TLinjalx* ruler_;
    int origin_ = 0;
};

} // namespace lm::editor
