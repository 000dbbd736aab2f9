/*
 * Builds the font-colour popup and turns a picked item's tag into a colour. The tag ties the parts
 * together: it is the position in the name, caption, swatch and StdColors lists and the data
 * stored on the action, and FontColorOf takes it to find the colour. Between calls the object
 * keeps its custom colour entry and the last colour accepted in the dialog.
 */
#include "editor/properties/FontColorMenu.h"

#include "editor/properties/ColorCombo.h"
#include "engine/images/BitmapOpsColors.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>

namespace lm::editor {

namespace {

// Indexed by tag like kCaptions, in the order of StdColors with Automatic and Other at 16 and 17;
// the constructor reads both lists up to kFontColorOtherTag, so neither may be shorter.
constexpr const char* kItemNames[] = {"Black1",  "Maroon1",    "Green1", "Olive1",   "Navy1",
                                      "Purple1", "Teal1",      "Gray1",  "Silver1",  "Red1",
                                      "Lime1",   "Yellow1",    "Blue1",  "Fuchsia1", "Aqua1",
                                      "White1",  "Automatic1", "Other1"};
constexpr const char* kCaptions[] = {
    "Black", "Maroon", "Green",  "Olive", "Navy",    "Purple", "Teal",  "Gray",      "Silver",
    "Red",   "Lime",   "Yellow", "Blue",  "Fuchsia", "Aqua",   "White", "Automatic", "Other..."};

constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 12;

// Menu icons as large as the swatches, instead of the style's small icon size.
class SwatchSizedIcons : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_SmallIconSize)
            return kSwatchWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QPixmap SwatchImage(gfx::Color colour) {
    QPixmap image(kSwatchWidth, kSwatchHeight);
    image.fill(ToQColor(colour));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::gray, 0));
    // The outline reaches one pixel beyond the given width and height, so 39 and 11 put it on the
    // last column and row of the 40 x 12 image.
    painter.drawRect(0, 0, 39, 11);
    return image;
}

} // namespace

FontColorMenu::FontColorMenu(QWidget* owner) : pmFontColor(new QMenu(owner)), owner_(owner) {
    if (owner == nullptr)
        ownMenu_.reset(pmFontColor);
    pmFontColor->setObjectName("pmFontColor");
    auto* style = new SwatchSizedIcons;
    // setStyle leaves ownership with the caller; as a child of the menu the style is deleted with
    // it.
    style->setParent(pmFontColor);
    pmFontColor->setStyle(style);
    for (gfx::Color colour : StdColors)
        ilFontColor.push_back(SwatchImage(colour));
    for (int tag = 0; tag <= kFontColorOtherTag; ++tag) {
        QAction* item = pmFontColor->addAction(QString::fromLatin1(kCaptions[tag]));
        item->setObjectName(QString::fromLatin1(kItemNames[tag]));
        item->setData(tag);
        // Tags 0 to 15 get their own swatch, 16 borrows the first one and 17 stays without an
        // icon.
        if (tag < int(ilFontColor.size()))
            item->setIcon(ilFontColor[std::size_t(tag)]);
        else if (tag == kFontColorAutomaticTag)
            item->setIcon(ilFontColor[0]);
        items_.push_back(item);
    }
}

FontColorMenu::~FontColorMenu() = default;

QAction* FontColorMenu::Item(int tag) const {
    return tag >= 0 && tag < int(items_.size()) ? items_[std::size_t(tag)] : nullptr;
}

gfx::Color FontColorMenu::FontColorOf(int tag, gfx::Color current, bool* accepted) {
    if (accepted != nullptr)
        *accepted = true;
    if (tag >= 0 && tag < int(StdColors.size()))
        return StdColors[std::size_t(tag)];
    if (tag == kFontColorAutomaticTag)
        return kWindowTextColor;
    if (tag != kFontColorOtherTag)
        return current;
    // The list holds one entry, rewritten with the object's current colour before the dialog
    // opens.
    const AnsiString entry = CustomColorEntry(current);
    if (customColors_.empty())
        customColors_.push_back(entry);
    else
        customColors_.front() = entry;
    ui::ColorRequest request;
    request.owner = owner_;
    request.customColors = customColors_;
    request.initial = dialogColor_; // the dialog keeps its own colour from the last OK
    bool ok = false;
    const unsigned chosen = ui::Ui().ChooseColor(request, ok);
    if (accepted != nullptr)
        *accepted = ok;
    if (!ok)
        return current;
    dialogColor_ = chosen;
    return chosen;
}

} // namespace lm::editor
