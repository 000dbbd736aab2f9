#include "editor/dialogs/dlgPasteSpec.h"

#include "platform/ui/FakeUi.h"
#include "tests/platform/MetafileFixtures.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// Holds just the kinds asked for. The metafile bytes are no valid EMF, so a case with that flag
// checks that the format counts by being present, not that it can be drawn.
std::unique_ptr<QMimeData> Clip(bool text, bool metafile, bool bitmap) {
    auto data = std::make_unique<QMimeData>();
    if (text)
        data->setText("Hej");
    if (metafile)
        data->setData(kEmfMimeType, QByteArray("not really a metafile"));
    if (bitmap) {
        QImage image(40, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
    }
    return data;
}

TEST(ChoosePasteFormats, OneKindNeedsNoDialog) {
    struct Case {
        bool text, metafile, bitmap;
        const char* result;
    };
    const Case cases[] = {
        {false, false, false, ""},
        {true, false, false, "1\t0\t0\t"},
        {false, true, false, "0\t1\t0\t"},
        {false, false, true, "0\t0\t1\t"},
    };
    for (const Case& c : cases) {
        // A new fake for each case keeps clipboards and expectations apart. No modal is announced,
        // as zero or one kind leaves nothing to choose.
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        fake.SetClipboard(Clip(c.text, c.metafile, c.bitmap));
        EXPECT_EQ(ChoosePasteFormats(), c.result);
        fake.Verify();
    }
}

TEST(ChoosePasteFormats, SeveralKindsAskWhichToPaste) {
    struct Case {
        bool uncheckText, uncheckBitmap;
        int answer;
        const char* result;
    };
    // Accepting with both boxes cleared gives three zero flags, while cancelling gives an empty
    // string, so a caller can tell the two apart.
    const Case cases[] = {
        {false, false, QDialog::Accepted, "1\t0\t1\t"},
        {true, false, QDialog::Accepted, "0\t0\t1\t"},
        {true, true, QDialog::Accepted, "0\t0\t0\t"},
        {false, false, QDialog::Rejected, ""},
    };
    for (const Case& c : cases) {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        fake.SetClipboard(Clip(true, false, true));
        fake.ExpectModal([&c](QDialog& dialog) {
            auto& form = dynamic_cast<TdlgPasteSpec&>(dialog);
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Klistra in från klippbord"));
            EXPECT_TRUE(form.ckTx->isEnabled());
            EXPECT_TRUE(form.ckTx->isChecked());
            EXPECT_FALSE(form.ckMf->isEnabled());
            EXPECT_FALSE(form.laMf->isEnabled());
            EXPECT_FALSE(form.ckMf->isChecked());
            EXPECT_TRUE(form.ckBm->isChecked());
            EXPECT_EQ(form.lText->text(), "Hej");
            // The 40 x 10 bitmap is narrower than the box: full height, centred across.
            EXPECT_EQ(form.imBm->geometry(), QRect(2, 1, 108, 27));
            EXPECT_FALSE(form.imBm->pixmap().isNull());
            if (c.uncheckText)
                form.ckTx->setChecked(false);
            if (c.uncheckBitmap)
                form.ckBm->setChecked(false);
            return c.answer;
        });
        EXPECT_EQ(ChoosePasteFormats(), c.result);
        fake.Verify();
    }
}

TEST(ChoosePasteFormats, MetafileSampleIsDrawnInTheBoxProportions) {
    // A 96 x 48 EMF holding one blue rectangle over its whole extent; and bytes that are no
    // metafile, which show no sample but still offer the row.
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0xFF0000, 0, 0, 96, 48);
    for (bool valid : {true, false}) {
        ui::FakeUi fake;
        ui::ScopedUi scoped(fake);
        auto data = std::make_unique<QMimeData>();
        data->setText("Hej");
        data->setData(kEmfMimeType, valid ? QByteArray(reinterpret_cast<const char*>(emf.data()),
                                                       static_cast<qsizetype>(emf.size()))
                                          : QByteArray("not really a metafile"));
        fake.SetClipboard(std::move(data));
        fake.ExpectModal([valid](QDialog& dialog) {
            auto& form = dynamic_cast<TdlgPasteSpec&>(dialog);
            EXPECT_TRUE(form.ckMf->isEnabled());
            EXPECT_TRUE(form.laMf->isEnabled());
            EXPECT_TRUE(form.ckMf->isChecked());
            EXPECT_FALSE(form.ckBm->isEnabled());
            // The left edge is (111 - 54) div 2 = 28, plus the shift of 1.
            if (valid) {
                // Narrower than the box: full height, width round(96 x 27 / 48), centred.
                EXPECT_EQ(form.imMf->geometry(), QRect(29, 1, 54, 27));
                const QImage shown = form.imMf->pixmap().toImage();
                EXPECT_FALSE(shown.isNull());
                // EXPECT_FALSE lets the handler run on after a failure, so this guard keeps the
                // pixel read away from a null image.
                if (!shown.isNull()) {
                    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2),
                              QColor(0, 0, 255));
                }
            } else {
                EXPECT_TRUE(form.imMf->pixmap().isNull());
            }
            form.ckTx->setChecked(false);
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(ChoosePasteFormats(), "0\t1\t0\t");
        fake.Verify();
    }
}

