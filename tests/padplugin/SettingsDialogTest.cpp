// The pad settings window and mode 0 of the settings export, driven through the strict UI fake;
// the background editor is scripted.
#include "editor/properties/ColorCombo.h"
#include "engine/layout/PackedLayout.h"
#include "engine/render/Renderer.h"
#include "padplugin/core/BackgroundEditor.h"
#include "padplugin/core/CaptureEntry.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadBackground.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/registry/Registry.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/padplugin/CaptureWindowScript.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lm::pad {
namespace {

// A packed layout of the pad's card (80 x 49.75 mm) with the records given after the header.
std::string PadLayout(const std::vector<std::string>& records) {
    // The first record gives the card's size. Pictures are drawn at 4 pixels per millimetre, so 80
    // x 49.75 mm becomes 320 x 199 pixels.
    std::string text = "typcsz\twid80.00\thei49.75\t\r\n";
    for (const std::string& r : records)
        text += r + "\r\n";
    return PackLayout(text, {});
}

// The left half black.
const std::string kHalfBlack = "typshp\tlft0\ttop0\twid40\thei49.75\tbcl0\tpcl0\t";

// Gives each test its own registry file and an empty runtime folder, which the code under test
// finds through LM_LIBRARY_DIR. The order of the members matters: the paths are built from folder,
// and scoped refers to fake, so both of those must be declared first.
class SettingsDialogTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    std::filesystem::path runtime = folder / "Direzivav_redist";
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};

    void SetUp() override {
        std::filesystem::create_directories(runtime);
        ResetPadSettingsState();
    }
    void TearDown() override { ResetPadSettingsState(); }

    // Gives nullopt both when the key is missing and when it has no such value, so a test can tell
    // that nothing was stored at all.
    static std::optional<AnsiString> Stored() {
        auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, false);
        if (!key || !key->ValueExists(kSettingsValue))
            return std::nullopt;
        return key->ReadString(kSettingsValue);
    }
    static void Store(const AnsiString& value) {
        auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, true);
        key->WriteString(kSettingsValue, value);
    }
    // Clicks the background button of D, answering Messages message boxes with OK.
    void EditBackground(TdlgvEzaSettings& d, int messages) {
        // The boxes are queued before the click because they open during it. Each nullopt leaves
        // that part of the box unchecked; tests that care about the text read it from fake.shown()
        // afterwards.
        for (int i = 0; i < messages; ++i)
            fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        d.btEditBackClick();
    }
    // Runs mode 0; Script acts on the shown window and gives its result.
    bool RunDialog(AnsiString& settings, bool& changed,
                   std::function<int(TdlgvEzaSettings&)> script) {
        // Queued first, because RunPadSettings returns only after the window has closed. The
        // script is captured by value, so the queued function does not depend on this call's
        // parameter. The cast is to a reference and throws if another kind of dialog opens.
        fake.ExpectModal(
            [script](QDialog& dialog) { return script(dynamic_cast<TdlgvEzaSettings&>(dialog)); });
        return RunPadSettings(0, settings, changed);
    }
    std::filesystem::path WriteRuntimeFile(const std::string& name, const std::string& bytes) {
        return folder.write("Direzivav_redist/" + name, bytes);
    }
};

