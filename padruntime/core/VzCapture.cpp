/*
 * Implements the signature pad as a reference-counted COM object without hardware. Create reads
 * the configuration and builds the object; its pad mode then decides whether CaptureSignature
 * finds nothing, replays stored strokes or opens the signing window. The setters keep ink and
 * background for later use, and the three signature getters share SignatureFile, which picks the
 * strokes, renders and encodes them. The interface methods report through Done, which logs the
 * call and passes the code on, and a configured failure makes a method return E_FAIL before it
 * does its work. Guarded turns exceptions into result codes.
 */
#include "padruntime/core/VzCapture.h"

#include "padruntime/core/Base64.h"
#include "padruntime/core/SignatureImage.h"
#include "padruntime/core/SigningWindow.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/ole/AnsiConv.h"
#include "platform/text/ShownText.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

namespace lm::padrt {
namespace {

// Counts the VzCapture objects in existence: the constructor adds one and the destructor takes one
// away. It is atomic because objects may be made and released on different threads.
std::atomic<int> liveObjects{0};

constexpr int kMaxSide = 20000;
constexpr int kMaxInkWidth = 1000;

std::string ModeName(PadMode mode) {
    switch (mode) {
    case PadMode::None:
        return "none";
    case PadMode::Replay:
        return "replay";
    case PadMode::Interactive:
        return "interactive";
    }
    return {};
}

// A BSTR naming a file, as a native path (UTF-8).
std::filesystem::path BstrPath(BSTR text) {
    const std::u16string wide = ole::BstrToU16(text);
    std::string utf8 = QString::fromUtf16(wide.data(), qsizetype(wide.size())).toStdString();
    // Callers may pass Windows-style separators, which are ordinary name characters on this
    // platform: "sub\pic.bmp" becomes "sub/pic.bmp".
    for (char& c : utf8)
        if (c == '\\')
            c = '/';
    return std::filesystem::path(utf8);
}

std::string BstrLog(BSTR text) {
    const std::u16string wide = ole::BstrToU16(text);
    return LogText(QString::fromUtf16(wide.data(), qsizetype(wide.size())).toStdString());
}

// Tries the BMP codec first and, if that throws, the image readers of Qt. A null image means that
// the file is absent, not a regular file or not readable as a picture. The copy is deep, so the
// result does not depend on the temporary bitmap.
QImage LoadPicture(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {};
    try {
        return gfx::ReadBmpFile(file).Image().copy();
    } catch (const std::exception&) {
    }
    return QImage(QString::fromStdString(file.string()));
}

// COM callers expect an HRESULT, and a C++ exception must not cross the interface. Running out of
// memory keeps its own code; the rest becomes E_FAIL. Nothing is logged here, so a body that wants
// its failure in the log has to catch it itself.
template <class Body> HRESULT Guarded(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace

HRESULT VzCapture::Create(const std::filesystem::path& folder, const ole::IID& iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return Guarded([&] {
        RuntimeConfig config = ReadRuntimeConfig(folder);
        // No object exists yet to log through, so Create opens a log of its own. The mode and the
        // bad mode text are used before config is moved into the object below.
        CallLog log(config.logFile);
        if (config.Fails("Create")) {
            log.Write("Create", "", LogError(E_FAIL));
            return E_FAIL;
        }
        log.Write("Create", "", ModeName(config.mode));
        if (config.badMode) {
            const std::string problem =
                "unknown pad mode \"" + *config.badMode + "\"; the pad acts as none";
            std::cerr << "vEza stand-in pad: " << ShownText(problem) << std::endl;
            log.Write("PadMode", LogText(*config.badMode), ShownText(problem));
        }
        auto* object = new VzCapture(folder, std::move(config));
        const HRESULT hr = object->QueryInterface(iid, out);
        // Gives up the reference held since construction. After a successful QueryInterface the
        // caller's reference keeps the object alive; after E_NOINTERFACE this call deletes it.
        object->Release();
        return hr;
    });
}

int VzCapture::LiveObjects() {
    return liveObjects.load();
}

VzCapture::VzCapture(std::filesystem::path folder, RuntimeConfig config)
    : folder_(std::move(folder)), config_(std::move(config)), log_(config_.logFile) {
    ++liveObjects;
}

VzCapture::~VzCapture() {
    --liveObjects;
}

HRESULT VzCapture::QueryInterface(const ole::IID& iid, void** out) {
    if (!out)
        return E_POINTER;
    // Both interface ids give the same pointer, as COM requires a stable IUnknown for comparing
    // identities. The reference added here belongs to the caller.
    if (iid == ole::IID_IUnknown || iid == pad::IID_IvzCapture) {
        *out = static_cast<pad::IvzCapture*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t VzCapture::AddRef() {
    return ++refs_;
}

std::uint32_t VzCapture::Release() {
    // The count is copied first, because refs_ is gone once the object has deleted itself.
    const std::uint32_t left = --refs_;
    if (left == 0)
        delete this;
    return left;
}

// Common way out of the interface methods: writes one log entry and returns the code unchanged, so
// a caller can return it directly. For a failed code the log shows the error and the result text
// is ignored.
HRESULT VzCapture::Done(const char* name, const std::string& args, HRESULT code,
                        const std::string& result) const {
    log_.Write(name, args, FAILED(code) ? LogError(code) : result);
    return code;
}

HRESULT VzCapture::GetDeviceText(BSTR* out) {
    if (!out)
        return Done("DeviceText", "", E_POINTER);
    *out = nullptr;
    if (config_.Fails("DeviceText"))
        return Done("DeviceText", "", E_FAIL);
    std::string text;
    if (config_.mode != PadMode::None)
        text = "vEza stand-in pad (" + ModeName(config_.mode) + ")";
    *out = ole::AnsiToBstr(text);
    return Done("DeviceText", "", *out ? S_OK : E_OUTOFMEMORY, LogText(text));
}

HRESULT VzCapture::PutInkWidth(std::int32_t width) {
    const std::string args = LogNumber(width);
    if (config_.Fails("InkWidth"))
        return Done("InkWidth", args, E_FAIL);
    // Widths out of range are adjusted, not refused: 0 becomes 1 and 5000 becomes 1000, both with
    // S_OK.
    inkWidth_ = std::clamp<std::int32_t>(width, 1, kMaxInkWidth);
    return Done("InkWidth", args, S_OK);
}

HRESULT VzCapture::PutProperty42(VARIANT_BOOL value) {
    const std::string args = value ? "true" : "false";
    if (config_.Fails("Property42"))
        return Done("Property42", args, E_FAIL);
    // Compared with VARIANT_FALSE, so a nonzero value other than VARIANT_TRUE also counts as true.
    property42_ = value != VARIANT_FALSE;
    return Done("Property42", args, S_OK);
}

HRESULT VzCapture::SetPadBackground(BSTR fileName, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height, BSTR folder,
                                    std::int32_t* result) {
    const std::string args = BstrLog(fileName) + ", " + LogNumber(x) + ", " + LogNumber(y) + ", " +
                             LogNumber(width) + ", " + LogNumber(height) + ", " + BstrLog(folder);
    // In *result 0 means that the picture was taken and 1 that it was not. It is preset to 1 so
    // that the early failure below and an exception leave the right answer; the pointer may be
    // null.
    if (result)
        *result = 1;
    if (config_.Fails("SetPadBackground"))
        return Done("SetPadBackground", args, E_FAIL);
    return Guarded([&] {
        std::filesystem::path file = BstrPath(fileName);
        // The folder is used only for a relative name; an absolute one is taken as it stands.
        if (!file.is_absolute())
            file = BstrPath(folder) / file;
        QImage picture = LoadPicture(file);
        const std::int32_t taken = picture.isNull() ? 1 : 0;
        // A picture that cannot be loaded leaves the previous background and its placement in
        // force. The call still returns S_OK, and only *result tells the caller.
        if (!picture.isNull()) {
            background_ = std::move(picture);
            placement_ = QRectF(x, y, width, height);
        }
        if (result)
            *result = taken;
        return Done("SetPadBackground", args, S_OK, LogNumber(taken));
    });
}

HRESULT VzCapture::SetInkColor(std::int32_t color, std::int32_t reserved, std::int16_t r1,
                               std::int16_t r2, std::int16_t r3, std::int16_t r4) {
    const std::string args = LogNumber(color) + ", " + LogNumber(reserved) + ", " + LogNumber(r1) +
                             ", " + LogNumber(r2) + ", " + LogNumber(r3) + ", " + LogNumber(r4);
    if (config_.Fails("SetInkColor"))
        return Done("SetInkColor", args, E_FAIL);
    // A negative colour selects black. Otherwise the low 24 bits count: 0x01FF0000 is stored as
    // 0xFF0000. The remaining arguments are only logged.
    ink_ = color < 0 ? gfx::kBlack : static_cast<gfx::Color>(color) & 0xFFFFFFu;
    return Done("SetInkColor", args, S_OK);
}

void VzCapture::Report(const std::string& call, const std::string& args,
                       const std::string& problem) const {
    std::cerr << "vEza stand-in pad: " << ShownText(problem) << std::endl;
    log_.Write(call, args, ShownText(problem));
}

const StrokeSet& VzCapture::ReplayStrokes() {
    if (!replay_) {
        // The empty set is stored before reading starts, so a file that cannot be read or parsed
        // is reported once and later calls simply find no strokes. The outcome, good or bad, is
        // kept for the life of the object.
        replay_ = StrokeSet{};
        if (config_.replayFile.empty()) {
            replay_ = SampleSignature();
        } else {
            const std::string name = config_.replayFile.string();
            std::ifstream file(config_.replayFile, std::ios::binary);
            std::ostringstream text;
            std::error_code ec;
            // Tested first because on Unix-like systems opening a folder for reading can succeed
            // and fail only at the first read, which would hide the real reason.
            if (std::filesystem::is_directory(config_.replayFile, ec)) {
                Report("ReadStrokes", LogText(name),
                       "cannot read the stroke file " + name + ": it is a folder");
            } else if (!file) {
                Report("ReadStrokes", LogText(name),
                       "cannot read the stroke file " + name + ": " + std::strerror(errno));
            } else if (!(text << file.rdbuf()) && file.bad()) {
                Report("ReadStrokes", LogText(name),
                       "cannot read the stroke file " + name + ": read error");
            } else {
                std::string error;
                if (std::optional<StrokeSet> parsed = ParseStrokes(text.str(), &error))
                    replay_ = std::move(*parsed);
                else
                    Report("ReadStrokes", LogText(name), "stroke file " + name + ", " + error);
            }
        }
    }
    return *replay_;
}

std::optional<StrokeSet> VzCapture::RunSigningWindow() {
    // Widgets need a full QApplication; a plain QCoreApplication is not enough, hence the cast.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !ui::DisplayAvailable()) {
        // A window nobody can see would wait for ever.
        Report("SigningWindow", "", "the interactive pad needs a display; no signature taken");
        return std::nullopt;
    }
    SigningWindow window(QApplication::activeWindow());
    window.Area()->SetBackground(background_, placement_);
    window.Area()->SetInk(QColor(gfx::RedOf(ink_), gfx::GreenOf(ink_), gfx::BlueOf(ink_)),
                          inkWidth_);
    // Blocks until the window is closed. Result then returns the strokes by value, so they outlive
    // the local window.
    window.exec();
    return window.Result();
}

// The mode argument does not choose the pad mode, which comes from the configuration; it is only
// logged, like options. Having no signature is no error: the call returns S_OK and *result holds
// kVzNoSignature instead of 0.
HRESULT VzCapture::CaptureSignature(std::int32_t mode, std::int32_t options, std::int32_t* result) {
    const std::string args = LogNumber(mode) + ", " + LogNumber(options);
    if (!result)
        return Done("CaptureSignature", args, E_POINTER);
    *result = pad::kVzNoSignature;
    if (config_.Fails("CaptureSignature"))
        return Done("CaptureSignature", args, E_FAIL);
    return Guarded([&] {
        // Every capture that gets this far forgets the previous signature first, so cancelling the
        // window leaves none. A configured failure returns earlier and keeps the old one.
        signature_.reset();
        switch (config_.mode) {
        case PadMode::None:
            break;
        case PadMode::Replay:
            if (!ReplayStrokes().Empty())
                signature_ = ReplayStrokes();
            break;
        case PadMode::Interactive:
            signature_ = RunSigningWindow();
            break;
        }
        *result = signature_ ? 0 : pad::kVzNoSignature;
        return Done("CaptureSignature", args, S_OK, LogNumber(*result));
    });
}

// In replay mode strokes are available even before a capture. In the other modes a successful
// capture must come first, otherwise the result is null. The pointer leads into this object's
// members, so use it before the next CaptureSignature.
const StrokeSet* VzCapture::SignatureStrokes() {
    if (signature_)
        return &*signature_;
    if (config_.mode == PadMode::Replay && !ReplayStrokes().Empty())
        return &ReplayStrokes();
    return nullptr;
}

// Shared by the three signature getters. Size and format are checked before the strokes are looked
// up, so bad arguments give E_INVALIDARG even without a signature. Exceptions from rendering or
// encoding pass through to the caller's Guarded, and out is assigned only on success.
HRESULT VzCapture::SignatureFile(std::int32_t width, std::int32_t height, std::int32_t format,
                                 std::int32_t quality, std::vector<std::uint8_t>& out) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return E_INVALIDARG;
    // Keeps the cast to SignatureFormat below within its three values, 0 to 2.
    if (format < 0 || format > 2)
        return E_INVALIDARG;
    const StrokeSet* strokes = SignatureStrokes();
    if (!strokes)
        return E_FAIL;
    const gfx::Bitmap picture = RenderSignature(*strokes, width, height, inkWidth_, ink_);
    // Quality is clamped, not refused: 0 becomes 1 and 250 becomes 100.
    out = EncodeSignature(picture, static_cast<SignatureFormat>(format),
                          std::clamp<std::int32_t>(quality, 1, 100));
    return S_OK;
}

HRESULT VzCapture::SaveSignatureFile(BSTR fileName, std::int32_t width, std::int32_t height,
                                     std::int32_t format, std::int32_t quality,
                                     std::int32_t reserved) {
    const std::string args = BstrLog(fileName) + ", " + LogNumber(width) + ", " +
                             LogNumber(height) + ", " + LogNumber(format) + ", " +
                             LogNumber(quality) + ", " + LogNumber(reserved);
    if (config_.Fails("SaveSignatureFile"))
        return Done("SaveSignatureFile", args, E_FAIL);
    return Guarded([&] {
        const std::filesystem::path file = BstrPath(fileName);
        if (file.empty())
            return Done("SaveSignatureFile", args, E_INVALIDARG);
        std::vector<std::uint8_t> bytes;
        HRESULT hr = SignatureFile(width, height, format, quality, bytes);
        if (FAILED(hr))
            return Done("SaveSignatureFile", args, hr);
        // A write error is caught here and not left to Guarded, so that it reaches the log through
        // Done.
        try {
            // Through a temporary file: a failed write leaves whatever was there whole.
            gfx::WriteFileBytes(file, bytes);
        } catch (const gfx::ImageError&) {
            return Done("SaveSignatureFile", args, E_FAIL);
        }
        return Done("SaveSignatureFile", args, S_OK, LogNumber(std::int64_t(bytes.size())));
    });
}

HRESULT VzCapture::GetSignatureText(std::int32_t width, std::int32_t height, std::int32_t format,
                                    std::int32_t quality, std::int32_t reserved, BSTR* out) {
    const std::string args = LogNumber(width) + ", " + LogNumber(height) + ", " +
                             LogNumber(format) + ", " + LogNumber(quality) + ", " +
                             LogNumber(reserved);
    if (!out)
        return Done("GetSignatureText", args, E_POINTER);
    *out = nullptr;
    if (config_.Fails("GetSignatureText"))
        return Done("GetSignatureText", args, E_FAIL);
    return Guarded([&] {
        std::vector<std::uint8_t> bytes;
        HRESULT hr = SignatureFile(width, height, format, quality, bytes);
        if (FAILED(hr))
            return Done("GetSignatureText", args, hr);
        const std::string text = EncodeBase64(bytes);
        *out = ole::AnsiToBstr(text);
        if (!*out)
            return Done("GetSignatureText", args, E_OUTOFMEMORY);
        // The log gets the length of the Base64 text, not the size of the encoded picture.
        return Done("GetSignatureText", args, S_OK, LogNumber(std::int64_t(text.size())));
    });
}

HRESULT VzCapture::GetSignatureImage(std::int32_t width, std::int32_t height, std::int32_t format,
                                     std::int32_t reserved1, std::int32_t reserved2,
                                     SAFEARRAY** out) {
    const std::string args = LogNumber(width) + ", " + LogNumber(height) + ", " +
                             LogNumber(format) + ", " + LogNumber(reserved1) + ", " +
                             LogNumber(reserved2);
    if (!out)
        return Done("GetSignatureImage", args, E_POINTER);
    *out = nullptr;
    if (config_.Fails("GetSignatureImage"))
        return Done("GetSignatureImage", args, E_FAIL);
    return Guarded([&] {
        std::vector<std::uint8_t> bytes;
        // This method has no quality argument, so JPEG is always made at 100; the two reserved
        // values are only logged.
        HRESULT hr = SignatureFile(width, height, format, 100, bytes);
        if (FAILED(hr))
            return Done("GetSignatureImage", args, hr);
        *out = ole::ByteArrayFromBytes(bytes);
        if (!*out)
            return Done("GetSignatureImage", args, E_OUTOFMEMORY);
        return Done("GetSignatureImage", args, S_OK, LogNumber(std::int64_t(bytes.size())));
    });
}

HRESULT VzCapture::GetPadInfoArray(VARIANT* out) {
    if (!out)
        return Done("GetPadInfoArray", "", E_POINTER);
    // Makes the caller's VARIANT empty before anything can fail. It is initialised, not cleared,
    // so a value it held before is not freed.
    VariantInit(out);
    if (config_.Fails("GetPadInfoArray"))
        return Done("GetPadInfoArray", "", E_FAIL);
    return Guarded([&] {
        std::vector<VARIANT> items;
        auto text = [&](const std::string& value) {
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_BSTR;
            v.bstrVal = ole::AnsiToBstr(value);
            items.push_back(v);
        };
        auto number = [&](std::int32_t value) {
            VARIANT v;
            VariantInit(&v);
            v.vt = VT_I4;
            v.lVal = value;
            items.push_back(v);
        };
        // With mode none the list stays empty, and the caller gets an array of no elements with
        // S_OK. Otherwise it has five, in this fixed order, which callers reach by index.
        if (config_.mode != PadMode::None) {
            text("vEza stand-in");
            number(20240001);
            text("1.0.0");
            number(320);
            number(240);
        }
        SAFEARRAY* array =
            SafeArrayCreateVector(VT_VARIANT, 0, static_cast<std::uint32_t>(items.size()));
        HRESULT hr = array ? S_OK : E_OUTOFMEMORY;
        // The loop runs to the end even after a failure, because each item must be cleared to free
        // its string. SafeArrayPutElement stores a copy, so clearing the item does not touch the
        // array.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::int32_t index = static_cast<std::int32_t>(i);
            if (SUCCEEDED(hr))
                hr = SafeArrayPutElement(array, &index, &items[i]);
            VariantClear(&items[i]);
        }
        if (FAILED(hr)) {
            SafeArrayDestroy(array);
            return Done("GetPadInfoArray", "", hr);
        }
        // The array is handed over only when complete; from here on the caller owns it and frees
        // it with VariantClear.
        out->vt = VT_ARRAY | VT_VARIANT;
        out->parray = array;
        return Done("GetPadInfoArray", "", S_OK, LogNumber(std::int64_t(items.size())));
    });
}

} // namespace lm::padrt
