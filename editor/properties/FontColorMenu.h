#pragma once
// The font-colour menu of the property bar (pmFontColor): the 16 standard colours, Automatic
// and Other..., each colour item with a 40 x 12 swatch image of the list ilFontColor.
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <QPixmap>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace lm::editor {

// clWindowText: the colour of Automatic.
inline constexpr gfx::Color kWindowTextColor = 0x80000008;
inline constexpr int kFontColorAutomaticTag = 16;
inline constexpr int kFontColorOtherTag = 17;

class FontColorMenu {
public:
    // The menu belongs to Owner; without one, to this object.
    explicit FontColorMenu(QWidget* owner);
    ~FontColorMenu();
    FontColorMenu(const FontColorMenu&) = delete;
    FontColorMenu& operator=(const FontColorMenu&) = delete;

    QMenu* pmFontColor;
    // ilFontColor: one 40 x 12 image per standard colour.
    std::vector<QPixmap> ilFontColor;

    // The item of a tag (0 to 17); nullptr for any other.
    QAction* Item(int tag) const;
    // The colour item Tag gives an object whose colour is Current: the table colour, the
    // window-text colour for Automatic, the colour dialog for Other... (Current on cancel);
    // any other tag keeps Current. Accepted tells whether a colour was chosen (false only when
    // the dialog was cancelled).
    gfx::Color FontColorOf(int tag, gfx::Color current, bool* accepted = nullptr);
    // ColorDialog1's custom colours ("ColorA=..." lines), kept between calls.
    const std::vector<AnsiString>& CustomColors() const { return customColors_; }

private:
    std::unique_ptr<QMenu> ownMenu_;
    QWidget* owner_;
    std::vector<QAction*> items_;
    std::vector<AnsiString> customColors_;
    gfx::Color dialogColor_ = gfx::kBlack;
};

} // namespace lm::editor
