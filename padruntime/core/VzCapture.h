#pragma once
// The stand-in pad's capture control: IvzCapture over a simulated pad (none, replay of stroke
// files, or an on-screen signing window), with a call log and calls told to fail.
#include "padruntime/IvzCapture.h"
#include "padruntime/core/CallLog.h"
#include "padruntime/core/RuntimeConfig.h"
#include "padruntime/core/StrokeData.h"
#include "platform/gfx/Bitmap.h"

#include <QImage>
#include <QRectF>

#include <atomic>
#include <filesystem>
#include <optional>

namespace lm::padrt {

class VzCapture final : public pad::IvzCapture {
public:
    // A new control for the runtime folder Folder, asked for Iid. Reads the configuration
    // (RuntimeConfig.h) now; fails with E_FAIL when "Create" is told to fail.
    static HRESULT Create(const std::filesystem::path& folder, const ole::IID& iid, void** out);
    // Controls alive in this process.
    static int LiveObjects();

    HRESULT QueryInterface(const ole::IID& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetDeviceText(BSTR* out) override;
    HRESULT PutInkWidth(std::int32_t width) override;
    HRESULT PutProperty42(VARIANT_BOOL value) override;
    HRESULT SetPadBackground(BSTR fileName, std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height, BSTR folder, std::int32_t* result) override;
    HRESULT SetInkColor(std::int32_t color, std::int32_t reserved, std::int16_t r1, std::int16_t r2,
                        std::int16_t r3, std::int16_t r4) override;
    HRESULT CaptureSignature(std::int32_t mode, std::int32_t options,
                             std::int32_t* result) override;
    HRESULT SaveSignatureFile(BSTR fileName, std::int32_t width, std::int32_t height,
                              std::int32_t format, std::int32_t quality,
                              std::int32_t reserved) override;
    HRESULT GetSignatureText(std::int32_t width, std::int32_t height, std::int32_t format,
                             std::int32_t quality, std::int32_t reserved, BSTR* out) override;
    HRESULT GetSignatureImage(std::int32_t width, std::int32_t height, std::int32_t format,
                              std::int32_t reserved1, std::int32_t reserved2,
                              SAFEARRAY** out) override;
    HRESULT GetPadInfoArray(VARIANT* out) override;

private:
    VzCapture(std::filesystem::path folder, RuntimeConfig config);
    ~VzCapture();

    // Logs the call and returns Code; Result is logged for a success, the code for a failure.
    HRESULT Done(const char* name, const std::string& args, HRESULT code,
                 const std::string& result = {}) const;
    // The strokes of the replay (loaded once); empty when the file cannot be read or is
    // malformed, which is reported once.
    const StrokeSet& ReplayStrokes();
    // Reports Problem on stderr and in the call log as "Call(Args) -> Problem".
    void Report(const std::string& call, const std::string& args, const std::string& problem) const;
    // The strokes a fetch draws: the signature given, else the replay's; null when none.
    const StrokeSet* SignatureStrokes();
    // The picture file of the signature at that size, in that format.
    HRESULT SignatureFile(std::int32_t width, std::int32_t height, std::int32_t format,
                          std::int32_t quality, std::vector<std::uint8_t>& out);
    // The signing window's strokes; nullopt (reported) without a display a person can see.
    std::optional<StrokeSet> RunSigningWindow();

    std::atomic<std::uint32_t> refs_{1};
    std::filesystem::path folder_;
    RuntimeConfig config_;
    CallLog log_;
    int inkWidth_ = 1;
    gfx::Color ink_ = gfx::kBlack;
    bool property42_ = true;
    QImage background_;
    QRectF placement_;
    std::optional<StrokeSet> replay_;
    std::optional<StrokeSet> signature_;
};

} // namespace lm::padrt