TEST(ChoosePasteFormats, AWindowsMetafileAloneIsSampledToo) {
    // A 96 x 48 WMF holding one blue rectangle over its whole extent, with no EMF beside it.
    const auto wmf = gfx::testing::MakeWmf(1440, 720, 1440, 0xFF0000, 0, 0, 1440, 720);
    ui::FakeUi fake;
    ui::ScopedUi scoped(fake);
    auto data = std::make_unique<QMimeData>();
    data->setText("Hej");
    data->setData(kWmfMimeType, QByteArray(reinterpret_cast<const char*>(wmf.data()),
                                           static_cast<qsizetype>(wmf.size())));
    fake.SetClipboard(std::move(data));
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgPasteSpec&>(dialog);
        EXPECT_TRUE(form.ckMf->isEnabled());
        EXPECT_EQ(form.imMf->geometry(), QRect(29, 1, 54, 27));
        const QImage shown = form.imMf->pixmap().toImage();
        EXPECT_FALSE(shown.isNull());
        if (!shown.isNull()) {
            EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 0, 255));
        }
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ChoosePasteFormats(), "");
    fake.Verify();
}

// The tighter side sets the scale, up or down, and the other side is centred with the half pixel
// cut off. 222 x 27 is too wide: it is halved to 111 x 14 and its top is (27 - 14) div 2 = 6. 40 x
// 10 grows by 2.7 to 108 x 27 and its left is (111 - 108) div 2 = 1.
TEST(SampleRect, ProportionsInTheFrame) {
    EXPECT_EQ(SampleRect(111, 27), QRect(0, 0, 111, 27));
    EXPECT_EQ(SampleRect(222, 27), QRect(0, 6, 111, 14));  // height round(13.5) = 14
    EXPECT_EQ(SampleRect(10, 27), QRect(50, 0, 10, 27));   // (111 - 10) div 2
    EXPECT_EQ(SampleRect(100, 100), QRect(42, 0, 27, 27)); // (111 - 27) div 2
    EXPECT_EQ(SampleRect(40, 10), QRect(1, 0, 108, 27));
}

TEST(SampleRect, NoSizeFillsTheWholeBox) {
    const std::pair<int, int> sizes[] = {{0, 27}, {111, 0}, {-5, 10}, {10, -5}, {0, 0}};
    for (const auto& [width, height] : sizes)
        EXPECT_EQ(SampleRect(width, height), QRect(0, 0, 111, 27)) << width << "x" << height;
}

} // namespace
} // namespace lm::editor
