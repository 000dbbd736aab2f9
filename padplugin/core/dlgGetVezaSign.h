#pragma once
// The capture window: holds the pad's capture control, shows a status text, and captures
// once from a one-shot timer after it is shown.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QLabel;
class QTimer;

namespace lm::pad {

class TvzCapture;

class TdlgGetVezaSign : public QDialog {
public:
    // Creates the window with its control; throws when the control cannot be created.
    explicit TdlgGetVezaSign(QWidget* owner);
    // The window with the control given (a stand-in in tests).
    TdlgGetVezaSign(QWidget* owner, std::unique_ptr<TvzCapture> control);
    ~TdlgGetVezaSign() override;

    int FMode = 0;        // 0: file or data string; 1: image stream
    AnsiString FFormat;   // mode 1: "bmp" for BMP, anything else JPEG
    AnsiString FFileName; // mode 0: target file; empty selects the data string
    AnsiString FData;     // mode 0, no file: in the wanted format, out the data string

    std::unique_ptr<TvzCapture> esC;
    QLabel* paStatus;
    QTimer* Timer1;

    void FormShow();
    void Timer1Timer();
    bool SetupPad();
    // A target file that exists must be a regular file: anything else (a folder, a device)
    // throws with a message before the pad is asked, and nothing is changed. A target is
    // replaced only once a signature was given.
    bool CaptureToFileOrData();
    bool CaptureToStream();

protected:
    void showEvent(QShowEvent* event) override;
};

// Capture format code of a format text: "bmp" 0, "gif" 2, anything else JPEG (1).
int CaptureFormatCode(const AnsiString& text);
// Ink width of a stream capture for the image scale K and the PenSize setting.
int StreamInkWidth(int k, const AnsiString& penSize);
// Image scale of a stream capture for the Size setting: 1 Small, 3 Large, else 2.
int StreamScale(const AnsiString& size);

} // namespace lm::pad