TEST_F(SettingsDialogTest, ScriptedRunStoresTheSettingsTextOfTheBoxes) {
    // Mode 0 does not fill the window from the caller's text. It uses the settings in memory or
    // the registry, and with nothing stored the boxes show their defaults.
    AnsiString settings = "ignored";
    bool changed = false;
    const bool ok = RunDialog(settings, changed, [this](TdlgvEzaSettings& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Inställningar vEza"));
        EXPECT_EQ(d.cbSize->currentText(), "Normal");
        EXPECT_EQ(d.cbPenSize->currentText(), "Normal");
        EXPECT_EQ(d.cbPenColor->Text(), "Svart");
        d.cbSize->setCurrentIndex(2);
        d.cbPenSize->setCurrentIndex(2);
        // Item 16 is the custom colour. Selecting it from code does not open the colour dialog, so
        // the handler is called by hand below, after the dialog's answer has been queued.
        d.cbPenColor->setCurrentIndex(16);
        // Colours are numbers with red in the lowest byte, while the settings text has red first.
        // 0x00563412 has red 12, green 34 and blue 56, and so becomes "123456".
        fake.ExpectColor(0x00563412, true);
        d.cbPenColorChange();
        EXPECT_EQ(d.cbPenColor->Hint(), "123456");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(changed);
    EXPECT_EQ(settings, "Size=Large\tPenSize=Bold\tPenColor=123456\t");
    EXPECT_EQ(PadSettingsText(), settings);
    // The registry gets semicolons where the text handed to the caller has tabs.
    EXPECT_EQ(Stored(), AnsiString("Size=Large;PenSize=Bold;PenColor=123456;"));
    fake.Verify();
}

TEST_F(SettingsDialogTest, CancelStoresNothing) {
    Store("Size=Small;");
    AnsiString settings = "host";
    // Starts as true, so that the false below must come from the call.
    bool changed = true;
    const bool ok = RunDialog(settings, changed, [](TdlgvEzaSettings& d) {
        EXPECT_EQ(d.cbSize->currentText(), "Liten");
        d.cbSize->setCurrentIndex(2);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(changed);
    EXPECT_EQ(settings, "host");
    // Opening the window loaded the stored settings into memory. Cancelling keeps them there, but
    // drops the choice made in the window and leaves the caller's text alone.
    EXPECT_EQ(PadSettingsText(), "Size=Small\t");
    EXPECT_EQ(Stored(), AnsiString("Size=Small;"));
    fake.Verify();
}

// The buttons close the window: OK accepts and stores, Cancel rejects and stores nothing.
TEST_F(SettingsDialogTest, TheButtonsCloseTheWindow) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The OK round leaves Size=Large both in memory and in the registry, so each round starts
        // over from Size=Small.
        ResetPadSettingsState();
        Store("Size=Small;");
        AnsiString settings;
        // Starts as the opposite of what is expected, so a call that left it alone would fail.
        bool changed = !ok;
        EXPECT_EQ(RunDialog(settings, changed,
                            [ok](TdlgvEzaSettings& d) {
                                d.cbSize->setCurrentIndex(2);
                                int closed = 0;
                                // Counts the finished signal: a click must close the window once,
                                // not twice through two connections.
                                QObject::connect(&d, &QDialog::finished, [&] { ++closed; });
                                (ok ? d.Button1 : d.Button2)->click();
                                EXPECT_EQ(closed, 1);
                                // Returns the result the button set, so the outcome of RunDialog
                                // comes from the click and not from the script.
                                return d.result();
                            }),
                  ok);
        EXPECT_EQ(changed, ok);
        EXPECT_EQ(Stored(), AnsiString(ok ? "Size=Large;" : "Size=Small;"));
    }
    fake.Verify();
}

// The window's parts carry the names of the form; before it is filled both sizes show Normal.
TEST_F(SettingsDialogTest, TheWindowNamesItsParts) {
    TdlgvEzaSettings d(nullptr);
    const std::pair<const char*, QObject*> parts[] = {
        {"Label1", d.Label1},       {"cbSize", d.cbSize},         {"Label2", d.Label2},
        {"cbPenSize", d.cbPenSize}, {"Label3", d.Label3},         {"cbPenColor", d.cbPenColor},
        {"Label4", d.Label4},       {"Panel3", d.Panel3},         {"Panel4", d.Panel4},
        {"Image1", d.Image1},       {"btEditBack", d.btEditBack}, {"Button1", d.Button1},
        {"Button2", d.Button2},
    };
    for (const auto& [name, part] : parts) {
        EXPECT_NE(part, nullptr) << name;
        // Looks each part up by its object name, which ties the name to the very widget that the
        // member points to.
        EXPECT_EQ(d.findChild<QObject*>(name), part) << name;
    }
    EXPECT_EQ(d.cbSize->currentText(), "Normal");
    EXPECT_EQ(d.cbPenSize->currentText(), "Normal");
}

// Sets the application font for one scope.
class ScopedAppFont {
public:
    // The old font is copied in the initialiser list, before the body replaces it. The destructor
    // puts it back however the scope is left.
    explicit ScopedAppFont(const QFont& font) : old_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ScopedAppFont() { QApplication::setFont(old_); }

private:
    QFont old_;
};

// Geometry as text, such as "10,20 341x294", so that a failed comparison shows both rectangles in
// readable form.
std::string GeometryText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

TEST_F(SettingsDialogTest, OpensAtTheSizeItsLayoutAsksCentredOnTheScreen) {
    // At the test font and at a large one, whose texts need more than the form's own size.
    for (const double scale : {1.0, 1.5}) {
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * scale);
        // Lives for one round, so the next round scales the original font and not one that is
        // already scaled.
        ScopedAppFont scopedFont(font);
        AnsiString settings;
        bool changed = false;
        RunDialog(settings, changed, [scale](TdlgvEzaSettings& d) {
            // The size the layout asks for, but no less than the form's minimum. With the larger
            // font the hint grows, and the window must grow with it instead of cutting off its
            // texts.
            const QSize asked = d.sizeHint().expandedTo(d.minimumSize());
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_EQ(
                GeometryText(d.geometry()),
                GeometryText(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, asked, screen)))
                << scale;
            return int(QDialog::Rejected);
        });
    }
    fake.Verify();
}

TEST_F(SettingsDialogTest, HostTextIsShownAndNeverSaved) {
    AnsiString host = "Size=Small\tPenColor=FF0000\tBackground=other.bmp\t";
    bool changed = false;
    // Mode 2 makes the host's text the current settings. From then on the window is filled from
    // it, and OK changes the text in memory without writing to the registry.
    RunPadSettings(2, host, changed);
    AnsiString settings;
    const bool ok = RunDialog(settings, changed, [](TdlgvEzaSettings& d) {
        EXPECT_EQ(d.cbSize->currentText(), "Liten");
        EXPECT_EQ(d.cbPenColor->Text(), Utf8ToAnsi("Röd"));
        d.cbPenSize->setCurrentIndex(0);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ok);
    // The text is built anew from the boxes, in the order size, pen size, colour. Background has
    // no box and is therefore dropped, although the host had passed it.
    EXPECT_EQ(settings, "Size=Small\tPenSize=Fine\tPenColor=FF0000\t");
    EXPECT_EQ(PadSettingsText(), settings);
    EXPECT_EQ(Stored(), std::nullopt);
    fake.Verify();
}

TEST_F(SettingsDialogTest, FillAndCopyBackFollowTheStoredValues) {
    // Names and values are matched without regard to case and written back in their standard form:
    // "size=large" gives "Size=Large" and "ff00ff" gives "FF00FF". Values equal to the default are
    // left out when writing back, as with the black pen in the second row. An unknown size falls
    // back to Normal. A colour must have six hex digits, so "12345" selects the custom item with a
    // black hint.
    struct Case {
        AnsiString settings;
        const char* size;
        const char* pen;
        const char* colour;
        AnsiString hint;
        AnsiString back;
    } cases[] = {
        {"Size=Large\tPenSize=Fine\tPenColor=FF0000\t", "Stor", "Fin", "Röd", "FF0000",
         "Size=Large\tPenSize=Fine\tPenColor=FF0000\t"},
        {"size=large\tpensize=bold\t", "Stor", "Fet", "Svart", "000000",
         "Size=Large\tPenSize=Bold\t"},
        {"Size=Huge\tPenSize=Normal\tPenColor=000000\tBackground=x.bmp\t", "Normal", "Normal",
         "Svart", "000000", ""},
        {"PenColor=123456\t", "Normal", "Normal", "Välj...", "123456", "PenColor=123456\t"},
        {"PenColor=ff00ff\t", "Normal", "Normal", "Magenta", "FF00FF", "PenColor=FF00FF\t"},
        {"PenColor=nonsense\t", "Normal", "Normal", "Välj...", "000000", ""},
        {"PenColor=12345\t", "Normal", "Normal", "Välj...", "000000", ""},
    };
    for (const auto& c : cases) {
        // A new window for each row, so that no choice carries over from the row before.
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings(c.settings);
        EXPECT_EQ(d.cbSize->currentText(), c.size) << c.settings;
        EXPECT_EQ(d.cbPenSize->currentText(), c.pen) << c.settings;
        EXPECT_EQ(d.cbPenColor->Text(), Utf8ToAnsi(c.colour)) << c.settings;
        EXPECT_EQ(d.cbPenColor->Hint(), c.hint) << c.settings;
        EXPECT_EQ(d.SettingsText(), c.back) << c.settings;
    }
    fake.Verify();
}

TEST_F(SettingsDialogTest, InvalidColourShowsABlackSwatch) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("PenColor=xyz\t");
    d.cbPenColor->resize(101, 22);
    const QImage image = d.cbPenColor->grab().toImage();
    int black = 0;
    // Counts black in columns 4 to 16 only, where the swatch lies, so that the item's text cannot
    // add to the count. A black swatch of 11 x 11 pixels gives at least 121.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 4; x < 17; ++x)
            black += image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GE(black, 11 * 11);
}

