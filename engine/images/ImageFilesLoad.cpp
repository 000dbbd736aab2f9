/*
 * Loads a picture file into a bitmap or a Picture. LoadPictureToBitmap first lets gfx::Picture
 * read the file and, if that fails, decodes BMP or JPEG data by its leading bytes when these
 * disagree with the extension. LoadInto and the non-metafile half of LoadImageKeepMetafile go
 * through it; a readable WMF or EMF given to the latter stays a vector instead of becoming pixels.
 */
#include "engine/images/ImageFilesLoad.h"

#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/images/ImageFileType.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/FileBytes.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/Metafile.h"

#include <QPainter>

#include <cctype>
#include <system_error>

namespace lm {

namespace {

using gfx::PixelFormat;

// The error_code overload reports trouble as false instead of throwing; a directory does not count
// as a file either.
bool FileExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

AnsiString ExtensionOf(const std::filesystem::path& p) {
    return FileExtNoDot(p.filename().string());
}

// Makes Bitmap a 24-bit copy of the picture drawn at (0, 0) at its own size.
void DrawIntoBitmap(const gfx::Picture& picture, gfx::Bitmap& bitmap) {
    bitmap.SetPixelFormat(PixelFormat::Bpp24);
    bitmap.SetSize(picture.Width(), picture.Height());
    // A picture without size leaves an empty bitmap, on which a painter could not work;
    // LoadByExtension still reports success.
    if (bitmap.Empty())
        return;
    QPainter painter(&bitmap.Image());
    picture.Draw(painter, QRectF(0, 0, picture.Width(), picture.Height()));
}

bool LoadByExtension(const std::filesystem::path& fileName, gfx::Bitmap& bitmap, bool metafile) {
    try {
        // The file is read into a local picture first, so a read that throws leaves bitmap
        // untouched for the second attempt.
        gfx::Picture picture;
        picture.LoadFromFile(fileName);
        if (metafile || picture.Kind() == gfx::PictureKind::Metafile) {
            DrawIntoBitmap(picture, bitmap);
            return true;
        }
        if (const gfx::Bitmap* pixels = picture.AsBitmap()) {
            bitmap = *pixels;
            if (picture.Kind() == gfx::PictureKind::Jpeg)
                bitmap.SetPixelFormat(PixelFormat::Bpp24);
            return true;
        }
        DrawIntoBitmap(picture, bitmap); // icons: a bitmap cannot take them over
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LoadByContent(const std::filesystem::path& fileName, gfx::Bitmap& bitmap) {
    const AnsiString kind = DetectImageFileType(fileName);
    // When content and extension agree there is nothing new to try. JPEG data in photo.bmp gives
    // "jpg" against "bmp" and is decoded as JPEG; "pdf" and "tif" are recognised but fall through
    // to false.
    if (kind.empty() || SameTextCI(kind, ExtensionOf(fileName)))
        return false;
    try {
        if (kind == "bmp") {
            bitmap = gfx::ReadBmp(gfx::ReadFileBytes(fileName, gfx::kMaxPictureFileBytes));
            return true;
        }
        if (kind == "jpg") {
            const gfx::Bitmap jpeg =
                gfx::DecodeJpeg(gfx::ReadFileBytes(fileName, gfx::kMaxPictureFileBytes));
            bitmap = jpeg;
            bitmap.SetPixelFormat(PixelFormat::Bpp24);
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

bool LoadInto(gfx::Picture& target, const std::filesystem::path& fileName) {
    // Filled separately so that target keeps its picture when loading fails.
    gfx::Bitmap bitmap(0, 0, PixelFormat::Bpp24);
    if (!LoadPictureToBitmap(fileName, bitmap))
        return false;
    target.Assign(bitmap);
    return true;
}

} // namespace

bool LoadPictureToBitmap(const std::filesystem::path& FileName, gfx::Bitmap& Bitmap,
                         const PictureProgress& Progress) {
    if (!FileExists(FileName))
        return false;
    const AnsiString ext = ExtensionOf(FileName);
    const bool metafile = SameTextCI(ext, "wmf") || SameTextCI(ext, "emf");
    // Progress gets 0 once the file is known to exist and 100 only on success, so a failed load
    // ends without the 100.
    if (Progress)
        Progress(0);
    bool result = LoadByExtension(FileName, Bitmap, metafile);
    if (!result)
        result = LoadByContent(FileName, Bitmap);
    if (result && Progress)
        Progress(100);
    return result;
}

bool LoadImageFromFile(gfx::Picture& Image, const std::filesystem::path& FileName) {
    return LoadInto(Image, FileName);
}

bool LoadPictureFromFile(gfx::Picture& Picture, const std::filesystem::path& FileName) {
    return LoadInto(Picture, FileName);
}

bool LoadImageKeepMetafile(gfx::Picture& Image, const std::filesystem::path& FileName) {
    if (!FileExists(FileName))
        return false;
    AnsiString ext = FileName.extension().string();
    // The unsigned char cast matters: passing tolower a negative char value is undefined
    // behaviour.
    for (auto& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".wmf" || ext == ".emf") {
        gfx::Metafile metafile;
        bool read = true;
        try {
            metafile = gfx::Metafile::FromFile(FileName);
        } catch (const std::exception&) {
            read = false;
        }
        if (read) {
            Image.Assign(metafile);
            return true;
        }
        // Unlike the bitmap path below, which turns failures into false, an unreadable metafile
        // can throw out of this function.
        Image.LoadFromFile(FileName); // its failure reaches the caller
        return false;
    }
    gfx::Bitmap bitmap(0, 0, PixelFormat::Bpp24);
    if (!LoadPictureToBitmap(FileName, bitmap))
        return false;
    try {
        Image.Assign(bitmap);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace lm
