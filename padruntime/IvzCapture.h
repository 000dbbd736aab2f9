#pragma once
// The pad's capture control as the plug-in calls it: class "vzW25COM.vzCapture" in
// vzW25COM.ocx, created through lm::ole::CoCreateInstance (platform/ole/ComServer.h).
//
// Every method returns an HRESULT and never throws. Strings passed in are the caller's BSTRs
// (the control copies what it keeps); strings, arrays and variants handed out are allocated by
// lmole and belong to the caller (SysFreeString, SafeArrayDestroy, VariantClear).
#include "platform/ole/Guid.h"
#include "platform/ole/HResult.h"
#include "platform/ole/Unknown.h"
#include "platform/ole/shared/Bstr.h"
#include "platform/ole/shared/SafeArray.h"
#include "platform/ole/shared/Variant.h"

#include <cstdint>

namespace lm::pad {

inline constexpr ole::CLSID CLSID_vzCapture = {
    0x20BCBF81, 0xD8D6, 0x4E25, {0x8C, 0xCA, 0xDB, 0x9E, 0x7E, 0xA5, 0x34, 0xC4}};
inline constexpr ole::IID IID_IvzCapture = {
    0xB9587166, 0x0B2D, 0x4A41, {0xBE, 0x36, 0xF7, 0xA3, 0x66, 0x50, 0x6A, 0x4D}};
inline constexpr const char* kVzCaptureProgId = "vzW25COM.vzCapture";

// Image formats of SaveSignatureFile, GetSignatureText and GetSignatureImage.
enum VzImageFormat : std::int32_t { kVzFormatBmp = 0, kVzFormatJpeg = 1, kVzFormatGif = 2 };

// CaptureSignature's result when the signer gave no signature.
inline constexpr std::int32_t kVzNoSignature = 2;

class IvzCapture : public ole::IUnknown {
public:
    // The connected pad's description; "" (an empty, possibly null BSTR) when no pad is
    // connected. E_POINTER for a null Out.
    virtual HRESULT GetDeviceText(BSTR* out) = 0;
    // The ink width in pixels of the image fetched next (and of the signing view); values
    // below 1 count as 1.
    virtual HRESULT PutInkWidth(std::int32_t width) = 0;
    // A pad flag that the plug-in sets to false before every signing.
    virtual HRESULT PutProperty42(VARIANT_BOOL value) = 0;
    // The picture the pad shows while the signer signs: FileName inside Folder, placed at X, Y
    // with size Width x Height on the pad's 320 x 240 screen. *Result: 0 when the picture was
    // taken, 1 when it could not be read (Result may be null).
    virtual HRESULT SetPadBackground(BSTR fileName, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height, BSTR folder,
                                     std::int32_t* result) = 0;
    // Ink colour 0x00BBGGRR (red in the low byte); a negative colour is black. The other
    // arguments are passed as 0.
    virtual HRESULT SetInkColor(std::int32_t color, std::int32_t reserved, std::int16_t r1,
                                std::int16_t r2, std::int16_t r3, std::int16_t r4) = 0;
    // Lets the signer sign and returns when finished. *Result: 0 when a signature was given,
    // kVzNoSignature (2) when none was (cancelled, no strokes, no pad).
    virtual HRESULT CaptureSignature(std::int32_t mode, std::int32_t options,
                                     std::int32_t* result) = 0;
    // Writes the signature as an image file of Width x Height pixels in Format (VzImageFormat)
    // with the JPEG quality given (1..100).
    virtual HRESULT SaveSignatureFile(BSTR fileName, std::int32_t width, std::int32_t height,
                                      std::int32_t format, std::int32_t quality,
                                      std::int32_t reserved) = 0;
    // The signature as a data string: the image file's bytes in base64.
    virtual HRESULT GetSignatureText(std::int32_t width, std::int32_t height, std::int32_t format,
                                     std::int32_t quality, std::int32_t reserved, BSTR* out) = 0;
    // The bytes of an image file of Width x Height in Format as a one-dimensional VT_UI1 safe
    // array with lower bound 0 (JPEG at quality 100).
    virtual HRESULT GetSignatureImage(std::int32_t width, std::int32_t height, std::int32_t format,
                                      std::int32_t reserved1, std::int32_t reserved2,
                                      SAFEARRAY** out) = 0;
    // Pad information: *Out becomes VT_ARRAY | VT_VARIANT, a one-dimensional array whose
    // elements are VT_BSTR or VT_I4 (model, serial number, firmware, screen width, height).
    virtual HRESULT GetPadInfoArray(VARIANT* out) = 0;

protected:
    ~IvzCapture() = default;
};

} // namespace lm::pad