TEST_F(SettingsDialogTest, PickingAPaletteItemStoresItsHex) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    d.cbPenColor->setCurrentIndex(12);
    d.cbPenColorChange();
    // Item 12 is blue. The hint has red first, so blue is "0000FF" here, while the same colour as
    // a number is 0xFF0000.
    EXPECT_EQ(d.cbPenColor->Hint(), "0000FF");
    EXPECT_EQ(d.SettingsText(), "PenColor=0000FF\t");
    fake.Verify();
}

// Every item of the open list is drawn over the list's base colour, the selected one over the
// highlight, each with the swatch of its colour; the closed box shows its item the same way.
TEST_F(SettingsDialogTest, PenColourItemsAreDrawnOverTheirBackground) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("PenColor=0000FF\t");
    ASSERT_EQ(d.cbPenColor->currentIndex(), 12);
    const QPalette& palette = d.cbPenColor->palette();
    d.cbPenColor->resize(140, 22);
    // The list must be open to have its items laid out, and the grab is taken before it is hidden
    // again.
    d.cbPenColor->showPopup();
    QAbstractItemView* list = d.cbPenColor->view();
    list->setCurrentIndex(list->model()->index(12, 0));
    const QImage image = list->viewport()->grab().toImage();
    d.cbPenColor->hidePopup();
    struct Case {
        int row;
        QColor swatch, background;
    } cases[] = {
        {0, QColor(0, 0, 0), palette.color(QPalette::Base)},
        {9, QColor(255, 0, 0), palette.color(QPalette::Base)},
        {12, QColor(0, 0, 255), palette.color(QPalette::Highlight)},
    };
    for (const Case& c : cases) {
        const QRect item = list->visualRect(list->model()->index(c.row, 0));
        // A row scrolled out of view would have its pixels read from outside the image, so the
        // test stops here instead.
        ASSERT_TRUE(image.rect().contains(item)) << c.row;
        const QPoint swatch = editor::ColorSwatchRect(item).center();
        EXPECT_EQ(image.pixelColor(swatch), c.swatch) << c.row;
        // Near the right edge there is neither swatch nor text, so the pixel shows the bare
        // background. The check on the item's top row shows that the fill reaches the edge and not
        // just the area behind the text.
        EXPECT_EQ(image.pixelColor(item.right() - 2, item.center().y()), c.background) << c.row;
        EXPECT_EQ(image.pixelColor(item.right() - 2, item.top()), c.background) << c.row;
    }

    const QImage box = d.cbPenColor->grab().toImage();
    QStyleOptionComboBox option;
    option.initFrom(d.cbPenColor);
    const QRect field = d.cbPenColor->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, d.cbPenColor);
    // 50 pixels into the field is past both the swatch and the short colour name, so the box's own
    // background shows there.
    EXPECT_EQ(box.pixelColor(field.left() + 50, field.center().y()), palette.color(QPalette::Base));
}

TEST_F(SettingsDialogTest, TheCustomItemDrawnWithoutAHintIsBlack) {
    TdlgvEzaSettings d(nullptr);
    d.cbPenColor->SetHint("");
    QImage image(120, editor::kColorItemHeight, QImage::Format_RGB32);
    // Magenta is not a colour the item is drawn in, so a pixel that was not painted stands out.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    d.cbPenColorDrawItem(painter, 16, image.rect(), false);
    painter.end();
    EXPECT_EQ(image.pixelColor(7, 7), QColor(Qt::black));
    // Drawing also settles the hint: afterwards it holds the black that was shown.
    EXPECT_EQ(d.cbPenColor->Hint(), "000000");
}

