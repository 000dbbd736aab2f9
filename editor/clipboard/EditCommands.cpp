#include "editor/clipboard/EditCommands.h"

#include "editor/clipboard/ClipboardPayload.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/document/LayoutFiles.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "engine/common/DebugMessage.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/layout/ImageStore.h"
#include "engine/layout/LayoutRecords.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/Metafile.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QImage>
#include <QMimeData>
#include <QRandomGenerator>
#include <cmath>
#include <memory>
#include <optional>

namespace lm::editor {
namespace {

AnsiString NewInstanceId() {
    // 62 random bits: distinct for every editor window of every process.
    quint64 id = QRandomGenerator::system()->generate64() >> 2;
    // Zero is replaced by 1, so "0" is never an instance id.
    return std::to_string(id == 0 ? 1 : id);
}

// The result points at the document's store without owning it, so the document must outlive it.
PackSources SourcesOf(LayoutDocument& doc) {
    PackSources sources;
    sources.store = &doc.Store();
    sources.backgroundPath = doc.Background().path;
    sources.hostDir = doc.AppDir();
    return sources;
}

// The clipboard's copy text: our own type's bytes, else the plain text in Windows-1252.
std::string CopyTextOf(const QMimeData& data) {
    // Our own type is tried first because its bytes come back exactly as copied, while the plain
    // text has been through a QString and is converted back.
    if (data.hasFormat(QLatin1String(kCopyObjectMimeType))) {
        const QByteArray bytes = data.data(QLatin1String(kCopyObjectMimeType));
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return data.hasText() ? QStringToAnsi(data.text()) : std::string();
}

// A decimal value with "." or ",".
std::optional<double> ReadMm(AnsiString text) {
    // Text is a copy, so the caller's value keeps its comma: "12,5" is read as 12.5.
    for (char& c : text)
        if (c == ',')
            c = '.';
    if (text.empty())
        return std::nullopt;
    // StrictMm reports bad text by throwing; here that becomes an empty result, so that a caller
    // can leave the value alone.
    try {
        return StrictMm(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The metafile bytes of a picture object: its picture from the store, else its file.
std::optional<std::string> PictureBytes(LayoutDocument& doc, const LayoutObject& object) {
    const AnsiString fln = object.StoredValue("fln");
    if (fln.empty())
        return std::nullopt;
    // ImageStream is only asked after a successful load, since it hands out the picture loaded
    // last.
    if (doc.Store().LoadFromImageStore(fln))
        return doc.Store().ImageStream();
    // An unreadable file is no error for the copy: the object's record still goes to the
    // clipboard, just without metafile bytes.
    try {
        return ReadFileBytes(sys::NativePath(ResolveRelativePath(fln, doc.AppDir())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Halves both sides until they fit the card (halves to even).
void FitToCard(int& width, int& height, int cardWidth, int cardHeight) {
    // Both sides are halved together, which keeps the proportions apart from rounding: 1000 x 600
    // on a card of 400 x 300 becomes 500 x 300 and then 250 x 150. The second condition ends the
    // loop when neither side is above 1, however small the card is.
    while ((width > cardWidth || height > cardHeight) && (width > 1 || height > 1)) {
        width = RoundHalfEven(width / 2.0);
        height = RoundHalfEven(height / 2.0);
    }
}

} // namespace

AnsiString OffsetPastedRecord(const AnsiString& record, int pasteCount) {
    AnsiString out = record;
    for (const char* key : {"lft", "top"}) {
        // An item is its key directly followed by its value, so the prefix shows whether the
        // record has it. A record without the key is not given one.
        const AnsiStringList items = SplitTabItems(out);
        bool present = false;
        for (const AnsiString& item : items)
            present = present || item.starts_with(key);
        if (!present)
            continue;
        const std::optional<double> value = ReadMm(GetTabValue(key, out));
        if (!value)
            continue;
        // The clipboard text keeps the copied position, so the whole distance is added each time:
        // lft 10.00 becomes 12.00 on the first paste and 16.00 on the third.
        out = SetTabValueTab(key, MmText(*value + 2.0 * pasteCount), out);
    }
    return out;
}

// Finds a free name but does not reserve it: the picture must be saved under it before the next
// call, or the same name comes back. The extension is part of the name looked up, so
// ClipImage_1.emf does not keep ClipImage_1.bmp from being used.
AnsiString NextClipImageName(ImageStore& store, const AnsiString& extension) {
    for (int n = 1;; ++n) {
        AnsiString name = "ClipImage_" + std::to_string(n) + extension;
        if (!store.LoadFromImageStore(name))
            return name;
    }
}

// The document and the selection are held by reference and must outlive this object. A hook may be
// left empty, as each one is tested before it is called.
EditCommands::EditCommands(LayoutDocument& doc, Selection& selection, EditCommandHooks hooks)
    : doc_(doc), selection_(selection), hooks_(std::move(hooks)), instanceId_(NewInstanceId()) {}

bool EditCommands::Copy1Click() {
    const std::vector<LayoutObject*> objects = selection_.SelectedObjects();
    if (objects.empty())
        return false;
    selection_.RememberSelection();
    AnsiStringList records;
    const FileOutcome saved = SaveLayout(doc_, SaveMode::Records, &records, objects);
    // Nothing has been put on the clipboard yet, so a failed save leaves its earlier content in
    // place.
    if (!saved.ok) {
        doc_.ShowMessage(saved.error);
        return false;
    }
    // The instance id travels in the text; PasteObjects compares it with its own to decide whether
    // the objects must be moved.
    const std::string text = ClipboardCopyText(instanceId_, records, SourcesOf(doc_));
    auto data = std::make_unique<QMimeData>();
    data->setText(AnsiToQString(text));
    data->setData(QLatin1String(kCopyObjectMimeType),
                  QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The last picture of each kind stays.
    for (LayoutObject* object : objects) {
        const auto* image = object->ControlAs<ui::ImageControl>();
        if (image == nullptr || !image->HasPicture())
            continue;
        if (!image->IsVector()) {
            // The deep copy gives the clipboard its own pixels, independent of the control's
            // bitmap.
            data->setImageData(image->Bitmap().Image().copy());
        } else if (const std::optional<std::string> bytes = PictureBytes(doc_, *object)) {
            // The stored name decides the type, whatever its case: "Logo.EMF" goes out as EMF, and
            // a vector picture with another ending as WMF.
            const bool emf = AsciiLower(object->StoredValue("fln")).ends_with(".emf");
            data->setData(QLatin1String(emf ? kEmfMimeType : kWmfMimeType),
                          QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
        }
    }
    ui::Ui().SetClipboard(std::move(data));
    // The next paste starts at 2 mm again, even when the copied text equals the one pasted before.
    pasteCount_ = 0;
    return true;
}

int EditCommands::Paste1Click() {
    const QMimeData* data = ui::Ui().Clipboard();
    if (data == nullptr)
        return 0;
    // The text is checked as well, so a copy is still recognised when only its plain text is on
    // the clipboard. Such a copy wins over the other formats, and no choice is offered.
    if (data->hasFormat(QLatin1String(kCopyObjectMimeType)) ||
        (data->hasText() && IsCopyObjectText(QStringToAnsi(data->text()))))
        return PasteObjects();
    const AnsiString flags = ChoosePasteFormats();
    if (flags.empty())
        return 0;
    // The clipboard is asked again because its content can change while the choice is made, which
    // may leave the earlier pointer stale.
    data = ui::Ui().Clipboard();
    if (data == nullptr)
        return 0;
    int made = 0;
    // The flags are a TAB list with "1" for each chosen format: text, metafile, bitmap. Text and
    // pictures are created by separate calls, so when both are made the pictures end up selected.
    if (GetTabField(0, flags) == "1" && data->hasText())
        made += PasteText(QStringToAnsi(data->text()));
    const bool metafile = GetTabField(1, flags) == "1";
    const bool bitmap = GetTabField(2, flags) == "1";
    // Both picture kinds go in one call, so that they become objects together and the bitmap can
    // be placed beside the metafile.
    if (metafile || bitmap)
        made += PastePictures(*data, metafile, bitmap);
    return made;
}

// The escape in the Swedish text is the Windows-1252 byte of its letter, and the space after it
// ends the escape.
void EditCommands::PasteFailed(const AnsiString& why) {
    doc_.ShowMessage(Translate("The objects on the clipboard could not be pasted",
                               "Objekten p\xE5 klippbordet kunde inte klistras in") +
                     ": " + why);
}

int EditCommands::PasteObjects() {
    const QMimeData* data = ui::Ui().Clipboard();
    if (data == nullptr)
        return 0;
    ClipboardPayload payload;
    try {
        payload = ReadClipboardPayload(CopyTextOf(*data));
    } catch (const ClipboardPayloadError& e) {
        // Text without the marker only gives a debug message and damaged text is shown to the
        // user; for other reasons the paste ends silently with 0.
        if (e.reason() == ClipboardPayloadError::Reason::NoMarker)
            ShowDebugMessage("fff");
        else if (e.reason() == ClipboardPayloadError::Reason::Damaged)
            PasteFailed(e.what());
        return 0;
    }
    doc_.Store().EnsureImageStore(false);
    // Only the text pasted last is remembered. Pasting A twice counts 1 and 2; B then counts 1,
    // and A after that starts at 1 again.
    if (payload.recordText != lastPasteText_) {
        lastPasteText_ = payload.recordText;
        pasteCount_ = 0;
    }
    // The pictures must be in the store before CreateObjects reads the records that name them.
    for (const ClipboardPicture& picture : payload.pictures)
        doc_.Store().SaveToImageStore(picture.name, picture.bytes);
    // Counted before the offset is applied, so the first paste already lies 2 mm from the original
    // instead of covering it.
    ++pasteCount_;
    // Objects copied in another editor keep their positions, as their originals are not on this
    // card.
    if (payload.source == instanceId_)
        for (AnsiString& record : payload.records)
            record = OffsetPastedRecord(record, pasteCount_);
    // Picture records take their pictures from the store that now holds them, also when an
    // undo makes them again.
    if (!payload.pictures.empty())
        doc_.Header().FFileKind = FileKind::Packed;
    return CreateObjects(payload.records);
}

int EditCommands::CreateObjects(const AnsiStringList& records, Select select) {
    std::vector<std::unique_ptr<LayoutObject>> objects;
    std::vector<std::size_t> nameless;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (IsPictureWithoutName(records[i]))
            nameless.push_back(i + 1);
        try {
            if (std::unique_ptr<LayoutObject> object = ReadLayoutObject(doc_, records[i]))
                objects.push_back(std::move(object));
        } catch (const std::exception& e) {
            // Which record failed, so that the reason can be told apart from the others'.
            const RecordType* type = FindRecordType(RecordTypeOf(records[i]));
            const AnsiString what = type != nullptr ? AnsiString(type->what) : "record";
            PasteFailed(what + " " + std::to_string(i + 1) + " of " +
                        std::to_string(records.size()) + ": " + e.what());
            return 0;
        }
    }
    if (!nameless.empty())
        doc_.ShowMessage(NamelessPicturesMessage(nameless));
    if (objects.empty())
        return 0;
    if (hooks_.beginUndo)
        hooks_.beginUndo(kUndoPaste);
    {
        Selection::Batch batch(selection_);
        selection_.ClearSelection();
        selection_.SetCurrentObject(nullptr);
        for (std::unique_ptr<LayoutObject>& object : objects) {
            LayoutObject& added = doc_.Add(std::move(object));
            selection_.SelectObject(&added);
        }
    }
    // The undo step takes every pasted object; the selection may narrow afterwards.
    if (hooks_.endUndo)
        hooks_.endUndo(kUndoPaste);
    if (select == Select::Last && selection_.Count() > 1) {
        LayoutObject* last = selection_.SelectedObject(selection_.Count() - 1);
        Selection::Batch batch(selection_);
        selection_.ClearSelection();
        selection_.SelectObject(last);
    }
    doc_.SetModified(true);
    if (hooks_.changed)
        hooks_.changed();
    return static_cast<int>(objects.size());
}

int EditCommands::PasteText(const AnsiString& text) {
    const AnsiStringList lines = SplitLayoutLines(text);
    if (lines.empty())
        return 0;
    if (lines.size() > static_cast<std::size_t>(kMaxPastedLines)) {
        doc_.ShowMessage(TranslateFmt("The text has more than %d lines; it is not pasted.",
                                      "Texten har fler \xE4n %d rader och klistras inte in.",
                                      kMaxPastedLines));
        return 0;
    }
    const double zoom = doc_.Zoom();
    const gfx::Font& font = doc_.DefaultTextFont();
    // Measured as the card shows it at the current zoom.
    gfx::Bitmap scratch(1, 1);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = font;
    canvas.Font().SetHeight(RoundHalfEven(font.Height() * zoom));
    const int cardWidth = doc_.CardWidthPixels();
    const int cardHeight = doc_.CardHeightPixels();
    const AnsiString style = (font.Style() & gfx::FontBold) && (font.Style() & gfx::FontItalic)
                                 ? "3"
                             : (font.Style() & gfx::FontBold)   ? "1"
                             : (font.Style() & gfx::FontItalic) ? "2"
                                                                : "0";
    AnsiStringList records;
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const AnsiString line = SanitizeRecordValue(lines[i]);
        const gfx::Size extent = canvas.TextExtent(line);
        if (i == 0) {
            x = (cardWidth - extent.Width) / 2;
            y = (cardHeight - static_cast<int>(lines.size()) * (extent.Height + 1)) / 2;
        }
        const int top = y + static_cast<int>(i) * (extent.Height + 1);
        AnsiString r = "typftx\t";
        r += "lft" + PixelsToMmText(x, zoom) + "\t";
        r += "top" + PixelsToMmText(top, zoom) + "\t";
        r += "wid" + PixelsToMmText(extent.Width, zoom) + "\t";
        r += "hei" + PixelsToMmText(extent.Height + 1, zoom) + "\t";
        r += "fnm" + font.Name() + "\t";
        r += "fsz" + PixelsToMmText(std::abs(font.Height()), 1.0) + "\t";
        r += "fsp" + std::to_string(font.Size()) + "\t";
        r += "fst" + style + "\t";
        r += "col" + std::to_string(static_cast<std::int32_t>(font.Color())) + "\t";
        r += "dat" + line;
        records.push_back(std::move(r));
    }
    return CreateObjects(records);
}

// Saves the chosen pictures in the store first and then makes one record for each. Sizes and shift
// are in pixels until the records are written.
int EditCommands::PastePictures(const QMimeData& data, bool metafile, bool bitmap) {
    struct Pasted {
        AnsiString name;
        int width = 0;
        int height = 0;
        int shift = 0;
    };
    std::vector<Pasted> pasted;
    const int cardWidth = doc_.CardWidthPixels();
    const int cardHeight = doc_.CardHeightPixels();
    doc_.Store().EnsureImageStore(false);
    if (metafile) {
        // EMF is preferred. The break at the end stops at the first type that has bytes, so at
        // most one metafile is pasted, and WMF is not tried when the EMF cannot be read.
        for (const char* type : {kEmfMimeType, kWmfMimeType}) {
            const QByteArray bytes = data.data(QLatin1String(type));
            if (bytes.isEmpty())
                continue;
            try {
                const gfx::Metafile picture = gfx::Metafile::FromBytes(
                    {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())});
                const bool emf = type == kEmfMimeType;
                Pasted p{NextClipImageName(doc_.Store(), emf ? ".emf" : ".wmf"), picture.Width(),
                         picture.Height(), 0};
                // Stores the clipboard's own bytes, and only after they were read as a metafile,
                // so bytes that fail to read do not reach the store.
                doc_.Store().SaveToImageStore(
                    p.name, std::string_view(bytes.constData(), std::size_t(bytes.size())));
                pasted.push_back(p);
            } catch (const std::exception& e) {
                PasteFailed(e.what());
            }
            break;
        }
    }
    if (bitmap && data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull()) {
            const gfx::Bitmap picture = gfx::Bitmap::FromQImage(image);
            const std::vector<std::uint8_t> bytes = gfx::WriteBmp(picture);
            // With a metafile already pasted, the bitmap is moved 8 pixels right and down so that
            // it does not cover it exactly.
            Pasted p{NextClipImageName(doc_.Store(), ".bmp"), picture.Width(), picture.Height(),
                     pasted.empty() ? 0 : 8};
            doc_.Store().SaveToImageStore(
                p.name,
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            pasted.push_back(p);
        }
    }
    if (pasted.empty())
        return 0;
    AnsiStringList records;
    const double zoom = doc_.Zoom();
    for (Pasted& p : pasted) {
        // Fitted before centring, since the position depends on the final size: 250 x 150 on a
        // card of 400 x 300 lies at 75, 75, and a shifted bitmap of that size at 83, 83.
        FitToCard(p.width, p.height, cardWidth, cardHeight);
        const int x = (cardWidth - p.width) / 2 + p.shift;
        const int y = (cardHeight - p.height) / 2 + p.shift;
        AnsiString r = "typfim\t";
        r += "lft" + PixelsToMmText(x, zoom) + "\t";
        r += "top" + PixelsToMmText(y, zoom) + "\t";
        r += "wid" + PixelsToMmText(p.width, zoom) + "\t";
        r += "hei" + PixelsToMmText(p.height, zoom) + "\t";
        r += "rat1\tang0\tdat" + p.name;
        records.push_back(std::move(r));
    }
    // The pictures come from the store from now on.
    doc_.Header().FFileKind = FileKind::Packed;
    // Each picture clears the selection before it is selected: the last one stays selected.
    return CreateObjects(records, Select::Last);
}

bool EditCommands::DeleteSelection() {
    const bool yes = MsgBoxFlags(Translate("Do you want to delete the selected objects?",
                                           "Vill du ta bort de markerade objekten?"),
                                 ui::MB_ICONQUESTION, ui::MB_YESNO) == ui::IDYES;
    if (yes) {
        // Called before the loop, while the selected objects still exist for the history to take.
        if (hooks_.endUndo)
            hooks_.endUndo(kUndoDelete);
        for (LayoutObject* object : selection_.SelectedObjects())
            doc_.Delete(object);
        // The current object may be among the deleted ones, so the pointer to it is dropped before
        // the hooks run.
        selection_.SetCurrentObject(nullptr);
        doc_.SetModified(true);
        if (hooks_.changed)
            hooks_.changed();
    }
    if (hooks_.updateStatusInfo)
        hooks_.updateStatusInfo();
    return yes;
}

} // namespace lm::editor
