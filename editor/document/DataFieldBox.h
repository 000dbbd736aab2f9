#pragma once
// The control of a data-field object of an interface layout: an optional caption row above a
// sunken white field showing the field reference.
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicControl.h"

namespace lm::editor {

class DataFieldBox : public ui::GraphicControl {
public:
    DataFieldBox();

    const gfx::Font& Font() const { return font_; }
    void SetFont(const gfx::Font& font);
    // Box colour (the field's background).
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color color);
    // The card's colour behind the caption row.
    void SetCardColor(gfx::Color color) {
        cardColor_ = color;
        StateChanged();
    }

    // lon: a caption row; lfx: its text (empty: the field name without "[DB]").
    bool CaptionRow() const { return captionRow_; }
    void SetCaptionRow(bool on);
    void SetCaptionText(const AnsiString& text);
    // mul: the height is the object's own; otherwise it follows the font.
    bool FreeHeight() const { return freeHeight_; }
    void SetFreeHeight(bool on);
    // The field reference as shown (dat).
    const AnsiString& DataText() const { return data_; }
    void SetDataText(const AnsiString& text);

    // Height of an edit box in the font, and of the caption row (a label's height + 2).
    int FieldHeight() const;
    int CaptionHeight() const;
    // The height the box takes without a free height.
    int NaturalHeight() const;

    void Paint(gfx::Canvas& canvas) override;

private:
    gfx::Font font_;
    gfx::Color color_ = 0xFFFFFF;
    gfx::Color cardColor_ = 0xFFFFFF;
    bool captionRow_ = false;
    bool freeHeight_ = false;
    AnsiString caption_;
    AnsiString data_;
};

// Every "[DB]" removed (found without regard to case).
AnsiString RemoveDBMarkers(const AnsiString& text);

} // namespace lm::editor
