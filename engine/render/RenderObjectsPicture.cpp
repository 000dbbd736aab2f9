/*
 * Finds the picture a record asks for, loads it at most once while it stays in the context's
 * store, and draws it into ctx.objectRect. Fixed and data-named pictures look in that store first,
 * then load and keep the picture; the photo and signature come ready-made from the reading state.
 * All of them end in DrawImageObject, which rotates, applies effects and chooses between vector
 * and bitmap output. That step changes the image it is given, so pictures are stored before they
 * are drawn.
 */
#include "engine/render/RenderObjectsPicture.h"

#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/images/BitmapOpsImage.h"
#include "engine/images/ImageEffects.h"
#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/LayoutReadingImageSearch.h"
#include "engine/layout/SpecialText.h"
#include "engine/render/RenderObjectsPictureFiles.h"
#include "engine/render/RenderObjectsValues.h"
#include "engine/render/RendererDevice.h"
#include "engine/render/RendererPictures.h"
#include "platform/text/CaseRules.h"

namespace lm {

namespace {

bool IsMetafileName(const AnsiString& fileName) {
    const AnsiString ext = AsciiLower(FileExtNoDot(fileName));
    return ext == "wmf" || ext == "emf";
}

// Works on a 24-bit copy, because drawing may rotate or alter the image while the held picture
// belongs to the reading state and is needed again when the record is drawn a second time. The
// empty file name makes DrawImageObject use dat instead.
void DrawHeldPicture(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                     const std::optional<gfx::Bitmap>& held) {
    if (!held || held->Empty())
        return;
    ui::ImageControl image;
    gfx::Bitmap copy = *held;
    copy.SetPixelFormat(gfx::PixelFormat::Bpp24);
    image.SetBitmap(std::move(copy));
    DrawImageObject(ctx, record, canvas, image, AnsiString());
}

// Image takes the picture loaded before under Key; false when there is none.
bool TakeLoaded(const RenderContext& ctx, const AnsiString& key, ui::ImageControl& image) {
    const auto it = ctx.loadedPictures.find(key);
    if (it == ctx.loadedPictures.end())
        return false;
    // A stored vector picture is shared, and its bitmap is left empty by KeepLoaded, so the vector
    // has to be tested first.
    if (it->second.vector)
        image.SetVector(it->second.vector);
    else
        image.SetBitmap(it->second.bitmap);
    return true;
}

std::size_t PixelBytes(const gfx::Bitmap& bitmap) {
    return static_cast<std::size_t>(bitmap.BytesPerLine()) *
           static_cast<std::size_t>(bitmap.Height());
}

// The size limit counts bitmap pixels only; a vector picture is stored with an empty bitmap and
// adds nothing to it.
void KeepLoaded(RenderContext& ctx, const AnsiString& key, const ui::ImageControl& image) {
    RenderContext::LoadedPicture picture{image.IsVector() ? gfx::Bitmap() : image.Bitmap(),
                                         image.Vector()};
    const auto [it, added] = ctx.loadedPictures.try_emplace(key);
    // When a key is stored again, the old picture's bytes are taken off and the key keeps its
    // place in the order, so it is not queued twice.
    if (!added)
        ctx.loadedPictureBytes -= PixelBytes(it->second.bitmap);
    else
        ctx.loadedPictureOrder.push_back(key);
    // The bytes are counted before the move below, after which picture's bitmap can no longer be
    // relied on.
    ctx.loadedPictureBytes += PixelBytes(picture.bitmap);
    it->second = std::move(picture);
    // Older pictures go first; decoded ones that stay alive only fill the memory caches.
    while (ctx.loadedPictureBytes > RenderContext::kLoadedPictureBytes &&
           ctx.loadedPictureOrder.size() > 1) {
        // The limit is 8,388,608 bytes. Three 24-bit pictures of 1000 x 1000 pixels take
        // 9,000,000, so the oldest is dropped and 6,000,000 remain. The last picture stays even if
        // it alone is over the limit.
        const auto old = ctx.loadedPictures.find(ctx.loadedPictureOrder.front());
        ctx.loadedPictureOrder.pop_front();
        if (old == ctx.loadedPictures.end())
            continue;
        ctx.loadedPictureBytes -= PixelBytes(old->second.bitmap);
        ctx.loadedPictures.erase(old);
    }
}

} // namespace

void DrawImageObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas,
                     ui::ImageControl& image, AnsiString fileName) {
    const gfx::Rect r = ctx.objectRect;
    if (r.IsEmpty() || !image.HasPicture())
        return;
    image.SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // The hint carries the record along with the image, since ImageNeedsEffects and
    // DrawImageWithEffects below are not given the record; it has to be set before them.
    image.SetHint(record);
    const int angle = ctx.WholeNumber("ang", record).value_or(0);
    // Only a fixed picture with rat "0" may be distorted to fill its rectangle; dynamic pictures
    // keep their proportions whatever rat says.
    const bool keepAspect = ctx.Value("typ", record) != "fim" || ctx.Value("rat", record) != "0";
    if (fileName.empty())
        fileName = ResolveRelativePath(ctx.Value("dat", record), ExeDir());
    const bool metafile = IsMetafileName(fileName) || image.IsVector();
    bool rasterised = false;
    if (angle != 0) {
        if (metafile) {
            // A metafile is turned into pixels before the rotation. Unless the angle is 180, width
            // and height are swapped: for a rectangle of 200 x 100 at 90 degrees it is rasterised
            // at 100 x 200, which the turn brings back to 200 x 100.
            if (angle == 180)
                RasteriseMetafileImage(r.Width(), r.Height(), image);
            else
                RasteriseMetafileImage(r.Height(), r.Width(), image);
            rasterised = true;
        }
        RotateImage(angle, image);
    } else if (metafile && ImageNeedsEffects(image)) {
        RasteriseMetafileImage(r.Width(), r.Height(), image);
        rasterised = true;
    }
    // A metafile with neither rotation nor effects goes out as a vector. It skips the effects
    // step, and its anchor stays empty because pos is read only for pixel output.
    const bool vectorOut = metafile && !rasterised;
    AnsiString anchor;
    if (!vectorOut) {
        image.SetVisible(true);
        image.SetStretch(true);
        image.Bitmap().SetPixelFormat(gfx::PixelFormat::Bpp24);
        // The effects get the shadow canvas, not the canvas being drawn on, as their background;
        // it is null when no shadow is kept.
        DrawImageWithEffects(r.Left, r.Top, r.Width(), r.Height(), image, ctx.shadowCanvas);
        anchor = ctx.Value("pos", record);
    }
    if (IsPrintMode(ctx.mode) && IsDibTarget() && !vectorOut && !image.IsVector())
        FitPictureDib(canvas, r.Left, r.Top, r.Width(), r.Height(), keepAspect, anchor, image);
    else
        StretchGraphicFitted(r.Left, r.Top, r.Width(), r.Height(), keepAspect, anchor, canvas,
                             image);
}

void DrawFixedPictureObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas) {
    const AnsiString name = ctx.Value("dat", record);
    if (name.empty())
        return;
    ui::ImageControl image;
    // The prefix keeps names from fixed records apart from the file names stored by dynamic ones,
    // so equal strings cannot fetch each other's picture.
    const AnsiString key = "fim\t" + name;
    if (TakeLoaded(ctx, key, image)) {
        // decoded before in this rendering
    } else if (ctx.reading.embeddedImages.FindEmbeddedImage(name)) {
        // An embedded picture takes precedence over a file of the same name. If it fails to load,
        // the record is left without a picture and the disk is not tried.
        if (!LoadEmbeddedImage(ctx, image, name))
            return;
        KeepLoaded(ctx, key, image);
    } else {
        const AnsiString path = ResolveRelativePath(name, ExeDir());
        if (!LoadImageFileKeepMetafile(image, std::filesystem::path(path))) {
            // Failures are not stored, so the load is tried again in the next pass; InfoOnce keeps
            // the message from appearing again.
            ctx.InfoOnce("Failed to load logo " + name);
            return;
        }
        KeepLoaded(ctx, key, image);
    }
    DrawImageObject(ctx, record, canvas, image, name);
}

AnsiString DataPictureName(const RenderContext& ctx, const AnsiString& record) {
    const AnsiString dat = ctx.Value("dat", record);
    if (!IsPreviewMode(ctx.mode) && IsSpecialText(dat))
        return ExpandObjectSpecialText(dat);
    // The length is read from the whole dat, before the name is cut at "[DB]" and the part behind
    // it is lost.
    const int length = DataFieldLength(dat);
    AnsiString name = dat;
    if (ContainsText("[DB]", name))
        name = TextBefore("[DB]", name);
    ctx.ProcessPendingEvents();
    name = LookupCardData(name);
    ctx.ProcessPendingEvents();
    if (length >= 0) {
        const std::size_t n = static_cast<std::size_t>(length);
        // With a length of 6, "12345678" becomes "123456" and "1234" becomes "001234", while
        // "AB12" is left as it is because it is not an integer.
        if (name.size() > n)
            name.resize(n);
        else if (name.size() < n && IsInteger(name))
            name.insert(0, n - name.size(), '0');
    }
    return name;
}

void DrawDynamicPictureObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas) {
    // "DB" names a picture file through the card data, "41" is the signature and "11" draws
    // nothing. Any other value, an empty one included, draws the photo.
    const AnsiString kind = ctx.Value("knd", record);
    if (kind == "DB") {
        ctx.ProcessPendingEvents();
        AnsiString name = DataPictureName(ctx, record);
        // In-memory pictures a host could hand over; there are none here.
        if (name.empty() || name == "stream" || name == "stream2")
            return;
        // Unlike a fixed picture, a data picture that is not found or does not load is left out
        // without a message.
        if (!FindImageFile(name))
            return;
        ui::ImageControl image;
        // Built from name as it stands after FindImageFile, the same string the file is loaded
        // from.
        const AnsiString key = "pho\t" + name;
        if (!TakeLoaded(ctx, key, image)) {
            if (!LoadImageFileKeepMetafile(image, std::filesystem::path(name)))
                return;
            KeepLoaded(ctx, key, image);
        }
        DrawImageObject(ctx, record, canvas, image, name);
    } else if (kind == "41") {
        DrawHeldPicture(ctx, record, canvas, ctx.reading.signatureImage);
    } else if (kind != "11") {
        DrawHeldPicture(ctx, record, canvas, ctx.reading.photoImage);
    }
}

} // namespace lm
