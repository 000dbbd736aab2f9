/*
 * Applies the image page's choices to the selected layout objects and exports pictures. A change
 * is first written into the object's stored record (short keys such as trp, tpt, opa and fln),
 * then the picture control is drawn again from that record, so the order of storing and rendering
 * matters. Bracketed wraps the changes to objects in one undo step and marks the layout modified;
 * the render and export routines run without it. The transparency routines take their input from
 * the property bar's controls, so SetTolerance, ChooseEffect and ToggleEdgeFinding set a control
 * first and then call ApplyTransparency.
 */
#include "editor/properties/ImageSettings.h"

#include "editor/card/TExShapeAtt.h"
#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/dialogs/dlgImFxLines.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/properties/PropertyApply.h"
#include "editor/properties/PropertyBar.h"
#include "engine/common/Colors.h"
#include "engine/common/FileUtils.h"
#include "engine/common/Paths.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/ImageEffects.h"
#include "engine/images/ImageEffectsParams.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/text/NumberText.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/UiService.h"

#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

namespace lm::editor {

const char* const kExportPictureFilter = "Bitmapp (*.bmp)|*.bmp|JPEG-bild (*.jpg)|*.jpg";

namespace {

// Cuts after the last separator of either kind, so "C:\pics\logo.bmp" gives "logo.bmp"; a name
// without a separator comes back whole.
AnsiString FileNamePart(const AnsiString& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == AnsiString::npos ? path : path.substr(slash + 1);
}

// Lower-cased and with its dot, so "A.JPG" gives ".jpg"; FileExtNoDot, used elsewhere here, leaves
// the dot out.
std::string ExtensionOf(const std::filesystem::path& path) {
    return AsciiLower(path.extension().string());
}

// Bytes of the picture that fln names: the image store's, else the file's.
std::optional<std::string> PictureBytes(LayoutDocument& doc, const AnsiString& fln,
                                        std::filesystem::path* source) {
    ImageStore& store = doc.Store();
    std::error_code ec;
    const std::filesystem::path& folder = store.Folder();
    // The store is asked only when its folder exists and holds at least one entry. The error_code
    // overloads turn an unreadable folder into false instead of an exception.
    const bool storeHasFiles =
        !folder.empty() && std::filesystem::is_directory(folder, ec) &&
        std::filesystem::directory_iterator(folder, ec) != std::filesystem::directory_iterator();
    if (storeHasFiles && store.LoadFromImageStore(fln) && !store.ImageStream().empty())
        return store.ImageStream();
    const std::filesystem::path path = sys::NativePath(ResolveRelativePath(fln, doc.AppDir()));
    if (fln.empty() || !std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    // Set only when the bytes come from a file; ExportImageTo takes an empty source to mean that
    // there is no original file to protect from being overwritten.
    if (source != nullptr)
        *source = path;
    return ReadFileBytes(path);
}

} // namespace

gfx::Color TransparentSampleColor(const ui::ImageControl& picture, int position) {
    // The stored trp replaces -1 before the range check. A trp of "5" samples the centre, while
    // one that is not a whole number leaves -1 and ends in kColorNone.
    if (position == -1) {
        std::int32_t trp = -1;
        position = TryStrToInt(GetTabValue("trp", picture.Hint()), trp) ? trp : -1;
    }
    if (position < 1 || position > 9)
        return kColorNone;
    // The untreated copy is preferred because the displayed bitmap may already carry effects,
    // which would give a different colour at the same spot.
    const ui::ImageControl* untreated = picture.FindOwnedImage(UntreatedCopyHint);
    const gfx::Bitmap& bitmap = (untreated != nullptr ? *untreated : picture).Bitmap();
    if (bitmap.Empty())
        return kColorNone;
    return PixelColorAtPosition(position, bitmap);
}

bool IsImageObject(const LayoutObject& object) {
    // Both tests count: a barcode picture also has a picture control but is of another kind, and
    // ControlAs can give null.
    return (object.Kind() == ObjectKind::FixedImage || object.Kind() == ObjectKind::DynamicImage) &&
           object.ControlAs<ui::ImageControl>() != nullptr;
}

ImageSettings::ImageSettings(Selection& selection, PropertyBar& bar) : sel_(selection), bar_(bar) {}

// Runs Change between the undo hooks, which may be unset, then marks the document modified. The
// mark is set whatever Change did, so callers make their checks and run their dialogs before
// entering.
template <class Change> void ImageSettings::Bracketed(Change change) {
    if (beginUndo)
        beginUndo(kPropertiesUndoKind);
    change();
    if (endUndo)
        endUndo(kPropertiesUndoKind);
    if (LayoutDocument* doc = sel_.Document())
        doc->SetModified(true);
    if (markChanged)
        markChanged();
}

// Wider than IsImageObject: any kind of object with a picture control passes. Callers that need a
// fixed image test the kind themselves.
LayoutObject* ImageSettings::CurrentPicture() const {
    LayoutObject* current = sel_.CurrentObject();
    return current != nullptr && current->ControlAs<ui::ImageControl>() != nullptr ? current
                                                                                   : nullptr;
}

// --- Transparency, tolerance, edge finding and effect ---

bool ImageSettings::ApplyTransparency(TransparencyControl control) {
    LayoutObject* object = CurrentPicture();
    if (object == nullptr)
        return false;
    auto* image = object->ControlAs<ui::ImageControl>();
    PropertyPageControls& c = bar_.Controls();
    // The cases edit these two working copies, and the object is written once at the end; a return
    // from inside the switch therefore leaves the object untouched.
    AnsiString record = object->StoredText();
    bool transparent = image->Transparent();
    switch (control) {
    case TransparencyControl::Color: {
        ColorCombo& box = *c.cbTransparentColor;
        // The first entry, or no selection, stands for no transparent colour.
        if (box.currentIndex() <= 0) {
            record = SetTabValueTab("trp", "", record);
            transparent = false;
            break;
        }
        const AnsiString text = box.Text();
        // An entry starting with "#" and a digit names a keypad position: "#7" gives 7. "#0" or
        // other text gives 0 and falls through to the dialog or the plain colour.
        const int digit =
            !text.empty() && text[0] == '#' && text.size() > 1 && text[1] >= '0' && text[1] <= '9'
                ? text[1] - '0'
                : 0;
        // trp ends up holding either a position digit from 1 to 9 or a colour in hex.
        AnsiString trp;
        if (digit > 0) {
            trp = std::to_string(digit);
        } else if (text.find("...") != AnsiString::npos) {
            ui::ColorRequest request;
            request.initial = static_cast<unsigned>(HexToColor(box.Hint()));
            request.fullOpen = true;
            bool accepted = false;
            const gfx::Color chosen = RunColorComboDialog(box, request, &accepted);
            if (!accepted) {
                // The box already stands on the dialog entry, so it is filled again from the
                // unchanged object.
                bar_.FillTransparency(object);
                return false;
            }
            trp = ColorToHex(static_cast<std::int32_t>(chosen));
        } else {
            trp = GetColorComboHex(box, kColorNone);
        }
        record = SetTabValueTab("trp", trp, record);
        transparent = true;
        break;
    }
    case TransparencyControl::EdgeFinding:
        // tpf carries the feather value while the button is checked and is cleared otherwise.
        record = SetTabValueTab("tpf",
                                c.btTransparentMagic->isChecked()
                                    ? std::to_string(c.udTransparentFeather->value())
                                    : "",
                                record);
        break;
    case TransparencyControl::Tolerance:
        // The caption shows the value at once; a tag of 40 ends it with ": 40".
        c.laTolerance->setText(AnsiToQString(Translate("Tolerance", "Tolerans") +
                                             Format(": %d", ButtonTag(c.btTolerance))));
        record = SetTabValueTab("tpt", std::to_string(ButtonTag(c.btTolerance)), record);
        break;
    case TransparencyControl::Effect:
        switch (ButtonImageIndex(c.btImageFX)) {
        case kEffectGrayscaleImage:
            record = SetTabValueTab("ImFx=", "Grayscale", record);
            break;
        case kEffectLinesImage:
            if (!EditLineEffect(record))
                return false;
            break;
        // kEffectNoneImage and any other index without a case clear the effect.
        default:
            record = SetTabValueTab("ImFx=", "", record);
            break;
        }
        break;
    }
    // An identical record and flag skip the bracket, so choosing the same setting again adds no
    // undo step and leaves the modified mark alone.
    const bool changed = record != image->Hint() || transparent != image->Transparent();
    if (changed) {
        Bracketed([&] {
            // Record and flag go in before rendering, since the render is called without
            // parameters and takes the effects from the record.
            object->SetStoredText(record);
            image->SetTransparent(transparent);
            RenderSelectedImageObjects(object);
        });
    }
    // Runs without a change too, so that the controls show what the object really stores.
    bar_.FillTransparency(object);
    return changed;
}

bool ImageSettings::ToggleEdgeFinding() {
    LayoutObject* object = CurrentPicture();
    if (object == nullptr)
        return false;
    // The new state is the opposite of the stored one, not of the button's own, which a click may
    // already have toggled. ApplyTransparency then reads it from the button.
    bar_.Controls().btTransparentMagic->setChecked(!object->HasStoredValue("tpf"));
    return ApplyTransparency(TransparencyControl::EdgeFinding);
}

bool ImageSettings::SetTolerance(int value) {
    // Out-of-range input is held to the nearest end: 300 becomes 255 and -5 becomes 0. The apply
    // reads the value back from the tag.
    SetButtonTag(bar_.Controls().btTolerance, std::clamp(value, 0, 255));
    return ApplyTransparency(TransparencyControl::Tolerance);
}

bool ImageSettings::ChooseEffect(int imageIndex) {
    SetButtonImageIndex(bar_.Controls().btImageFX, imageIndex);
    return ApplyTransparency(TransparencyControl::Effect);
}

// --- Opacity ---

bool ImageSettings::ApplyOpacity(int percent) {
    LayoutObject* object = sel_.CurrentObject();
    if (object == nullptr)
        return false;
    // The lower end is 1, so a request for 0 percent stores 1.
    const int value = std::clamp(percent, 1, 100);
    Bracketed([&] {
        object->SetStoredValue("opa", std::to_string(value));
        if (auto* label = object->ControlAs<TjuRotateLabel>()) {
            label->SetOpacity(value);
            label->Invalidate();
        } else if (auto* shape = object->ControlAs<TExShape>()) {
            shape->SetOpacity(value);
            shape->Invalidate();
        } else if (auto* image = object->ControlAs<ui::ImageControl>()) {
            // Called directly because RenderImageObject returns early when ImageNeedsEffects says
            // no. The empty parameters make it use the record, which already holds the new opa.
            ApplyImageEffects(*image, {}, true);
        }
    });
    return true;
}

// --- Every selected image object ---

void ImageSettings::ApplyRatio(bool keep) {
    // The document is dereferenced unchecked here and in the other routines that need it, so they
    // may be called only while the selection has one.
    LayoutDocument& doc = *sel_.Document();
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (!IsImageObject(*o))
                continue;
            o->SetStoredValue("rat", keep ? "1" : "0");
            if (keep)
                FitImageToRatio(doc, *o);
        }
        // Fitting can change an object's size, so the selection frames are brought into line after
        // the loop. Turning the ratio off leaves the size as it is.
        sel_.SyncFramesToObjects();
    });
}

