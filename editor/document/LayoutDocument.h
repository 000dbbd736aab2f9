#pragma once
// The open layout, without any window: its objects in stacking order (back to front, which is
// also the save order), the header values, the zoom, the data fields, the embedded image store
// and the placeholder pictures. The card widget only shows it: AttachCard lends every
// object's control to a GraphicContainer in the same order.
//
// Geometry: each object's millimetres are the truth. SetGeometry moves the control to them;
// SetControlBounds takes a change made in pixels (mouse, alignment, dialogs, auto-size, ratio
// fit) back into millimetres; SyncGeometry picks up any control whose bounds were changed
// behind the document's back. Zooming and saving sync first, so they never undo a change.
#include "editor/document/LayoutObject.h"
#include "engine/layout/DataFieldTables.h"
#include "engine/layout/ImageStore.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"

#include <QMetaObject>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace lm::ui {
class GraphicContainer;
}

namespace lm::editor {

// How the open layout came from its file.
enum class FileKind { None = 0, Packed = 1, Plain = 2, ConvertedOld = 3 };

// Values of the layout as a whole, read from and written to the layout header.
struct LayoutHeaderValues {
    AnsiString FVersionText = "4.12";
    AnsiString CardWidthMm = "100"; // the header's wid and hei as last set
    AnsiString CardHeightMm = "82";
    AnsiString HeaderRecord;       // the whole header record last read
    std::int32_t FOrientation = 0; // 0 printer default, 1 portrait, 2 landscape
    AnsiString FPageTemplate;
    AnsiString FBackSide;
    AnsiString FDataTable;
    AnsiString FDefaultTable;
    AnsiString FBackgroundName;
    bool FBackgroundInLayout = false;
    bool FIsPageTemplate = false;
    bool IsInterfaceLayout = false;
    bool IsListLayout = false;
    bool IsLabelLayout = false;
    FileKind FFileKind = FileKind::None;
    AnsiString FHostFieldNames;
};

// The card's background: a picture shown behind the objects and never printed.
struct CardBackground {
    gfx::Bitmap picture;        // empty when there is none
    std::filesystem::path path; // the picture file shown ("imBG"'s hint)
    MmGeometry place;           // place and size on the card
    AnsiString drawing;         // "etik" or "list" while the sheet is drawn, else empty
};

// Pictures shown for dynamic pictures: photo (3 x 4), signature (4 x 1), "11" and data image.
struct PlaceholderPictures {
    gfx::Bitmap ImP34;
    gfx::Bitmap ImP41;
    gfx::Bitmap ImP11;
    gfx::Bitmap ImDb;
};
PlaceholderPictures DefaultPlaceholderPictures();

// Notices of changes; each may be empty.
struct DocumentHooks {
    std::function<void(LayoutObject&)> objectAdded;
    std::function<void(LayoutObject&)> objectRemoving; // before it goes
    std::function<void(LayoutObject&)> objectChanged;  // geometry, record or picture
    std::function<void()> layoutReplaced;              // opened, cleared, new layout
    std::function<void()> zoomChanged;
    // A message the user must see ("Could not find ..."); empty: shown through MsgBoxIcon.
    std::function<void(const AnsiString& text)> message;
    // The picture file for a new fixed picture; empty text: cancelled. Empty hook: cancelled.
    std::function<AnsiString()> choosePictureFile;
    // A picture of an old layout found nowhere: the path to use instead (empty: drop it).
    std::function<AnsiString(const AnsiString& missing)> askLogoPath;
};

class LayoutDocument {
public:
    LayoutDocument();
    ~LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    // --- Objects, back to front ---
    int Count() const { return static_cast<int>(objects_.size()); }
    LayoutObject& At(int index) const { return *objects_.at(static_cast<std::size_t>(index)); }
    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }
    LayoutObject* FindById(LayoutObject::Id id) const;
    LayoutObject* FindByControl(const ui::GraphicControl* control) const;
    int IndexOf(const LayoutObject* object) const;
    // A value no other document or stacking order had: new after every change of the order.
    std::uint64_t OrderStamp() const { return orderStamp_; }

    // Adds on top (or at Index); returns the object.
    LayoutObject& Add(std::unique_ptr<LayoutObject> object, int index = -1);
    // Takes the object out (its control leaves the card); null when not here.
    std::unique_ptr<LayoutObject> Remove(LayoutObject* object);
    void Delete(LayoutObject* object);
    // Moves the object to Index in the stacking order (clamped).
    void Restack(LayoutObject* object, int index);
    void BringToFront(LayoutObject* object) { Restack(object, Count() - 1); }
    void SendToBack(LayoutObject* object) { Restack(object, 0); }
    // Frees every object.
    void Clear();
    // Holds the card's stacking order back while objects are added below others; the card
    // takes it once at the end.
    class OrderBatch {
    public:
        explicit OrderBatch(LayoutDocument& doc) : doc_(doc) { ++doc_.orderBatch_; }
        ~OrderBatch();
        OrderBatch(const OrderBatch&) = delete;
        OrderBatch& operator=(const OrderBatch&) = delete;

    private:
        LayoutDocument& doc_;
    };

    // --- Geometry ---
    // Stores the millimetres (and the stored text's items) and moves the control to them.
    void SetGeometry(LayoutObject& object, const MmGeometry& mm);
    // Takes the control's new pixel bounds into the stored millimetres ("0.00").
    void SetControlBounds(LayoutObject& object, int left, int top, int width, int height);
    // Takes the control's bounds into the millimetres when they no longer match them.
    void SyncGeometry(LayoutObject& object);
    void SyncAllGeometry();
    // The control's bounds for the stored millimetres at the current zoom.
    gfx::Rect PixelBounds(const LayoutObject& object) const;

