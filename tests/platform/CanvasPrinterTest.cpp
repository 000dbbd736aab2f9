// The printer canvas writing a PDF: text stays text, device caps follow the page and dpi.
#include "platform/gfx/CanvasPrinter.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm::gfx {
namespace {

// Draws a filled rectangle, and text only on request, then returns the raw bytes of the PDF. The
// inner block ends the canvas's life before the file is read, so the bytes come from a finished
// document.
std::string WritePdf(const lm::test::TempFolder& dir, const std::string& name, bool withText) {
    const auto path = dir / name;
    {
        PrinterCanvas pdf(QString::fromStdString(path.string()), 85.6, 54.0, 600);
        EXPECT_TRUE(pdf.IsActive());
        pdf.Brush().SetColor(0x0000FF);
        pdf.Rectangle(100, 100, 800, 400);
        if (withText) {
            pdf.Font().SetHeight(-80);
            pdf.TextOut(120, 150, "Signed text");
        }
        pdf.EndDoc();
    }
    return lm::test::ReadFileBytes(path);
}

TEST(CanvasPrinter, PdfKeepsTextAsText) {
    lm::test::TempFolder dir;
    const std::string withText = WritePdf(dir, "text.pdf", true);
    // The control document: with no text it has no /BaseFont, which shows that the key comes from
    // the text and isn't found in each PDF.
    const std::string shapesOnly = WritePdf(dir, "shapes.pdf", false);
    ASSERT_EQ(withText.rfind("%PDF-", 0), 0u);
    // /FontFile2 is the PDF key for an embedded TrueType font. Text turned into outlines would
    // need no font entries.
    EXPECT_NE(withText.find("/FontFile2"), std::string::npos);
    EXPECT_NE(withText.find("/BaseFont"), std::string::npos);
    EXPECT_EQ(shapesOnly.find("/BaseFont"), std::string::npos);
}

TEST(CanvasPrinter, DeviceCapsFollowThePage) {
    lm::test::TempFolder dir;
    PrinterCanvas pdf(QString::fromStdString((dir / "caps.pdf").string()), 85.6, 54.0, 600);
    EXPECT_EQ(pdf.GetDeviceCaps(DeviceCap::LogPixelsX), 600);
    EXPECT_EQ(pdf.GetDeviceCaps(DeviceCap::LogPixelsY), 600);
    // Qt keeps page sizes in whole points: 85.6 mm may come out up to 0.2 mm larger.
    EXPECT_NEAR(pdf.GetDeviceCaps(DeviceCap::HorzRes), 2022, 5);
    // 54.0 mm / 25.4 * 600 is about 1276 pixels. The tolerance of 5 pixels equals about 0.2 mm at
    // 600 dpi.
    EXPECT_NEAR(pdf.GetDeviceCaps(DeviceCap::VertRes), 1276, 5);
    EXPECT_NEAR(pdf.GetDeviceCaps(DeviceCap::HorzSize), 86, 1);
    EXPECT_GT(pdf.GetDeviceCaps(DeviceCap::PhysicalWidth), 0);
    EXPECT_EQ(pdf.GetDeviceCaps(DeviceCap::BitsPixel), 24);
    // A PDF page has no pixels to read back, so reading one gives ClrInvalid and grabbing an area
    // gives a null image.
    EXPECT_EQ(pdf.Pixel(1, 1), ClrInvalid);
    EXPECT_FALSE(pdf.IsRaster());
    EXPECT_TRUE(pdf.Grab(Rect{0, 0, 4, 4}).isNull());
    EXPECT_EQ(pdf.ClipRect().Right, pdf.GetDeviceCaps(DeviceCap::HorzRes));
}

} // namespace
} // namespace lm::gfx
