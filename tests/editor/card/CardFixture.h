#pragma once
// A card with a document on it and the selection over it, for the card tests; objects are
// added from records in millimetres.
#include "editor/card/Selection.h"
#include "editor/document/LayoutDocument.h"
#include "platform/ui/GraphicContainer.h"

#include <QImage>
#include <string>

namespace lm::editor::test {

class CardFixture {
public:
    CardFixture();
    ui::GraphicContainer card;
    LayoutDocument doc;
    Selection sel;
    int notices = 0;

    // A rectangle shape at the pixel place (zoom 1: 4 pixels a millimetre).
    LayoutObject& AddShape(int left, int top, int width, int height);
    // A fixed text at the pixel place.
    LayoutObject& AddText(int left, int top, int width, int height, const std::string& extra = "");
    LayoutObject& Object(int index) const { return doc.At(index); }
    // The whole card painted as the screen shows it, controls and frames.
    QImage Painted();
    // Left, top, width, height of the object's control.
    static std::string Bounds(const LayoutObject& object);
};

} // namespace lm::editor::test