    // --- Records ---
    // The object's record (the record writer's line); empty for objects that write none.
    // The last two records written are kept with what they were written from: the object's
    // kind, stored text, millimetres, bars, its control's StateStamp and the document's record
    // context (zoom, program folder, data fields, separators). One of them is given again only
    // when all of that is the same. With LM_CHECK_KEPT_RECORDS set (in the environment, or
    // defined when building) every record given again is compared with a new one and the
    // process aborts when they differ.
    AnsiString ObjectRecord(LayoutObject& object) { return *KeptRecord(object).record; }
    // The object's record and its stored text as kept with it.
    struct KeptTexts {
        SharedText record;
        SharedText stored;
    };
    KeptTexts KeptRecord(LayoutObject& object);
    // Applies a record to the object (its control is kept); throws on an unreadable record.
    void SetObjectRecord(LayoutObject& object, const AnsiString& record);
    // Draws a barcode picture again or reloads a picture from its stored text.
    void Rerender(LayoutObject& object);
    // Tells the hooks that the object changed.
    void NotifyChanged(LayoutObject& object);

    // --- Zoom ---
    double Zoom() const { return zoom_; }
    int ZoomPercent() const { return zoomPercent_; }
    // Rescales the card and every object; nothing happens for the percent in force.
    void SetZoom(int percent);
    // Card size in pixels at the current zoom.
    int CardWidthPixels() const;
    int CardHeightPixels() const;
    // Sets the card size in millimetres (the header's wid and hei).
    void SetCardSizeMm(const AnsiString& width, const AnsiString& height);

    // --- Layout values ---
    LayoutHeaderValues& Header() { return header_; }
    const LayoutHeaderValues& Header() const { return header_; }
    CardBackground& Background() { return background_; }
    // "etik", "list", empty (removes the picture) or a picture name (store, then file).
    void SetBackground(const AnsiString& name);
    gfx::Font& DefaultTextFont() { return defaultTextFont_; }
    // Any change of the fields goes through this one: it starts a new record context.
    DataFieldTable& DataFields() {
        ++recordContext_;
        return dataFields_;
    }
    const DataFieldTable& DataFields() const { return dataFields_; }
    PlaceholderPictures& Placeholders() { return placeholders_; }
    ImageStore& Store() { return *store_; }
    // Puts another store in place and returns the one that was there.
    std::unique_ptr<ImageStore> ReplaceStore(std::unique_ptr<ImageStore> store);
    // Host program's folder (base of relative picture paths and table files); ends with "/".
    const AnsiString& AppDir() const { return appDir_; }
    void SetAppDir(const AnsiString& dir);
    // The file last opened or saved.
    const std::filesystem::path& CurrentFile() const { return currentFile_; }
    void SetCurrentFile(const std::filesystem::path& path) { currentFile_ = path; }
    // Extension (lower case, with ".") of the file being opened; chooses mal/bak handling.
    const AnsiString& OpeningExtension() const { return openingExtension_; }
    void SetOpeningExtension(const AnsiString& ext) { openingExtension_ = ext; }
    // Unsaved changes (the Save command's enabled state).
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    DocumentHooks& Hooks() { return hooks_; }
    void ShowMessage(const AnsiString& text) const;

    // --- The card ---
    // Lends every object's control to Card in stacking order (null: takes them back).
    void AttachCard(ui::GraphicContainer* card);
    ui::GraphicContainer* Card() const { return card_; }

    // --- Kept records around a table change ---
    // Every object's record keyed by its id; false when a record could not be written.
    bool KeepObjectRecords();
    // Applies the kept records back to the same objects and frees them; false on an error.
    bool ReapplyObjectRecords();
    bool HasKeptRecords() const { return !keptRecords_.empty(); }

private:
    void PlaceOnCard(LayoutObject& object, int index);
    void TakeFromCard(LayoutObject& object);
    // The objects' controls take the card places they hold, in stacking order; the card's other
    // controls keep theirs.
    void OrderCard();
    // The objects from Index on have stale stacking indices.
    void StaleIndicesFrom(std::size_t index) {
        validIndices_ = std::min(validIndices_, index);
        orderStamp_ = NewOrderStamp();
    }
    static std::uint64_t NewOrderStamp();
    // What the records are written from besides the objects; a new value after any change.
    std::uint64_t RecordContext();

    std::vector<std::unique_ptr<LayoutObject>> objects_;
    // The objects before this place know their index (LayoutObject::stackIndex_).
    mutable std::size_t validIndices_ = 0;
    std::uint64_t orderStamp_ = NewOrderStamp();
    int orderBatch_ = 0;
    bool orderPending_ = false;
    LayoutHeaderValues header_;
    CardBackground background_;
    gfx::Font defaultTextFont_;
    DataFieldTable dataFields_;
    PlaceholderPictures placeholders_;
    std::unique_ptr<ImageStore> store_;
    AnsiString appDir_;
    std::filesystem::path currentFile_;
    AnsiString openingExtension_;
    bool modified_ = false;
    double zoom_ = 1.0;
    int zoomPercent_ = 0;
    DocumentHooks hooks_;
    ui::GraphicContainer* card_ = nullptr;
    // Forgets the card when it is destroyed first (its controls go with it).
    QMetaObject::Connection cardGone_;
    std::vector<std::pair<LayoutObject::Id, AnsiString>> keptRecords_;
    std::uint64_t recordContext_ = 1;
    char contextDecimal_ = 0; // the separators of the record context
    char contextThousand_ = 0;
};

} // namespace lm::editor