TEST_F(SettingsDialogTest, TheCustomItemShowsTheColourOfItsHint) {
    struct Case {
        const char* hint;
        // The hint is read with red first: "00FF80" is red 0, green 255 and blue 128.
        QColor swatch;
    } cases[] = {{"FF0000", QColor(255, 0, 0)}, {"00FF80", QColor(0, 255, 128)}};
    for (const Case& c : cases) {
        TdlgvEzaSettings d(nullptr);
        d.cbPenColor->SetHint(c.hint);
        QImage image(120, editor::kColorItemHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        d.cbPenColorDrawItem(painter, 16, image.rect(), false);
        painter.end();
        EXPECT_EQ(image.pixelColor(7, 7), c.swatch) << c.hint;
        EXPECT_EQ(d.cbPenColor->Hint(), c.hint);
    }
}

// Every swatch has a black frame, also the white one, selected or not.
TEST_F(SettingsDialogTest, SwatchesAreFramedInBlack) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    for (const bool selected : {false, true}) {
        QImage image(120, editor::kColorItemHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // Item 15 is white, the swatch that would be hard to see on a light list without its
        // frame.
        d.cbPenColorDrawItem(painter, 15, image.rect(), selected);
        painter.end();
        const QRect swatch = editor::ColorSwatchRect(image.rect());
        EXPECT_EQ(image.pixelColor(swatch.topLeft()), QColor(Qt::black)) << selected;
        EXPECT_EQ(image.pixelColor(swatch.bottomRight()), QColor(Qt::black)) << selected;
        EXPECT_EQ(image.pixelColor(swatch.center()), QColor(Qt::white)) << selected;
    }
}

// The frame is a thin black line whatever pen the painter held before, e.g. the text pen
// of the item drawn just before on the same painter.
TEST_F(SettingsDialogTest, SwatchFramesAreBlackWhateverPenThePainterHeld) {
    // A coloured hairline, a wide pen and no pen at all: a frame drawn with the painter's current
    // pen would get the wrong colour, be too thick or be missing.
    const QPen pens[] = {QPen(Qt::red, 0), QPen(Qt::white, 3), QPen(Qt::NoPen)};
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    for (const QPen& pen : pens) {
        QImage image(120, editor::kColorItemHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.setPen(pen);
        d.cbPenColorDrawItem(painter, 15, image.rect(), false);
        painter.end();
        const QRect swatch = editor::ColorSwatchRect(image.rect());
        const QString name = pen.color().name() + " " + QString::number(pen.style());
        EXPECT_EQ(image.pixelColor(swatch.topLeft()), QColor(Qt::black)) << name.toStdString();
        EXPECT_EQ(image.pixelColor(swatch.bottomRight()), QColor(Qt::black)) << name.toStdString();
        // White one pixel inside the corner and no black one pixel outside it together show that
        // the frame is exactly one pixel wide.
        EXPECT_EQ(image.pixelColor(swatch.topLeft() + QPoint(1, 1)), QColor(Qt::white))
            << name.toStdString();
        EXPECT_NE(image.pixelColor(swatch.topLeft() - QPoint(1, 1)), QColor(Qt::black))
            << name.toStdString();
    }
}

TEST_F(SettingsDialogTest, CustomItemStartsFromTheHintAndCancelChangesNothing) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("PenColor=00FF00\t");
    ASSERT_EQ(d.cbPenColor->Text(), Utf8ToAnsi("Gröngul"));
    d.cbPenColor->setCurrentIndex(16);
    // The second argument is the user's answer. With false the dialog is cancelled and the colour
    // beside it must not be used.
    fake.ExpectColor(0x00FFFFFF, false);
    d.cbPenColorChange();
    EXPECT_EQ(d.cbPenColor->Text(), Utf8ToAnsi("Gröngul"));
    EXPECT_EQ(d.cbPenColor->Hint(), "00FF00");
    ASSERT_EQ(fake.colorRequests().size(), 1u);
    const ui::ColorRequest& request = fake.colorRequests()[0];
    EXPECT_EQ(request.initial, 0x0000FF00u);
    EXPECT_TRUE(request.fullOpen);
    // The current colour is also offered as the dialog's custom colour. Pure green reads the same
    // in both byte orders, so this case does not show which one is used; the next one does.
    EXPECT_EQ(request.customColors, std::vector<AnsiString>{"ColorA=00FF00"});

    d.FillFromSettings("PenColor=123456\t");
    d.cbPenColor->setCurrentIndex(16);
    fake.ExpectColor(0x00ABCDEF, true);
    d.cbPenColorChange();
    // The custom colour is written as the number is, with blue first: the setting "123456" becomes
    // "563412". The colour picked goes the other way, from 0x00ABCDEF to "EFCDAB" in the settings
    // text.
    EXPECT_EQ(fake.colorRequests()[1].customColors, std::vector<AnsiString>{"ColorA=563412"});
    EXPECT_EQ(fake.colorRequests()[1].initial, 0x00563412u);
    EXPECT_EQ(d.SettingsText(), "PenColor=EFCDAB\t");

    // Black is a colour like any other.
    d.FillFromSettings("PenColor=000000\t");
    // Black has the number 0, which must not be taken to mean that there is no colour: it is still
    // passed on as a custom colour.
    d.cbPenColor->setCurrentIndex(16);
    fake.ExpectColor(0x00FFFFFF, false);
    d.cbPenColorChange();
    EXPECT_EQ(fake.colorRequests()[2].customColors, std::vector<AnsiString>{"ColorA=000000"});
    EXPECT_EQ(fake.colorRequests()[2].initial, 0u);
    fake.Verify();
}

// A cancelled colour dialog goes back to the colour last taken, also one picked after filling.
TEST_F(SettingsDialogTest, CancelGoesBackToTheColourLastTaken) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("PenColor=00FF00\t");
    // Picks red after the window was filled with green, so going back must lead to red and not to
    // the colour from the settings.
    d.cbPenColor->setCurrentIndex(9);
    d.cbPenColorChange();
    ASSERT_EQ(d.cbPenColor->Hint(), "FF0000");
    d.cbPenColor->setCurrentIndex(16);
    fake.ExpectColor(0x00FFFFFF, false);
    d.cbPenColorChange();
    EXPECT_EQ(d.cbPenColor->currentIndex(), 9);
    EXPECT_EQ(d.SettingsText(), "PenColor=FF0000\t");
    fake.Verify();
}