void ImageSettings::ApplyPhotoKind(int tag) {
    LayoutDocument& doc = *sel_.Document();
    const char* knd = tag == 1 ? "41" : tag == 3 ? "DB" : "34";
    const PlaceholderPictures& p = doc.Placeholders();
    const gfx::Bitmap& picture = tag == 1 ? p.ImP41 : tag == 3 ? p.ImDb : p.ImP34;
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (o->Kind() != ObjectKind::DynamicImage || !IsImageObject(*o))
                continue;
            auto* image = o->ControlAs<ui::ImageControl>();
            o->SetStoredValue("knd", knd);
            // Done before the new bitmap goes in, because effects are computed from the untreated
            // copy an image keeps and must not start from the previous picture.
            DropImageCache(*image, false);
            image->SetBitmap(picture);
            RenderImageObject(*o);
            FitImageToRatio(doc, *o);
        }
        sel_.SyncFramesToObjects();
    });
}

// Changes the record only: no picture control is required and nothing is drawn again.
// ApplyPhotoPosition works the same way.
void ImageSettings::ApplyPhotoData(const AnsiString& data) {
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (o->Kind() == ObjectKind::DynamicImage)
                o->SetStoredValue("dat", data);
        }
    });
}

void ImageSettings::ApplyPhotoPosition(const AnsiString& position) {
    Bracketed([&] {
        for (LayoutObject* o : sel_.SelectedObjects()) {
            if (o->Kind() == ObjectKind::DynamicImage)
                o->SetStoredValue("pos", position);
        }
    });
}

