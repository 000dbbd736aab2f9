/*
 * Runs one signature capture inside a small frameless status window: showing it starts a one-shot
 * timer, whose tick does the capture and closes the dialog with Accepted or Rejected. FMode picks
 * the route: 0 writes FFileName or fills FData, any other value scales and encodes a picture for
 * SetImageStream. Both routes first call SetupPad, which sends the pen and background settings and
 * waits for the signer. FMode and its fields must therefore be set before the window is shown.
 */
#include "padplugin/core/dlgGetVezaSign.h"

#include "engine/common/Colors.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/images/ImageFilesSave.h"
#include "engine/images/ResampleBitmap.h"
#include "padplugin/core/ImageStream.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/TargetFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiService.h"

#include <QBuffer>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

namespace lm::pad {

// The control is created while this argument is evaluated, before the QDialog base exists, so a
// failure there throws without a window having been made.
TdlgGetVezaSign::TdlgGetVezaSign(QWidget* owner)
    : TdlgGetVezaSign(owner, std::make_unique<TvzCapture>()) {}

TdlgGetVezaSign::TdlgGetVezaSign(QWidget* owner, std::unique_ptr<TvzCapture> control)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), esC(std::move(control)) {
    setObjectName("dlgGetVezaSign");
    // Closes itself once the capture has run; headless hosts may run it.
    setProperty(ui::kSelfClosingProperty, true);
    setFixedSize(266, 39);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    paStatus = new QLabel(QString::fromUtf8("Initierar vEza..."), this);
    paStatus->setObjectName("paStatus");
    paStatus->setGeometry(0, 0, 266, 39);
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Timer1Timer holds the GUI thread until the capture is over, so these 200 ms give the event
    // loop time to show and paint the window first.
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TdlgGetVezaSign::~TdlgGetVezaSign() = default;

void TdlgGetVezaSign::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TdlgGetVezaSign::FormShow() {
    Timer1->start();
}

void TdlgGetVezaSign::Timer1Timer() {
    Timer1->stop();
    bool ok = false;
    try {
        ok = FMode == 0 ? CaptureToFileOrData() : CaptureToStream();
    } catch (const std::exception& e) {
        MsgBox(e.what(), AnsiString(), ui::MB_OK | ui::MB_ICONERROR);
    }
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

bool TdlgGetVezaSign::SetupPad() {
    const AnsiString& settings = PadSettingsText();
    const AnsiString name =
        HasName("Background", settings) ? GetNameValue("Background", settings) : "back.bmp";
    // Only a plain file name inside the runtime folder is taken.
    if (sys::IsPlainFileName(name)) {
        const AnsiString folder = RuntimeFolder();
        if (auto found = sys::FindFileNoCase(sys::NativePath(folder), name)) {
            try {
                // The picture covers the full width and the top 199 of the pad's 240 rows. The
                // name passed is the one found on disk, whose case may differ from the setting's.
                // A failure only means signing without the picture.
                esC->SetPadBackground(sys::FromNativePath(found->filename()), 0, 0, 320, 199,
                                      folder);
            } catch (...) {
            }
        }
    }
    if (HasName("PenColor", settings)) {
        std::int32_t color = HexToColor(GetNameValue("PenColor", settings));
        if (color < 0)
            color = 0; // an invalid colour gives black ink
        // Unlike the background and the pen width, a failure of this call or of SetProperty42 is
        // not swallowed here and ends the capture.
        esC->SetInkColor(color);
    }
    esC->SetProperty42(false);
    try {
        esC->SetInkWidth(SameTextCI(GetNameValue("PenSize", settings), "Bold") ? 2 : 1);
    } catch (...) {
    }
    int r = 0;
    try {
        r = esC->CaptureSignature(3, 1);
    } catch (...) {
        r = 0;
    }
    return r != 2;
}

bool TdlgGetVezaSign::CaptureToFileOrData() {
    const auto target = sys::NativePath(FFileName);
    if (!FFileName.empty()) {
        if (const std::string problem = sys::TargetFileProblem(target); !problem.empty())
            throw std::runtime_error("Cannot save the signature: " + problem);
    }
    if (!SetupPad())
        return false;
    std::error_code ec;
    // Only a regular file is left here; removing it shows below whether a new one was written.
    // A link stays: the file it points to goes, and the new picture is written there.
    if (!FFileName.empty())
        std::filesystem::remove(sys::ResolveTargetFile(target), ec);
    try {
        // The width counts in pixels of the image fetched next. At 2560 x 1920 that image is eight
        // times the pad's 320 x 240 screen, so 8 draws a line one pad pixel wide; PenSize has no
        // effect on this picture.
        esC->SetInkWidth(8);
    } catch (...) {
    }
    const int width = 2560, height = 1920;
    paStatus->setText(QString::fromUtf8("H\u00e4mtar signatur..."));
    // The fetch below blocks, so the new status text has to be painted now.
    ui::ProcessMessages();
    try {
        if (FFileName.empty()) {
            // FData brings the format in and takes the data string out, so it is read before it is
            // cleared; if the fetch throws, it stays empty.
            const int format = CaptureFormatCode(FData);
            FData.clear();
            FData = esC->GetSignatureText(width, height, format, 100);
        } else {
            esC->SaveSignatureFile(FFileName, width, height,
                                   CaptureFormatCode(FileExtNoDot(FFileName)), 100);
            // A file that was not written is no capture.
            if (!std::filesystem::is_regular_file(target, ec) ||
                std::filesystem::file_size(target, ec) == 0)
                return false;
        }
    } catch (...) {
        return false;
    }
    return true;
}

bool TdlgGetVezaSign::CaptureToStream() {
    if (!SetupPad())
        return false;
    paStatus->setText(QString::fromUtf8("H\u00e4mtar signatur..."));
    const AnsiString& settings = PadSettingsText();
    const int k = StreamScale(GetNameValue("Size", settings));
    // With scale 2 the picture is 640 x 480; it is fetched at 1280 x 960 and then reduced to half.
    const int width = 320 * k, height = 240 * k;
    try {
        esC->SetInkWidth(StreamInkWidth(k, GetNameValue("PenSize", settings)));
    } catch (...) {
    }
    gfx::Bitmap target;
    try {
        const std::vector<std::uint8_t> bytes =
            esC->GetSignatureImage(2 * width, 2 * height, kFormatBmp);
        const gfx::Bitmap source = gfx::ReadBmp(bytes);
        target = gfx::Bitmap(width, height, gfx::PixelFormat::Bpp24);
        if (!ResampleBitmap(source, target, -1))
            return false;
    } catch (...) {
        return false;
    }
    // Failures above return before the earlier stream is given up; an encoding failure below comes
    // after that, and then no new stream takes its place.
    FreeImageStream();
    std::vector<std::uint8_t> encoded;
    bool ok = false;
    try {
        if (SameTextCI(FFormat, "bmp")) {
            encoded = gfx::WriteBmp(target);
            ok = true;
        } else {
            QBuffer stream;
            stream.open(QIODevice::ReadWrite);
            ok = BitmapToJpegStream(target, 100, stream) > 0;
            const QByteArray& bytes = stream.data();
            encoded.assign(bytes.begin(), bytes.end());
        }
    } catch (...) {
        ok = false;
    }
    if (!ok)
        return false;
    SetImageStream(std::move(encoded));
    return true;
}

int CaptureFormatCode(const AnsiString& text) {
    if (SameTextCI(text, "bmp"))
        return kFormatBmp;
    if (SameTextCI(text, "gif"))
        return kFormatGif;
    return kFormatJpeg;
}

int StreamScale(const AnsiString& size) {
    if (SameTextCI(size, "Small"))
        return 1;
    if (SameTextCI(size, "Large"))
        return 3;
    return 2;
}

int StreamInkWidth(int k, const AnsiString& penSize) {
    const double t = SameTextCI(penSize, "Fine") ? 1.0 : SameTextCI(penSize, "Bold") ? 6.0 : 3.0;
    // Half of scale times pen factor, the factor being 1 for Fine, 6 for Bold and 3 otherwise:
    // scale 3 with Bold gives 9, scale 2 without either gives 3.
    int v = RoundToInt(k * t * 0.5);
    if (v == 0)
        v = 1;
    // Fine at scale 2 comes out as 1 (2 * 1 * 0.5) and is raised to 2, still thinner than the 3 of
    // the middle pen.
    if (v == 1 && k == 2)
        v = 2;
    return v;
}

} // namespace lm::pad