// A hint that is no colour leaves the caller's default as the dialog's start, without a custom
// colour.
TEST_F(SettingsDialogTest, CustomItemWithoutAColourStartsFromTheDefault) {
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    d.cbPenColor->setCurrentIndex(16);
    // Set after filling, because filling writes a hint of its own.
    d.cbPenColor->SetHint("nothex");
    fake.ExpectColor(0x00ABCDEF, true);
    bool accepted = false;
    // Called directly and not through the box's handler, so that the default colour can be chosen
    // here and told apart from the box's own.
    EXPECT_EQ(GetPadColorComboColor(*d.cbPenColor, 0x0000FF, &accepted), 0x00ABCDEFu);
    EXPECT_TRUE(accepted);
    ASSERT_EQ(fake.colorRequests().size(), 1u);
    EXPECT_EQ(fake.colorRequests()[0].initial, 0x0000FFu);
    EXPECT_TRUE(fake.colorRequests()[0].fullOpen);
    EXPECT_TRUE(fake.colorRequests()[0].customColors.empty());
    fake.Verify();
}

// The box's own colour wins over the caller's default as the dialog's start.
TEST_F(SettingsDialogTest, CustomItemOfThePadBoxStartsFromItsOwnColour) {
    // The defaults differ from the expected start in the rows with a stored colour, so a start
    // taken from the default would be noticed. As before, "123456" is the number 0x563412.
    struct Case {
        const char* settings;
        gfx::Color defaultColour;
        gfx::Color initial;
    } cases[] = {
        {"PenColor=123456\t", 0x000000, 0x563412},
        {"PenColor=123456\t", 0xFFFFFF, 0x563412},
        {"PenColor=00FF00\t", 0x0000FF, 0x00FF00},
        {"", 0x0000FF, 0x000000},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.settings);
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings(c.settings);
        d.cbPenColor->setCurrentIndex(16);
        fake.ExpectColor(0x00ABCDEF, true);
        bool accepted = false;
        EXPECT_EQ(GetPadColorComboColor(*d.cbPenColor, c.defaultColour, &accepted), 0x00ABCDEFu);
        EXPECT_TRUE(accepted);
        // The fake belongs to the fixture and collects requests over all the rounds, so round i
        // has i + 1 of them and its own is the last.
        ASSERT_EQ(fake.colorRequests().size(), i + 1);
        EXPECT_EQ(fake.colorRequests()[i].initial, c.initial);
    }
    fake.Verify();
}

