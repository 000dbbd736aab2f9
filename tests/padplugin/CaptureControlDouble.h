#pragma once
// A scripted stand-in for the pad's capture control, for the failure paths the pad runtime
// stand-in cannot take: each method does what the test set in its members.
#include "padruntime/IvzCapture.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace lm::pad::testing {

class CaptureControlDouble final : public IvzCapture {
public:
    std::int32_t captureResult = 0; // kVzNoSignature for "no signature"
    // SaveSignatureFile writes these bytes to the file it is given (nothing without
    // writesFile, answering success all the same).
    std::string savedFileBytes = "signature";
    bool writesFile = true;
    // GetSignatureImage returns this array (the double keeps no reference to it).
    std::function<SAFEARRAY*()> image = [] { return nullptr; };
    // GetPadInfoArray's result, copied out.
    VARIANT info{};
    std::vector<std::string> calls;
    // Run inside SaveSignatureFile and GetSignatureText, while the capture blocks the window.
    std::function<void()> whileSaving = [] {};
    // Every ink width set, in order.
    std::vector<std::int32_t> inkWidths;
    // Every value of property 42 set, in order.
    std::vector<bool> property42;

    CaptureControlDouble() { VariantInit(&info); }

    HRESULT QueryInterface(const ole::IID&, void** out) override {
        *out = this;
        AddRef();
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override { return --references_; }
    int References() const { return references_; }

    HRESULT GetDeviceText(BSTR* out) override {
        *out = nullptr;
        return S_OK;
    }
    HRESULT PutInkWidth(std::int32_t width) override {
        inkWidths.push_back(width);
        return S_OK;
    }
    HRESULT PutProperty42(VARIANT_BOOL value) override {
        property42.push_back(value != VARIANT_FALSE);
        return S_OK;
    }
    HRESULT SetPadBackground(BSTR, std::int32_t, std::int32_t, std::int32_t, std::int32_t, BSTR,
                             std::int32_t* result) override {
        if (result)
            *result = 0;
        return S_OK;
    }
    HRESULT SetInkColor(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t,
                        std::int16_t) override {
        return S_OK;
    }
    HRESULT CaptureSignature(std::int32_t, std::int32_t, std::int32_t* result) override {
        calls.push_back("CaptureSignature");
        *result = captureResult;
        return S_OK;
    }
    HRESULT SaveSignatureFile(BSTR fileName, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t) override {
        calls.push_back("SaveSignatureFile");
        whileSaving();
        if (!writesFile)
            return S_OK;
        const std::u16string name = ole::BstrToU16(fileName);
        std::ofstream(std::filesystem::path(std::string(name.begin(), name.end())),
                      std::ios::binary)
            << savedFileBytes;
        return S_OK;
    }
    HRESULT GetSignatureText(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                             BSTR* out) override {
        whileSaving();
        *out = nullptr;
        return S_OK;
    }
    HRESULT GetSignatureImage(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              SAFEARRAY** out) override {
        calls.push_back("GetSignatureImage");
        *out = image();
        return S_OK;
    }
    HRESULT GetPadInfoArray(VARIANT* out) override {
        VariantInit(out);
        return VariantCopy(out, &info);
    }

    ~CaptureControlDouble() { VariantClear(&info); }

private:
    int references_ = 1;
};

} // namespace lm::pad::testing