// --- Picture file of a fixed image ---

bool ImageSettings::ChoosePictureFile() {
    LayoutObject* object = CurrentPicture();
    if (object == nullptr || object->Kind() != ObjectKind::FixedImage)
        return false;
    ui::FileDialogRequest request;
    request.owner = bar_.Notebook();
    request.filter = kLogoPictureFilter;
    const AnsiString start = object->StoredValue("fln");
    // Without a stored file name the dialog opens with no proposed folder or name.
    if (!start.empty()) {
        request.initialDir = FolderOf(start, true);
        request.fileName = start;
    }
    const AnsiString chosen = ui::Ui().ChooseOpenFile(request);
    if (chosen.empty())
        return false;
    return ReplacePicture(chosen);
}

bool ImageSettings::ReplacePicture(const AnsiString& fileName) {
    LayoutObject* object = CurrentPicture();
    if (object == nullptr || object->Kind() != ObjectKind::FixedImage)
        return false;
    LayoutDocument& doc = *sel_.Document();
    const AnsiString absolute = ResolveRelativePath(fileName, doc.AppDir());
    // The file is read into a temporary control first, so a failed load returns before the object
    // or the undo bracket is touched.
    ui::ImageControl loaded;
    if (!LoadChosenPicture(doc, loaded, absolute))
        return false;
    auto* image = object->ControlAs<ui::ImageControl>();
    Bracketed([&] {
        DropImageCache(*image, false);
        image->ClearPicture();
        // A vector picture is handed over as a vector, not turned into a bitmap.
        if (loaded.IsVector())
            image->SetVector(loaded.Vector());
        else
            image->SetBitmap(loaded.Bitmap());
        object->SetStoredValue("fln", absolute);
        const AnsiString ext = AsciiLower(FileExtNoDot(absolute));
        // Transparent colour, edge finding and tolerance are kept for bmp and jpg alone.
        // "LOGO.JPG" keeps them, as the extension is lower-cased first; "logo.wmf" loses all three
        // and the transparent flag.
        if (ext != "bmp" && ext != "jpg") {
            object->SetStoredValue("trp", "");
            object->SetStoredValue("tpf", "");
            object->SetStoredValue("tpt", "");
            image->SetTransparent(false);
        }
        FitImageToRatio(doc, *object);
        RenderImageObject(*object);
        sel_.SyncFramesToObjects();
    });
    // The page is refilled after the bracket, as the picture's file name and transparency values
    // may have changed.
    bar_.ShowObjectProperties(sel_.SelectedObjects(), sel_.CurrentObject());
    return true;
}

