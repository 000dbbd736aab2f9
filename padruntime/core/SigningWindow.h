#pragma once
// The on-screen pad of the interactive mode: a signing area showing the background picture,
// signed with mouse, pen tablet or touch, and the buttons OK, Clear and Cancel.
#include "padruntime/core/StrokeData.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPushButton;

namespace lm::padrt {

// The pad's surface (StrokeSet area) scaled to the widget; strokes are kept in surface units.
class SigningArea : public QWidget {
public:
    explicit SigningArea(QWidget* parent = nullptr);

    // Picture shown at Placement (surface units) as the pad's screen shows it: a one-bit
    // picture inverted, any other as it is; a null picture shows none.
    void SetBackground(const QImage& picture, const QRectF& placement);
    void SetInk(const QColor& color, int width);
    const StrokeSet& Strokes() const { return strokes_; }
    void Clear();

    // Pen input in widget coordinates: a stroke starts at PenDown and grows with PenMove
    // until PenUp.
    void PenDown(const QPointF& position);
    void PenMove(const QPointF& position);
    void PenUp();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    bool event(QEvent* event) override;

private:
    StrokePoint ToSurface(const QPointF& position) const;
    QPointF ToWidget(const StrokePoint& point) const;

    StrokeSet strokes_;
    bool penDown_ = false;
    QImage background_;
    QRectF placement_;
    QColor ink_ = Qt::black;
    int inkWidth_ = 1;
};

class SigningWindow : public QDialog {
public:
    explicit SigningWindow(QWidget* parent = nullptr);

    SigningArea* Area() const { return area_; }
    // The strokes when the window was closed with OK and holds some; nullopt otherwise.
    std::optional<StrokeSet> Result() const;

    void btOKClick();
    void btClearClick();
    void btCancelClick();

private:
    SigningArea* area_;
    QPushButton* btOK_;
    QPushButton* btClear_;
    QPushButton* btCancel_;
};

} // namespace lm::padrt
