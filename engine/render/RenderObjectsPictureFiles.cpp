/*
 * Fills image controls with pictures, setting pixels as a bitmap and keeping metafiles as vectors.
 * A picture file is loaded into a Picture and handed to AssignPictureToImage, while an embedded
 * picture is decoded straight from the bytes cached in the context, with the decoder chosen by the
 * extension of its name. Standard exceptions thrown while loading or decoding end as a false
 * result and do not reach the caller.
 */
#include "engine/render/RenderObjectsPictureFiles.h"

#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/images/ImageFilesLoad.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/text/CaseRules.h"
#include "platform/ui/MessageBoxFlags.h"

#include <span>

namespace lm {

namespace {

// The span points into the string's own storage, so the string must stay alive and unchanged while
// a decoder reads it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

void FailedToOpen(RenderContext& ctx, const AnsiString& name) {
    const AnsiString text = "Failed to open " + name;
    // The whole message is what FirstShowing is asked about, so failures of two different names
    // are told apart.
    if (ctx.FirstShowing(text))
        MsgBox(text, AnsiString(), ui::MB_OK | ui::MB_ICONERROR);
}

} // namespace

bool AssignPictureToImage(const gfx::Picture& picture, ui::ImageControl& image) {
    if (picture.Empty())
        return false;
    if (const gfx::Metafile* mf = picture.AsMetafile()) {
        image.SetVector(std::make_shared<MetafilePicture>(*mf));
        return true;
    }
    if (const gfx::Bitmap* bmp = picture.AsBitmap()) {
        // The picture is const, so the conversion to 24 bits works on a copy, which is then moved
        // into the control.
        gfx::Bitmap copy = *bmp;
        copy.SetPixelFormat(gfx::PixelFormat::Bpp24);
        image.SetBitmap(std::move(copy));
        return true;
    }
    if (const QImage* icon = picture.AsIcon()) {
        image.SetBitmap(gfx::Bitmap::FromQImage(*icon));
        return true;
    }
    return false;
}

bool LoadEmbeddedImage(RenderContext& ctx, ui::ImageControl& image, const AnsiString& name) {
    const std::string& buffer = ctx.reading.embeddedImages.CurrentPicture();
    const AnsiString ext = AsciiLower(FileExtNoDot(name));
    if (buffer.empty()) {
        FailedToOpen(ctx, name);
        return false;
    }
    if (ext == "jpg" || ext == "jpeg") {
        try {
            image.SetBitmap(gfx::DecodeJpeg(Bytes(buffer)));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    // Other extensions leave here, so the else branch below can only mean wmf or emf.
    if (ext != "wmf" && ext != "emf" && ext != "bmp")
        return false;
    try {
        if (ext == "bmp") {
            gfx::Bitmap bitmap = gfx::ReadBmp(Bytes(buffer));
            bitmap.SetPixelFormat(gfx::PixelFormat::Bpp24);
            image.SetBitmap(std::move(bitmap));
        } else {
            image.SetVector(
                std::make_shared<MetafilePicture>(gfx::Metafile::FromBytes(Bytes(buffer))));
        }
        return true;
    } catch (const std::exception&) {
        FailedToOpen(ctx, name);
        return false;
    }
}

bool LoadImageFileKeepMetafile(ui::ImageControl& image, const std::filesystem::path& path) {
    try {
        gfx::Picture picture;
        if (!LoadImageKeepMetafile(picture, path))
            return false;
        return AssignPictureToImage(picture, image);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace lm
