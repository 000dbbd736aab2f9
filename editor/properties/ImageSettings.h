#pragma once
// The image page of the property bar at work: the picture file of a fixed image, the kind,
// data and position of a dynamic image, keeping the picture's ratio, the transparent colour
// with its tolerance and edge finding, the image effect, the opacity of the current object,
// the export of a picture or of the card background, and drawing image objects again with
// their effects.
//
// Every change to the objects runs inside the undo bracket of the property kind and marks the
// layout changed. The routines take their new value as an argument where the page holds one
// value; the transparency routines read the page's controls, which they fill again afterwards.
#include "editor/card/Selection.h"
#include "platform/gfx/Bitmap.h"
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <functional>

namespace lm::ui {
class ImageControl;
}

namespace lm::editor {

class PropertyBar;

// The export dialog's filter (BMP first, then JPEG). The picture-open dialogs take
// kLogoPictureFilter (dlgFelSokvag.h): only the kinds the engine draws.
extern const char* const kExportPictureFilter;

// btImageFX's image index for each effect.
inline constexpr int kEffectNoneImage = 45;
inline constexpr int kEffectGrayscaleImage = 38;
inline constexpr int kEffectLinesImage = 46;

// The page control whose change the transparency apply takes over.
enum class TransparencyControl { Color, EdgeFinding, Tolerance, Effect };

class ImageSettings {
public:
    ImageSettings(Selection& selection, PropertyBar& bar);

    std::function<void(int kind)> beginUndo;
    std::function<void(int kind)> endUndo;
    std::function<void()> markChanged;

    // --- Transparency, tolerance, edge finding and effect of the current object ---
    // Writes the change of Control into the current picture object, draws it again when its
    // record changed, and fills the controls again. A cancelled colour or line-effect dialog
    // changes nothing. False when nothing was written.
    bool ApplyTransparency(TransparencyControl control);
    // Edge finding turns on for an object without tpf, off for one with it.
    bool ToggleEdgeFinding();
    // The tolerance button takes Value (0..255), then the apply.
    bool SetTolerance(int value);
    // An item of the effect menu: the button takes its image index, then the apply.
    bool ChooseEffect(int imageIndex);

    // --- Opacity (text, shape and picture objects) ---
    // opa of the current object; a text or shape takes it as its opacity, a picture is drawn
    // again with it. Values are held to 1..100.
    bool ApplyOpacity(int percent);

    // --- Every selected image object ---
    // Keep: rat "1" and the object fitted to its picture's ratio; else rat "0".
    void ApplyRatio(bool keep);
    // Dynamic images: kind by the button's tag (1 signature "41", 3 data image "DB", else
    // photo "34") with the placeholder picture of that kind.
    void ApplyPhotoKind(int tag);
    void ApplyPhotoData(const AnsiString& data);
    // pos := the menu item's hint ("UpperLeft", ...).
    void ApplyPhotoPosition(const AnsiString& position);

    // --- Picture file of a fixed image ---
    // The picture-open dialog from the current picture's file; on OK ReplacePicture.
    bool ChoosePictureFile();
    // The selected fixed image takes the picture of FileName (fln and picture). A file that
    // cannot be read is reported and leaves the object as it was.
    bool ReplacePicture(const AnsiString& fileName);

    // --- Export ---
    // The save dialog proposes fln's file-name part; on OK the picture's bytes (from the
    // image store, else the file fln names) are written to the chosen file. Copying a file
    // onto itself does nothing.
    bool ExportImage();
    bool ExportImageTo(const std::filesystem::path& target);
    // The background picture into a BMP or JPEG (quality 70) file, chosen in the save dialog;
    // a metafile picture is saved as drawn at its own size.
    bool ExportBackground(ui::ImageControl& background, const AnsiString& backgroundName);
    static bool ExportBackgroundTo(ui::ImageControl& background,
                                   const std::filesystem::path& target);
    // Bitmap written as BMP (".bmp") or JPEG (".jpg") of Quality through a temporary file;
    // false for another extension, an empty bitmap or a failure.
    static bool WritePictureFile(const gfx::Bitmap& bitmap, const std::filesystem::path& target,
                                 int quality);

    // --- Drawing image objects again ---
    // The object's picture recomputed with its effects (Params: ";"-separated items, empty:
    // its record) from its untreated copy; its frame is hidden meanwhile.
    void RenderImageObject(LayoutObject& object, const AnsiString& params = {});
    // Object, or every selected image object when null.
    void RenderSelectedImageObjects(LayoutObject* object);
    // Every picture control on the card: fixed and dynamic images and barcode pictures.
    void RenderAllImageObjects();

private:
    template <class Change> void Bracketed(Change change);
    LayoutObject* CurrentPicture() const;

    Selection& sel_;
    PropertyBar& bar_;
};

// The colour of Picture's pixel at keypad Position (7 8 9 top row, 4 5 6 middle, 1 2 3 bottom;
// left, centre, right), taken from its untreated picture when it keeps one; -1 stands for its
// trp. kColorNone for another position or no bitmap.
gfx::Color TransparentSampleColor(const ui::ImageControl& picture, int position);

// True for fixed and dynamic images with a picture control.
bool IsImageObject(const LayoutObject& object);

} // namespace lm::editor
