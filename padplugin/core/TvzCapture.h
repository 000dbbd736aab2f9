#pragma once
// The plug-in's wrapper of the pad's capture control: creates the control through its program
// id and raises a failing result of any call as an ole::ComError.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lm::pad {

class IvzCapture;

inline constexpr int kFormatBmp = 0;
inline constexpr int kFormatJpeg = 1;
inline constexpr int kFormatGif = 2;

class TvzCapture {
public:
    // Creates the control "vzW25COM.vzCapture"; throws when it cannot be created.
    TvzCapture();
    // Wraps Control, taking over the reference the caller holds (a stand-in in tests).
    explicit TvzCapture(IvzCapture* control);
    ~TvzCapture();
    TvzCapture(const TvzCapture&) = delete;
    TvzCapture& operator=(const TvzCapture&) = delete;

    AnsiString DeviceText();
    void SetInkWidth(int width);
    void SetProperty42(bool value);
    int SetPadBackground(const AnsiString& fileName, int x, int y, int width, int height,
                         const AnsiString& folder);
    void SetInkColor(std::int32_t color);
    int CaptureSignature(int a, int b);
    void SaveSignatureFile(const AnsiString& fileName, int width, int height, int format,
                           int quality);
    AnsiString GetSignatureText(int width, int height, int format, int quality);
    // The bytes of the array, from its lower to its upper bound; throws for an array of
    // anything but bytes.
    std::vector<std::uint8_t> GetSignatureImage(int width, int height, int format);
    struct InfoArray {
        long lowerBound = 0;
        long upperBound = -1;
        std::vector<std::pair<std::int64_t, AnsiString>> elements; // as number, as text
    };
    InfoArray GetPadInfoArray();

private:
    IvzCapture* control_ = nullptr;
};

} // namespace lm::pad
