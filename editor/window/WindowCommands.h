#pragma once
// The editor window's own commands of the main tool bar that no other concern holds: the
// stripe and chip coding, the encoding button's picture, and the double click on an empty
// part of the card (or its background), which opens the layout properties.
#include <QObject>

namespace lm::editor {

class TMain;

class WindowCommands : public QObject {
public:
    // Watches the window's card for double clicks.
    explicit WindowCommands(TMain& window);
    ~WindowCommands() override;

    // The coding dialog on the layout's track texts; OK marks the layout changed. The
    // encoding button is refreshed either way.
    bool btMagClick();
    // Image 4 (set) while a track text or a chip layout is set, image 24 otherwise.
    void UpdateEncodingButton();
    int EncodingImage() const { return encodingImage_; }
    // Pointer tool, the layout-properties command, no rubber band after it.
    void pCardDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMain& main_;
    int encodingImage_ = 0;
};

} // namespace lm::editor
