/*
 * Runs a print job through one QPainter that is opened in the constructor and stays open across
 * pages until EndDoc or the destructor closes it. The job goes to a caller's printer or to a PDF
 * printer that the canvas owns. Drawing borrows the open painter through BeginPaint, and EndPaint
 * leaves it running. Sizes and capabilities are read from the page layout at the printer's
 * resolution.
 */
#include "platform/gfx/CanvasPrinter.h"

#include "platform/text/Rounding.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace lm::gfx {

PrinterCanvas::PrinterCanvas(QPrinter& printer) : printer_(&printer) {
    painter_.begin(printer_);
}

PrinterCanvas::PrinterCanvas(const QString& pdfPath, double pageWidthMm, double pageHeightMm,
                             int dpi)
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)), printer_(owned_.get()) {
    // Format, file name, resolution and page layout are set before the painter begins, because
    // beginning starts the job with the settings of that moment.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath);
    printer_->setResolution(dpi > 0 ? dpi : 300);
    // ExactMatch keeps the given millimetres instead of snapping to a similar standard page size.
    const QPageSize size(QSizeF(pageWidthMm, pageHeightMm), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    printer_->setPageLayout(
        QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    painter_.begin(printer_);
}

PrinterCanvas::~PrinterCanvas() {
    EndDoc();
}

bool PrinterCanvas::NewPage() {
    // The painter stays active across the page break, so its state carries over to the new page.
    return painter_.isActive() && printer_->newPage();
}

void PrinterCanvas::EndDoc() {
    // The check makes a second call harmless, such as the destructor's after an explicit EndDoc.
    if (painter_.isActive())
        painter_.end();
}

gfx::Size PrinterCanvas::DeviceSize() const {
    const QRect r = printer_->pageLayout().paintRectPixels(printer_->resolution());
    return {r.width(), r.height()};
}

int PrinterCanvas::GetDeviceCaps(DeviceCap cap) const {
    const int dpi = printer_->resolution();
    const QPageLayout layout = printer_->pageLayout();
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    switch (cap) {
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY:
        return dpi;
    case DeviceCap::BitsPixel:
        return 24;
    case DeviceCap::Planes:
        return 1;
    case DeviceCap::NumColors:
        return -1;
    case DeviceCap::HorzRes:
        return paint.width();
    case DeviceCap::VertRes:
        return paint.height();
    case DeviceCap::HorzSize:
        // Dots back to millimetres: 2480 dots at 300 dpi are 2480 * 25.4 / 300 = 209.97.
        return RoundToInt(paint.width() * 25.4 / dpi);
    case DeviceCap::VertSize:
        return RoundToInt(paint.height() * 25.4 / dpi);
    case DeviceCap::PhysicalWidth:
        return full.width();
    case DeviceCap::PhysicalHeight:
        return full.height();
    case DeviceCap::PhysicalOffsetX:
        return paint.left() - full.left();
    case DeviceCap::PhysicalOffsetY:
        return paint.top() - full.top();
    }
    return 0;
}

QPainter* PrinterCanvas::BeginPaint(Under) {
    // Null after EndDoc or a failed start.
    return painter_.isActive() ? &painter_ : nullptr;
}

void PrinterCanvas::EndPaint(QPainter*) {}

} // namespace lm::gfx
