// Rendering the mixed card of 10 and 1000 objects at 300 dpi onto the printer target (a PDF
// file of the card's page through PrinterCanvas; the renderer draws the records again onto a
// shadow bitmap where the pictures read it, as the printer cannot be read back), against one
// plain QPainter pass drawing the same primitives onto a PDF printer of the same page and
// resolution.
#include "MixedCard.h"
#include "SideBySide.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/CanvasPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using lm::bench::kMixedCardHeightMm;
using lm::bench::kMixedCardWidthMm;

QString PdfPath(const fs::path& layout, const char* who) {
    fs::path path = layout;
    path.replace_extension(std::string(who) + ".pdf");
    return QString::fromStdString(path.string());
}

void BM_PrinterVsPainter(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const fs::path layout = lm::bench::MixedCardLayout(n);
    const auto jpegs = lm::bench::MixedCardJpegs(n);
    const QString oursPdf = PdfPath(layout, "ours");
    const QString peerPdf = PdfPath(layout, "peer");
    bool drawn = true;
    auto ours = [&] {
        lm::gfx::PrinterCanvas pdf(oursPdf, kMixedCardWidthMm, kMixedCardHeightMm, dpi);
        drawn = drawn && pdf.IsActive() &&
                lm::RenderLayoutFile(layout, &pdf, 2) == lm::RenderResult::Drawn;
        pdf.EndDoc();
    };
    auto peer = [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(peerPdf);
        printer.setResolution(dpi);
        const QPageSize size(QSizeF(kMixedCardWidthMm, kMixedCardHeightMm), QPageSize::Millimeter,
                             QString(), QPageSize::ExactMatch);
        printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Millimeter));
        QPainter painter(&printer);
        lm::bench::DrawMixedCard(painter, n, dpi / 25.4, jpegs);
        painter.end();
    };
    lm::bench::SideBySide(state, ours, peer);
    if (!drawn)
        state.SkipWithError("not drawn");
    state.counters["objects"] = n;
    state.counters["ours_pdf_kb"] =
        static_cast<double>(fs::file_size(oursPdf.toStdString())) / 1024;
    state.counters["peer_pdf_kb"] =
        static_cast<double>(fs::file_size(peerPdf.toStdString())) / 1024;
}

BENCHMARK(BM_PrinterVsPainter)
    ->Args({300, 10})
    ->ArgNames({"dpi", "objects"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
// About half a second a pass: a fixed count gives the minimum and median enough passes.
BENCHMARK(BM_PrinterVsPainter)
    ->Args({300, 1000})
    ->ArgNames({"dpi", "objects"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

} // namespace
