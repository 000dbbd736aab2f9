#pragma once
// A canvas on a printer (QPrinter), PDF output included. Coordinates are printer dots from the
// top-left of the printable area; text stays text and shapes stay vectors. Pixels cannot be
// read back. Painting begins with the canvas (the print job starts) and ends with EndDoc or
// the destructor.
#include "platform/gfx/Canvas.h"

#include <QPainter>
#include <QString>
#include <memory>

class QPrinter;

namespace lm::gfx {

class PrinterCanvas : public Canvas {
public:
    // Draws on Printer, which must outlive the canvas.
    explicit PrinterCanvas(QPrinter& printer);
    // A PDF file of one page size (millimetres) at Dpi, no margins.
    PrinterCanvas(const QString& pdfPath, double pageWidthMm, double pageHeightMm, int dpi);
    ~PrinterCanvas() override;

    QPrinter& Printer() { return *printer_; }
    // False when the job could not be started.
    bool IsActive() const { return painter_.isActive(); }
    bool NewPage();
    // Finishes the job (writes the file); drawing afterwards does nothing.
    void EndDoc();

    gfx::Size DeviceSize() const override;
    int GetDeviceCaps(DeviceCap cap) const override;

protected:
    QPainter* BeginPaint(Under under) override;
    void EndPaint(QPainter* painter) override;

private:
    std::unique_ptr<QPrinter> owned_;
    QPrinter* printer_;
    QPainter painter_;
};

} // namespace lm::gfx