TEST_F(SettingsDialogTest, OkNeverOpensTheColourDialog) {
    AnsiString settings;
    bool changed = false;
    EXPECT_TRUE(RunDialog(settings, changed, [](TdlgvEzaSettings& d) {
        // No answer is queued for a colour dialog, so the strict fake would report one that was
        // opened by OK.
        d.cbPenColor->setCurrentIndex(16); // shown, not picked
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(settings, "");
    fake.Verify();
}

TEST_F(SettingsDialogTest, ColourBoxRoutinesOfThePadBox) {
    TdlgvEzaSettings d(nullptr);
    EXPECT_EQ(PadColorComboIndexOf(0x000000, *d.cbPenColor), 0);
    EXPECT_EQ(PadColorComboIndexOf(0x0000FF, *d.cbPenColor), 9);
    EXPECT_EQ(PadColorComboIndexOf(0xFFFFFF, *d.cbPenColor), 15);
    // A colour that is not in the palette belongs to the custom item, and so does the value for no
    // colour. Callers therefore get a usable index for any of these.
    EXPECT_EQ(PadColorComboIndexOf(0x123456, *d.cbPenColor), 16);
    EXPECT_EQ(PadColorComboIndexOf(editor::kColorNone, *d.cbPenColor), 16);
    d.cbPenColor->setCurrentIndex(11);
    bool accepted = false;
    // A palette item gives its colour at once, without a dialog, and counts as accepted. Item 11
    // is yellow: red and green full, blue zero.
    EXPECT_EQ(GetPadColorComboColor(*d.cbPenColor, 0, &accepted), 0x00FFFFu);
    EXPECT_TRUE(accepted);
}

TEST_F(SettingsDialogTest, PreviewAndButtonFollowTheRuntimeFiles) {
    {
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings("");
        EXPECT_FALSE(d.btEditBack->isEnabled());
        EXPECT_TRUE(d.Image1->pixmap().isNull());
    }
    // Written in another case than the "back.lmb" used elsewhere. The button is enabled all the
    // same, since the runtime folder is searched without regard to case.
    WriteRuntimeFile("Back.LMB", PadLayout({kHalfBlack}));
    gfx::Bitmap picture = RenderPadBackground(runtime / "Back.LMB");
    WriteRuntimeFile("back.bmp", PadPictureFileBytes(picture));
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    EXPECT_TRUE(d.btEditBack->isEnabled());
    const QImage preview = d.Image1->pixmap().toImage();
    ASSERT_EQ(preview.size(), QSize(256, 160));
    // The preview is 256 pixels wide for a picture of 320, a factor of 0.8. Column 40 stands for
    // column 50, in the black half, and column 220 for column 275, in the white half. Scaling may
    // leave greys, hence limits instead of exact values.
    EXPECT_LT(qGray(preview.pixel(40, 80)), 40);
    EXPECT_GT(qGray(preview.pixel(220, 80)), 215);
}

// Filling again after the picture was taken away shows no preview any more.
TEST_F(SettingsDialogTest, FillingAgainWithoutAPictureClearsThePreview) {
    const auto layout = WriteRuntimeFile("back.lmb", PadLayout({kHalfBlack}));
    WriteRuntimeFile("back.bmp", PadPictureFileBytes(RenderPadBackground(layout)));
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    ASSERT_FALSE(d.Image1->pixmap().isNull());
    // Only the picture is removed. The button depends on the layout, so it stays enabled while the
    // preview goes away.
    std::filesystem::remove(runtime / "back.bmp");
    d.FillFromSettings("");
    EXPECT_TRUE(d.Image1->pixmap().isNull());
    EXPECT_TRUE(d.btEditBack->isEnabled());
    fake.Verify();
}

TEST_F(SettingsDialogTest, EditingTheBackgroundWritesTheInvertedPicture) {
    const auto layout = WriteRuntimeFile("back.lmb", PadLayout({}));
    int calls = 0;
    // Stands in for the editor window while this object lives. Returning true means that the user
    // saved, and the window then draws the layout and writes the picture.
    ScopedBackgroundEditor editor([&](const AnsiString& fileName) {
        ++calls;
        EXPECT_EQ(fileName, sys::FromNativePath(layout));
        WriteFileAtomically(layout, PadLayout({kHalfBlack}));
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    EXPECT_TRUE(d.Image1->pixmap().isNull());
    d.btEditBackClick();
    EXPECT_EQ(calls, 1);

    const std::string bytes = test::ReadFileBytes(runtime / "back.bmp");
    // A one-bit bitmap: 320 pixels take 40 bytes a row, 199 rows make 7960, and the headers with
    // two palette entries add 62, which gives 8022.
    EXPECT_EQ(bytes.size(), 8022u);
    const gfx::Bitmap stored = gfx::ReadBmpFile(runtime / "back.bmp");
    ASSERT_EQ(stored.Format(), gfx::PixelFormat::Bpp1);
    ASSERT_EQ(stored.Width(), 320);
    ASSERT_EQ(stored.Height(), 199);
    const gfx::Bitmap drawn = RenderPadBackground(layout);
    int differing = 0;
    for (int y = 0; y < 199; ++y)
        for (int x = 0; x < 320; ++x)
            differing += stored.Pixel(x, y) != drawn.Pixel(x, y);
    // Every single pixel differs, so the stored picture is the exact inverse of the drawn one.
    // This is why the preview has to invert it back before showing it.
    EXPECT_EQ(differing, 320 * 199);
    EXPECT_EQ(drawn.Pixel(10, 100), gfx::kBlack);
    EXPECT_EQ(drawn.Pixel(300, 100), gfx::kWhite);

    // The preview shows the layout as drawn, with its left half dark, although the file it comes
    // from has that half white.
    const QImage preview = d.Image1->pixmap().toImage();
    ASSERT_EQ(preview.size(), QSize(256, 160));
    EXPECT_LT(qGray(preview.pixel(40, 80)), 40);
    EXPECT_GT(qGray(preview.pixel(220, 80)), 215);
    fake.Verify();
}

// The real editor window behind the button: OK saves the layout and the picture is rendered
// from it; Cancel in the editor leaves both files as they were.
TEST_F(SettingsDialogTest, TheRealEditorEditsTheBackground) {
    const std::string oldLayout = PadLayout({kHalfBlack});
    const auto layout = WriteRuntimeFile("back.lmb", oldLayout);
    {
        // No scripted editor is installed in this test, so the button opens the real window and
        // the fake runs it through this script.
        fake.ExpectModal([](QDialog& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("\u00c4ndra Layout - back.lmb"));
            return int(QDialog::Rejected);
        });
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings("");
        d.btEditBackClick();
        fake.Verify();
        EXPECT_EQ(test::ReadFileBytes(layout), oldLayout);
        // Cancelling must not draw the picture either, even though there was none before.
        EXPECT_FALSE(std::filesystem::exists(runtime / "back.bmp"));
    }
    fake.ExpectModal([](QDialog& editor) {
        editor.findChild<QPushButton*>("btOK")->click();
        return editor.result();
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    d.btEditBackClick();
    fake.Verify();
    ASSERT_TRUE(std::filesystem::exists(runtime / "back.bmp"));
    EXPECT_EQ(test::ReadFileBytes(runtime / "back.bmp").size(), 8022u);
    const gfx::Bitmap stored = gfx::ReadBmpFile(runtime / "back.bmp");
    const gfx::Bitmap drawn = RenderPadBackground(layout);
    EXPECT_EQ(drawn.Pixel(10, 100), gfx::kBlack);
    // The left half is black as drawn and therefore white in the file, and the right half the
    // other way round.
    EXPECT_EQ(stored.Pixel(10, 100), gfx::kWhite);
    EXPECT_EQ(stored.Pixel(300, 100), gfx::kBlack);
}

// Cancelling the editor leaves both files and the preview as they were, also when the editor
// wrote the layout before it ended without saving.
TEST_F(SettingsDialogTest, CancelInTheEditorLeavesBothFiles) {
    const std::string oldLayout = PadLayout({kHalfBlack});
    const auto layout = WriteRuntimeFile("back.lmb", oldLayout);
    const std::string oldPicture = PadPictureFileBytes(RenderPadBackground(layout));
    WriteRuntimeFile("back.bmp", oldPicture);
    // In the first round the editor writes nothing. In the second it replaces the layout and then
    // reports that it did not save, so the window must restore the file from what it read before
    // the edit.
    for (const std::string& written : {std::string(), PadLayout({})}) {
        SCOPED_TRACE(written);
        ScopedBackgroundEditor editor([&](const AnsiString&) {
            if (!written.empty())
                WriteFileAtomically(layout, written);
            return false;
        });
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings("");
        const QImage before = d.Image1->pixmap().toImage();
        d.btEditBackClick();
        EXPECT_EQ(test::ReadFileBytes(layout), oldLayout);
        EXPECT_EQ(test::ReadFileBytes(runtime / "back.bmp"), oldPicture);
        EXPECT_EQ(d.Image1->pixmap().toImage(), before);
    }
    fake.Verify();
}

// An edit that fails puts both files back as they were before the editor ran.
TEST_F(SettingsDialogTest, AFailedEditPutsBothFilesBack) {
    const std::string oldLayout = PadLayout({kHalfBlack});
    const auto layout = WriteRuntimeFile("back.lmb", oldLayout);
    const std::string oldPicture = PadPictureFileBytes(RenderPadBackground(layout));
    WriteRuntimeFile("back.bmp", oldPicture);
    ScopedBackgroundEditor editor([&](const AnsiString&) {
        // This layout has no card size record, so it cannot be drawn. The editor also overwrites
        // the picture, which shows that the old picture is put back from a copy and not drawn
        // again.
        WriteFileAtomically(layout, "typftx\tdatA\t\r\n");
        WriteFileAtomically(runtime / "back.bmp", "written by the editor");
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    // Two boxes: the renderer reports the layout first, and then the window reports the failed
    // edit.
    EditBackground(d, 2);
    EXPECT_EQ(test::ReadFileBytes(layout), oldLayout);
    EXPECT_EQ(test::ReadFileBytes(runtime / "back.bmp"), oldPicture);
    fake.Verify();
}

TEST_F(SettingsDialogTest, FailedSaveKeepsTheOldPairAndSaysWhy) {
    const std::string oldLayout = PadLayout({});
    const auto layout = WriteRuntimeFile("back.lmb", oldLayout);
    // A folder where the picture should go: it cannot be replaced.
    std::filesystem::create_directories(runtime / "back.bmp");
    ScopedBackgroundEditor editor([&](const AnsiString&) {
        // The new layout can be drawn, and only the picture cannot be written. The layout must
        // still go back, or it would no longer match the picture beside it.
        WriteFileAtomically(layout, PadLayout({kHalfBlack}));
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    d.btEditBackClick();
    ASSERT_EQ(fake.shown().size(), 1u);
    // In Swedish, as the window speaks it.
    const std::string picture = (runtime / "back.bmp").string();
    // The message is converted to UTF-8 before comparing, because the program's own texts are in
    // code page 1252. It names what could not be saved, followed by the reason.
    EXPECT_EQ(AnsiToUtf8(fake.shown()[0].text), "Kunde inte spara " + picture +
                                                    ": kan inte skriva " + picture + ": " +
                                                    picture + " är en mapp");
    EXPECT_EQ(test::ReadFileBytes(layout), oldLayout);
    EXPECT_TRUE(std::filesystem::is_directory(runtime / "back.bmp"));
    EXPECT_TRUE(d.Image1->pixmap().isNull());
    fake.Verify();
}

// When the old layout cannot be put back either, the message says both why the edit failed and
// why the layout could not be put back.
TEST_F(SettingsDialogTest, ALayoutThatCannotBePutBackIsReportedToo) {
    const std::string oldLayout = PadLayout({});
    const auto layout = WriteRuntimeFile("back.lmb", oldLayout);
    // The editor leaves a folder where the layout was: it can neither be drawn nor replaced.
    ScopedBackgroundEditor editor([&](const AnsiString&) {
        std::filesystem::remove(layout);
        // The inner folder keeps this one from being empty, so it cannot simply be replaced when
        // the old layout is written back.
        std::filesystem::create_directories(layout / "inside");
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    EditBackground(d, 2);
    ASSERT_EQ(fake.shown().size(), 2u);
    // The first is the renderer's own, as it opens the layout.
    const std::string path = layout.string();
    EXPECT_EQ(AnsiToUtf8(fake.shown()[0].text), "Failed to open " + path);
    // Both reasons are in one box, on separate lines: first that the layout cannot be drawn, then
    // that it could not be restored.
    EXPECT_EQ(AnsiToUtf8(fake.shown()[1].text), "Bakgrundslayouten " + path +
                                                    " kan inte ritas.\nkan inte skriva " + path +
                                                    ": " + path + " är en mapp");
    EXPECT_TRUE(std::filesystem::is_directory(layout));
    EXPECT_FALSE(std::filesystem::exists(runtime / "back.bmp"));
    EXPECT_TRUE(d.Image1->pixmap().isNull());
    fake.Verify();
}

TEST_F(SettingsDialogTest, ADamagedBackgroundLayoutIsReportedInSwedish) {
    const std::string oldLayout = PadLayout({});
    const auto layout = WriteRuntimeFile("back.lmb", oldLayout);
    ScopedBackgroundEditor editor([&](const AnsiString&) {
        // The sizes in the header are 9 and 500, but only the 9 bytes of "typcsz", a tab and the
        // line end follow it, so the file is too short for what it claims.
        WriteFileAtomically(layout, "9\t500\t\xFEtypcsz\t\r\n");
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    // One box here, not two as for a layout that cannot be drawn: the file already fails while it
    // is unpacked, and that reason is what the window shows.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    d.btEditBackClick();
    ASSERT_EQ(fake.shown().size(), 1u);
    EXPECT_EQ(AnsiToUtf8(fake.shown()[0].text),
              layout.string() + ": den packade filen är avkortad: dess storlekar kräver mer än de "
                                "9 byte som följer efter huvudet");
    EXPECT_EQ(test::ReadFileBytes(layout), oldLayout);
    fake.Verify();
}

// A background layout that did not exist before the edit and cannot be drawn is taken away
// again; no picture is left.
TEST_F(SettingsDialogTest, ANewBackgroundThatCannotBeDrawnIsTakenAwayAgain) {
    // Just the path; no file is written, so there is no old layout to return to and undoing the
    // edit means removing the new one.
    const std::filesystem::path layout = runtime / "back.lmb";
    const AnsiString header = "typftx\tdatA\t";
    ScopedBackgroundEditor editor([&](const AnsiString&) {
        WriteFileAtomically(layout, header + "\r\n");
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    // The renderer's own message, in code page 1252, where E5 is the letter å. It quotes the
    // layout's first line without its line end.
    fake.ExpectMessageBox("fel p\xE5 csz " + header, std::nullopt, std::nullopt, ui::IDOK);
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    d.btEditBackClick();
    ASSERT_EQ(fake.shown().size(), 2u);
    EXPECT_EQ(AnsiToUtf8(fake.shown()[1].text),
              "Bakgrundslayouten " + layout.string() + " kan inte ritas.");
    EXPECT_FALSE(std::filesystem::exists(layout));
    EXPECT_FALSE(std::filesystem::exists(runtime / "back.bmp"));
    EXPECT_TRUE(d.Image1->pixmap().isNull());
    fake.Verify();
}

TEST_F(SettingsDialogTest, ABackgroundPictureThatIsNoBitmapShowsNoPreview) {
    for (const std::string& bytes : {std::string("not a bitmap"), std::string()}) {
        WriteRuntimeFile("back.bmp", bytes);
        EXPECT_FALSE(LoadPadPicture()) << bytes;
        TdlgvEzaSettings d(nullptr);
        d.FillFromSettings("");
        EXPECT_TRUE(d.Image1->pixmap().isNull()) << bytes;
    }
    const auto layout = WriteRuntimeFile("back.lmb", PadLayout({kHalfBlack}));
    WriteRuntimeFile("back.bmp", PadPictureFileBytes(RenderPadBackground(layout)));
    ASSERT_TRUE(LoadPadPicture());
    // Loading inverts the file's pixels back, so the left half is black again, as it was drawn.
    EXPECT_EQ(LoadPadPicture()->Pixel(10, 100), gfx::kBlack);
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    EXPECT_FALSE(d.Image1->pixmap().isNull());
    fake.Verify();
}

// A back.bmp that is no file is not opened: a pipe would keep the window waiting for a writer.
// The helper thread can open the pipe for writing only while someone waits to read it.
TEST_F(SettingsDialogTest, ABackgroundPictureThatIsAPipeIsNotOpened) {
    const std::filesystem::path pipe = runtime / "back.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Shared by two threads, so both are atomic: done tells the helper to stop, and readerWaited
    // carries its finding back.
    std::atomic<bool> done{false}, readerWaited{false};
    std::thread writer([&] {
        while (!done) {
            // With O_NONBLOCK, opening a pipe for writing fails at once unless someone has it open
            // for reading. A success therefore proves that the code under test opened the pipe,
            // and it also releases a reader that was blocked in its open.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                readerWaited = true;
                ::close(fd);
            }
            std::this_thread::yield();
        }
    });
    const std::optional<gfx::Bitmap> picture = LoadPadPicture();
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    // Must come before join, since the helper loops until it is set. Between the thread's start
    // and the join there must be no ASSERT: it would return early and destroy a thread that is
    // still joinable, which ends the program.
    done = true;
    writer.join();
    EXPECT_FALSE(picture);
    EXPECT_FALSE(readerWaited);
    EXPECT_TRUE(d.Image1->pixmap().isNull());
    fake.Verify();
}

TEST_F(SettingsDialogTest, NextCaptureSendsTheEditedPictureToThePad) {
    // Fills the test's runtime folder with the pad runtime, which a real capture run needs. It is
    // done before the layout is written, so the test's own back.lmb is the one that counts.
    test::CopyPadRuntime(runtime);
    test::ScopedEnv log{"LM_PAD_LOG", (folder / "pad.log").string()};
    test::ScopedEnv mode{"LM_PAD_MODE", std::nullopt};
    test::ScopedEnv fail{"LM_PAD_FAIL", std::nullopt};
    // The flag may still be set from an earlier test that used another runtime folder and
    // registry.
    ResetSdkRegisteredForTests();
    const auto layout = WriteRuntimeFile("back.lmb", PadLayout({}));
    ScopedBackgroundEditor editor([&](const AnsiString&) {
        WriteFileAtomically(layout, PadLayout({kHalfBlack}));
        return true;
    });
    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("");
    d.btEditBackClick();
    ASSERT_EQ(test::ReadFileBytes(runtime / "back.bmp").size(), 8022u);

    // Queues the capture window's run, which CaptureImageStream then goes through; it must
    // therefore be set up first.
    testing::ExpectACaptureRun(fake);
    EXPECT_GT(CaptureImageStream("bmp"), 0);
    const std::string padLog = test::ReadFileBytes(folder / "pad.log");
    // The log line expected from the pad: the file's name, the position 0, 0, the full size of 320
    // x 199, and the runtime folder with a closing slash. The 0 after the arrow is the call's
    // result.
    const std::string sent =
        "SetPadBackground(\"back.bmp\", 0, 0, 320, 199, \"" + (runtime.string() + "/") + "\") -> 0";
    EXPECT_NE(padLog.find(sent), std::string::npos) << padLog;
    // The captured image and the registration flag are process-wide, and this fixture resets
    // neither, so the test clears them itself.
    FreeImageStream();
    ResetSdkRegisteredForTests();
    fake.Verify();
}

} // namespace
} // namespace lm::pad

namespace lm::pad {
namespace {

TEST(ShippedBackground, IsABlankLayoutOfThePadsCard) {
    const auto layout = test::BinDir() / "Direzivav_redist" / "back.lmb";
    const std::string bytes = test::ReadFileBytes(layout);
    const UnpackedLayout unpacked = UnpackLayout(bytes, false);
    // The shipped file must be in packed form and hold nothing but the card's size record, the
    // same header that PadLayout writes.
    EXPECT_TRUE(unpacked.packed);
    ASSERT_EQ(unpacked.lines.size(), 1u);
    EXPECT_EQ(unpacked.lines[0], "typcsz\twid80.00\thei49.75\t");
    const gfx::Bitmap drawn = RenderPadBackground(layout);
    // A sample is enough for a blank card. On 320 x 199 pixels, steps of 11 and 13 give 19 rows of
    // 25 points, 475 in all.
    for (int y = 0; y < drawn.Height(); y += 11)
        for (int x = 0; x < drawn.Width(); x += 13)
            ASSERT_EQ(drawn.Pixel(x, y), gfx::kWhite) << x << "," << y;
}

} // namespace
} // namespace lm::pad
