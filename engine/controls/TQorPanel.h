#pragma once
// A panel that reports the mouse entering and leaving it and can be transparent: then neither
// background, bevel nor caption is drawn and what its parent paints shows through.
#include "engine/common/NotifyEvent.h"
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <QWidget>

namespace lm {

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TQorPanel : public QWidget {
public:
    explicit TQorPanel(QWidget* parent = nullptr);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    gfx::Color Color() const { return color_; }
    void SetColor(gfx::Color color);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);

    // Called with the panel as sender; unassigned events do nothing.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool transparent_ = false;
    AnsiString caption_;
    gfx::Color color_;
    TPanelBevel bevelOuter_ = bvRaised;
};

} // namespace lm