// --- Export ---

bool ImageSettings::ExportImage() {
    LayoutObject* object = CurrentPicture();
    if (object == nullptr)
        return false;
    ui::FileDialogRequest request;
    request.owner = bar_.Notebook();
    request.filter = kExportPictureFilter;
    request.fileName = FileNamePart(object->StoredValue("fln"));
    // The default extension follows fln because ExportImageTo copies the stored bytes without
    // converting them.
    request.defaultExt = AsciiLower(FileExtNoDot(request.fileName));
    const AnsiString chosen = ui::Ui().ChooseSaveFile(request);
    if (chosen.empty())
        return false;
    return ExportImageTo(sys::NativePath(chosen));
}

bool ImageSettings::ExportImageTo(const std::filesystem::path& target) {
    LayoutObject* object = CurrentPicture();
    if (object == nullptr)
        return false;
    std::filesystem::path source;
    std::optional<std::string> bytes;
    try {
        // An exception while reading leaves bytes unset, which the next test treats like a missing
        // or empty picture.
        bytes = PictureBytes(*sel_.Document(), object->StoredValue("fln"), &source);
    } catch (const std::exception&) {
    }
    if (!bytes || bytes->empty())
        return false;
    std::error_code ec;
    // equivalent compares the files themselves, so two spellings of one path count as the same.
    // For a target that does not exist yet it gives false through ec, and the export goes on.
    if (!source.empty() && std::filesystem::equivalent(source, target, ec))
        return false;
    try {
        WriteFileAtomically(target, *bytes);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ImageSettings::ExportBackground(ui::ImageControl& background,
                                     const AnsiString& backgroundName) {
    // The name serves as a condition and as the proposed file name; the picture itself comes from
    // the control.
    if (backgroundName.empty())
        return false;
    ui::FileDialogRequest request;
    request.owner = bar_.Notebook();
    request.filter = kExportPictureFilter;
    request.fileName = FileNamePart(backgroundName);
    request.defaultExt = "bmp";
    const AnsiString chosen = ui::Ui().ChooseSaveFile(request);
    if (chosen.empty())
        return false;
    return ExportBackgroundTo(background, sys::NativePath(chosen));
}

bool ImageSettings::ExportBackgroundTo(ui::ImageControl& background,
                                       const std::filesystem::path& target) {
    if (!background.HasPicture())
        return false;
    // Both target formats hold pixels, so a vector background is drawn into a bitmap first. The 70
    // matters for JPEG only.
    if (background.IsVector())
        return WritePictureFile(VectorAsBitmap(*background.Vector()), target, 70);
    return WritePictureFile(background.Bitmap(), target, 70);
}

bool ImageSettings::WritePictureFile(const gfx::Bitmap& bitmap, const std::filesystem::path& target,
                                     int quality) {
    if (bitmap.Empty())
        return false;
    const std::string ext = ExtensionOf(target);
    try {
        std::vector<std::uint8_t> bytes;
        if (ext == ".jpg") {
            // The conversion to 24 bits is made on a copy, leaving the caller's bitmap in its own
            // pixel format.
            gfx::Bitmap copy = bitmap;
            copy.SetPixelFormat(gfx::PixelFormat::Bpp24);
            bytes = gfx::EncodeJpeg(copy, quality);
        } else if (ext == ".bmp") {
            bytes = gfx::WriteBmp(bitmap);
        } else {
            return false;
        }
        // Reached only after encoding has finished in memory, so an encoder that throws leaves an
        // existing target as it was.
        WriteFileAtomically(
            target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// --- Drawing image objects again ---

void ImageSettings::RenderImageObject(LayoutObject& object, const AnsiString& params) {
    auto* image = object.ControlAs<ui::ImageControl>();
    // Without effects the picture is drawn as it is: nothing to compute again.
    if (image == nullptr || !ImageNeedsEffects(*image))
        return;
    TExShapeAtt* frame = sel_.FrameOfObject(&object);
    // Only a frame that was visible is hidden and shown again; one hidden beforehand stays hidden.
    // Without a frame the picture is simply drawn.
    const bool shown = frame != nullptr && frame->Visible();
    if (shown)
        frame->SetVisible(false);
    ApplyImageEffects(*image, params, true);
    if (shown)
        frame->SetVisible(true);
    image->Invalidate();
}

void ImageSettings::RenderSelectedImageObjects(LayoutObject* object) {
    // A given object is handled alone, whether or not it is selected; the selection counts only
    // for null.
    if (object != nullptr) {
        if (object->ControlAs<ui::ImageControl>() != nullptr)
            RenderImageObject(*object);
        return;
    }
    for (LayoutObject* o : sel_.SelectedObjects())
        RenderImageObject(*o); // nothing for other controls
}

void ImageSettings::RenderAllImageObjects() {
    LayoutDocument* doc = sel_.Document();
    if (doc == nullptr)
        return;
    // Walks the whole document, not the selection. Redrawing stores nothing, so there is no undo
    // step and no modified mark.
    for (int i = 0; i < doc->Count(); ++i) {
        LayoutObject& o = doc->At(i);
        if (o.ControlAs<ui::ImageControl>() != nullptr) // barcode pictures included
            RenderImageObject(o);
    }
}

} // namespace lm::editor
