/*
 * Translates between the plug-in's types and the COM interface of the capture control. Each method
 * converts its arguments, makes one call on the control, checks the HRESULT through OleCheck and
 * converts what came back. Strings, arrays and variants returned by the control belong to this
 * code, which frees them after copying their content. The wrapper holds one reference to the
 * control for its whole lifetime.
 */
#include "padplugin/core/TvzCapture.h"

#include "padruntime/IvzCapture.h"
#include "platform/ole/AnsiConv.h"
#include "platform/ole/ComRegistry.h"
#include "platform/ole/ComServer.h"

namespace lm::pad {
namespace {

// A BSTR argument for one call.
struct BstrArg {
    BSTR value;
    explicit BstrArg(const AnsiString& text) : value(ole::AnsiToBstr(text)) {}
    // Runs at the end of the caller's scope, so the string is freed even when OleCheck throws.
    ~BstrArg() { SysFreeString(value); }
    // A copy would hold the same BSTR and free it a second time.
    BstrArg(const BstrArg&) = delete;
    BstrArg& operator=(const BstrArg&) = delete;
};

// Takes ownership of a returned string: the text is copied first, then the BSTR is freed.
AnsiString TakeBstr(BSTR text) {
    AnsiString out = ole::BstrToAnsi(text);
    SysFreeString(text);
    return out;
}

// One element of the information array as a number and as text, as far as its type allows.
std::pair<std::int64_t, AnsiString> ElementAsNumberAndText(const VARIANT& element) {
    std::pair<std::int64_t, AnsiString> out{0, AnsiString()};
    VARIANT converted;
    VariantInit(&converted);
    // Both conversions start from the original element, and a failed one leaves its default. The
    // text "12" gives 12 and "12", while "abc" gives 0 and "abc".
    if (SUCCEEDED(VariantChangeType(&converted, &element, 0, VT_I4)))
        out.first = converted.lVal;
    VariantClear(&converted);
    if (SUCCEEDED(VariantChangeType(&converted, &element, 0, VT_BSTR)))
        out.second = ole::BstrToAnsi(converted.bstrVal);
    VariantClear(&converted);
    return out;
}

} // namespace

TvzCapture::TvzCapture() {
    ole::CLSID clsid;
    ole::OleCheck(ole::CLSIDFromProgID(kVzCaptureProgId, clsid));
    ole::OleCheck(
        ole::CoCreateInstance(clsid, IID_IvzCapture, reinterpret_cast<void**>(&control_)));
}

TvzCapture::TvzCapture(IvzCapture* control) : control_(control) {}

TvzCapture::~TvzCapture() {
    // Gives back the one reference, whether it was created here or taken over from the caller.
    if (control_)
        control_->Release();
}

AnsiString TvzCapture::DeviceText() {
    BSTR text = nullptr;
    ole::OleCheck(control_->GetDeviceText(&text));
    return TakeBstr(text);
}

void TvzCapture::SetInkWidth(int width) {
    ole::OleCheck(control_->PutInkWidth(width));
}

void TvzCapture::SetProperty42(bool value) {
    // VARIANT_TRUE is -1, not 1, so the bool is mapped explicitly rather than converted.
    ole::OleCheck(control_->PutProperty42(value ? VARIANT_TRUE : VARIANT_FALSE));
}

int TvzCapture::SetPadBackground(const AnsiString& fileName, int x, int y, int width, int height,
                                 const AnsiString& folder) {
    BstrArg file(fileName), dir(folder);
    std::int32_t result = 0;
    ole::OleCheck(control_->SetPadBackground(file.value, x, y, width, height, dir.value, &result));
    return result;
}

void TvzCapture::SetInkColor(std::int32_t color) {
    ole::OleCheck(control_->SetInkColor(color, 0, 0, 0, 0, 0));
}

int TvzCapture::CaptureSignature(int a, int b) {
    std::int32_t result = 0;
    ole::OleCheck(control_->CaptureSignature(a, b, &result));
    return result;
}

void TvzCapture::SaveSignatureFile(const AnsiString& fileName, int width, int height, int format,
                                   int quality) {
    BstrArg file(fileName);
    ole::OleCheck(control_->SaveSignatureFile(file.value, width, height, format, quality, 0));
}

AnsiString TvzCapture::GetSignatureText(int width, int height, int format, int quality) {
    BSTR text = nullptr;
    ole::OleCheck(control_->GetSignatureText(width, height, format, quality, 0, &text));
    return TakeBstr(text);
}

std::vector<std::uint8_t> TvzCapture::GetSignatureImage(int width, int height, int format) {
    SAFEARRAY* array = nullptr;
    ole::OleCheck(control_->GetSignatureImage(width, height, format, 0, 0, &array));
    std::vector<std::uint8_t> bytes;
    // The result is kept until the array is destroyed; checking it at once would leak the array
    // when its elements are not bytes.
    const HRESULT hr = ole::BytesFromByteArray(array, bytes);
    if (array)
        SafeArrayDestroy(array);
    ole::OleCheck(hr);
    return bytes;
}

TvzCapture::InfoArray TvzCapture::GetPadInfoArray() {
    VARIANT value;
    VariantInit(&value);
    ole::OleCheck(control_->GetPadInfoArray(&value));
    InfoArray info;
    // A value that is not an array returns the default bounds 0 and -1 with no elements.
    if ((value.vt & VT_ARRAY) && value.parray) {
        SAFEARRAY* array = value.parray;
        std::int32_t low = 0, high = -1;
        SafeArrayGetLBound(array, 1, &low);
        SafeArrayGetUBound(array, 1, &high);
        info.lowerBound = low;
        info.upperBound = high;
        VARTYPE type = VT_EMPTY;
        SafeArrayGetVartype(array, &type);
        for (std::int32_t i = low; i <= high; ++i) {
            VARIANT element;
            VariantInit(&element);
            // SafeArrayGetElement writes the raw element type, so the destination must match it:
            // the whole VARIANT, or the field for a number or string. Other types leave the
            // element empty, which becomes 0 and empty text. An entry is still added, so
            // elements[k] stands for array index low + k.
            if (type == VT_VARIANT) {
                SafeArrayGetElement(array, &i, &element);
            } else if (type == VT_I4) {
                element.vt = VT_I4;
                SafeArrayGetElement(array, &i, &element.lVal);
            } else if (type == VT_BSTR) {
                element.vt = VT_BSTR;
                element.bstrVal = nullptr;
                SafeArrayGetElement(array, &i, &element.bstrVal);
            }
            info.elements.push_back(ElementAsNumberAndText(element));
            // Strings and variants were fetched as copies; this frees the copy and not the array's
            // own element.
            VariantClear(&element);
        }
    }
    // Also destroys the array inside the variant, so the array pointer must not be used after
    // this.
    VariantClear(&value);
    return info;
}

} // namespace lm::pad
