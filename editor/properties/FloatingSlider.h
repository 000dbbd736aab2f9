#pragma once
// The floating slider of the tolerance and opacity buttons: the hidden panel paFloating with
// the horizontal track bar tbFloating, opened under a tool button whose tag holds the value.
// It stays open until the track bar loses the focus to another control of the window (the
// exit), or it is closed. The panel's tag is the button it serves.
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

class QFrame;
class QSlider;
class QToolButton;
class QWidget;

namespace lm::editor {

class FloatingSlider {
public:
    // The panel and its track bar as children of Window, hidden.
    explicit FloatingSlider(QWidget* window);
    // Ends the exit watch; the widgets stay with the window.
    ~FloatingSlider();
    FloatingSlider(const FloatingSlider&) = delete;
    FloatingSlider& operator=(const FloatingSlider&) = delete;

    QFrame* paFloating = nullptr;
    QSlider* tbFloating = nullptr;

    // Top-left of the panel under a button (its rectangle in the window's client
    // coordinates), right edges aligned; held inside the window's width so nothing is cut off.
    static QPoint PlaceUnder(const QRect& button, int panelWidth, int windowWidth);

    // Places the panel under Button, gives the track bar the range, tick frequency and the
    // button's tag as position, shows it and focuses the track bar.
    void Open(QToolButton* button, int minimum, int maximum, int frequency);
    // Hides the panel and forgets the served button; a focused track bar first gives the focus
    // to FocusTo. Neither is an exit.
    void Hide(QWidget* focusTo);
    bool IsOpen() const;
    // The button the open slider serves; null when none.
    QToolButton* Served() const { return served_; }

    // The track bar lost the focus to another control of the window.
    std::function<void()> exited;

private:
    QWidget* window_;
    QPointer<QToolButton> served_;
    QPointer<QObject> exitWatch_;
    bool hiding_ = false;
};

} // namespace lm::editor
