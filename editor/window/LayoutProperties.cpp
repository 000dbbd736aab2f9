/*
 * Fills the properties dialogs from the document and settings, and writes the accepted values
 * back. Each accepted dialog stores its values, may change the data table, ends a pending new
 * layout and refreshes the background. The dialogs share two flags on the window:
 * FNewLayoutPending, which says the card's old content must go on OK, and FPropertiesAccepted,
 * which tells the caller how the dialog ended. The background control moves between this class and
 * the card, and whoever holds it owns it.
 */
#include "editor/window/LayoutProperties.h"

#include "editor/dialogs/TableFileList.h"
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgEtikProp.h"
#include "editor/dialogs/dlgListProp.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/Measures.h"
#include "editor/window/EditorState.h"
#include "editor/window/SheetBackground.h"
#include "editor/window/TMain.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/Translate.h"
#include "engine/layout/DataFieldTables.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"

#include <QAction>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lm::editor {

namespace {

// Ignores case, so a lower-case name also finds a file stored with capitals on a case-sensitive
// file system.
bool Exists(const std::filesystem::path& folder, const AnsiString& name) {
    return sys::FindFileNoCase(folder, name).has_value();
}

AnsiString CardMmText(int pixels, double zoom) {
    return FormatFloat("0.00", PixelsToMm(pixels, zoom));
}

} // namespace

// imBG_ must point at the control before ShowBackground runs. From then on it stays the way to
// reach the control, whether offCard_ or the card owns it.
LayoutProperties::LayoutProperties(TMain& window) : main_(window) {
    offCard_ = std::make_unique<ui::ImageControl>();
    offCard_->SetStretch(true);
    offCard_->SetEnabled(false); // clicks fall through to the card
    imBG_ = offCard_.get();
    ShowBackground();
}

// An empty offCard_ means the card owns the control, so it is taken back from the card and
// destroyed here. Otherwise offCard_ frees it.
LayoutProperties::~LayoutProperties() {
    if (!offCard_ && main_.pCard != nullptr)
        main_.pCard->Remove(imBG_).reset();
}

// Ownership doubles as the state: offCard_ is set while the control is off the card and null while
// it is on. Asking for the state it already has therefore does nothing, and the card is not
// touched then.
void LayoutProperties::PutOnCard(bool on) {
    ui::GraphicContainer* card = main_.pCard;
    if (on && offCard_) {
        // Index 0 is the bottom of the drawing order, so the card's objects stay above the
        // background.
        card->Insert(0, std::move(offCard_));
    } else if (!on && !offCard_) {
        std::unique_ptr<ui::GraphicControl> taken = card->Remove(imBG_);
        offCard_.reset(static_cast<ui::ImageControl*>(taken.release()));
        card->update();
    }
}

AnsiStringList LayoutProperties::ListFilesWithoutExt(const AnsiString& folder,
                                                     const AnsiString& mask) {
    return ListTableFiles(folder, mask);
}

AnsiString LayoutProperties::LayoutsFolder() const {
    const LayoutDocument& doc = main_.document();
    if (!doc.CurrentFile().empty())
        return IncludeTrailingBackslash(sys::FromNativePath(doc.CurrentFile().parent_path()));
    if (!main_.FLayoutPath.empty())
        return IncludeTrailingBackslash(FolderOf(main_.FLayoutPath, true));
    return IncludeTrailingBackslash(main_.FAppDir);
}

// Only reads the document; the one thing it changes here is the preview picture. List entries such
// as NoneEntry stand for empty header values, and ApplyCardSize turns them back.
CardSizeValues LayoutProperties::CardSizeStart() {
    LayoutDocument& doc = main_.document();
    const LayoutHeaderValues& h = doc.Header();
    CardSizeValues v;
    v.hideTable = true; // the table group is never offered to the user
    v.width = CardMmText(doc.CardWidthPixels(), doc.Zoom());
    v.height = CardMmText(doc.CardHeightPixels(), doc.Zoom());
    v.orientation = h.FOrientation;
    v.layoutsFolder = LayoutsFolder();
    v.hideTemplates = h.FIsPageTemplate || SameTextAscii(doc.OpeningExtension(), ".lmc");

    v.templates = ListFilesWithoutExt(v.layoutsFolder, "*.lmm");
    v.templates.insert(v.templates.begin(), {NoneEntry, FrontAndBackEntry});
    // "BacksideNewPage" is a stored keyword, not a template file, so it is shown as its own list
    // entry.
    v.templateName = h.FPageTemplate == "BacksideNewPage" ? FrontAndBackEntry
                     : !h.FPageTemplate.empty()           ? h.FPageTemplate
                                                          : NoneEntry;
    v.backSides = ListFilesWithoutExt(v.layoutsFolder, "*.lmc");
    v.backSides.insert(v.backSides.begin(), NoneEntry);
    v.backSide = h.FBackSide.empty() ? NoneEntry : h.FBackSide;

    // Chip layouts with their extensions, after the form's "not used" item.
    const AnsiString chipFolder = IncludeTrailingBackslash(FolderOf(main_.FLayoutPath, true));
    AnsiStringList chips;
    // The extension is the mask without its first two characters: "*.lmx" gives "lmx". A folder
    // that cannot be read gives no entries instead of an exception, because the iterator is made
    // with an error code.
    for (const AnsiString& mask :
         main_.FChipLayoutsOffered ? AnsiStringList{"*.lmx", "*.xml"} : AnsiStringList{"*.lmx"}) {
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(sys::NativePath(chipFolder), ec)) {
            const AnsiString name = sys::FromNativePath(entry.path().filename());
            if (entry.is_regular_file(ec) && SameTextAscii(FileExtNoDot(name), mask.substr(2)))
                chips.push_back(name);
        }
    }
    // Sorted before the "not used" item goes in, so that item stays at index 0. ApplyCardSize
    // relies on this when it reads the chosen index.
    std::sort(chips.begin(), chips.end());
    chips.insert(chips.begin(), Utf8ToAnsi("(Använs ej)"));
    v.chipLayouts = chips;
    const AnsiString chip = MagStripe().ChipLayoutName;
    v.chipLayout = chip;
    if (!chip.empty()) {
        // The stored name may lack its extension. With "abc" stored and only "abc.xml" listed,
        // "abc" and "abc.lmx" fail and "abc.xml" is chosen. The search skips item 0, and a name
        // that matches nothing is kept as stored.
        for (const AnsiString& candidate : {chip, chip + ".lmx", chip + ".xml"}) {
            if (std::any_of(chips.begin() + 1, chips.end(),
                            [&](const AnsiString& c) { return SameTextCI(c, candidate); })) {
                v.chipLayout = candidate;
                break;
            }
        }
    }

    v.backgroundInLayout = h.FBackgroundInLayout;
    v.backgroundStartFolder = v.layoutsFolder;
    v.backgroundPath = IncludeTrailingBackslash(main_.FAppDir) + h.FBackgroundName;
    v.backgroundName = h.FBackgroundName;
    shownBackground_.Clear();
    if (!h.FBackgroundName.empty() && doc.Background().picture.Width() > 0) {
        // The dialog gets a pointer, so the picture is held in a member that outlives this call.
        // The next call replaces its content.
        shownBackground_.Assign(doc.Background().picture);
        v.backgroundPicture = &shownBackground_;
    }

    const std::filesystem::path host = sys::NativePath(main_.FAppDir);
    v.tables = ListTableFiles(main_.FAppDir, "*.tab");
    if (v.tables.empty())
        v.tables = ListTableFiles(main_.FAppDir + "Sys/", "*.tab");
    v.tables.insert(v.tables.begin(), NoneEntry);
    AnsiString table = h.FDataTable;
    // Only a new layout gets a suggested table, and the first match wins: the host's own table,
    // then the default table if its file exists, then the general one. With no match the header's
    // table stays.
    if (main_.FNewLayoutPending) {
        if (Exists(host, "lumora.exe") && Exists(host, "lumora.tab"))
            table = "Lumora";
        else if (!h.FDefaultTable.empty() && Exists(host, "sys/" + h.FDefaultTable + ".tab"))
            table = h.FDefaultTable;
        else if (Exists(host, "sys/lumoran.tab"))
            table = "LumoraN";
    }
    v.table = table;
    return v;
}

void LayoutProperties::Accepted() {
    main_.ShowCardArea();
    main_.Save1->setEnabled(true);
    main_.btSave->setEnabled(true);
    main_.document().SetModified(true);
}

// Must run after ChangeDataTable, which reads the pending flag to decide whether the object
// records are kept. For a layout that is not new it leaves the card and the image store alone.
void LayoutProperties::FinishNewLayout() {
    if (!main_.FNewLayoutPending)
        return;
    main_.ClearCard();
    main_.FNewLayoutPending = false;
    ImageStore& store = main_.document().Store();
    if (store.Exists())
        store.ClearImageStore();
}

// An unchanged name returns early, so the fields are not loaded again. An empty name clears the
// fields. If no file is found for the table, the header still takes the name and the present
// fields stay.
void LayoutProperties::ChangeDataTable(const AnsiString& table) {
    LayoutDocument& doc = main_.document();
    if (table == doc.Header().FDataTable)
        return;
    doc.Header().FDataTable = table;
    if (table.empty()) {
        doc.DataFields().fields.clear();
        return;
    }
    std::error_code ec;
    // Records are kept only for a layout already saved on disk. They are set aside before the
    // fields are replaced and applied again afterwards, also when the table file could not be
    // read.
    const bool keep = !main_.FNewLayoutPending && !doc.CurrentFile().empty() &&
                      std::filesystem::exists(doc.CurrentFile(), ec);
    if (keep)
        doc.KeepObjectRecords();
    if (const auto file = FindTableFile(sys::NativePath(doc.AppDir()), table)) {
        try {
            doc.DataFields().LoadDataFieldTable(*file);
        } catch (const LayoutFileError&) {
            // A file beyond the line limits is read as no table: the fields stay.
        }
    }
    if (keep)
        doc.ReapplyObjectRecords();
}

void LayoutProperties::ApplyCardSize(const CardSizeValues& v) {
    LayoutDocument& doc = main_.document();
    LayoutHeaderValues& h = doc.Header();
    // Either decimal separator; the header keeps millimetres with two decimals.
    const double zoom = doc.Zoom();
    // The size goes from text to whole pixels and back, so the header holds the millimetres of the
    // pixel size actually used, not the typed text.
    const int widthPx = MmTextToPixels(v.width, zoom);
    const int heightPx = MmTextToPixels(v.height, zoom);
    doc.SetCardSizeMm(CardMmText(widthPx, zoom), CardMmText(heightPx, zoom));
    h.FOrientation = v.orientation;
    h.FPageTemplate = v.templateName == FrontAndBackEntry ? AnsiString("BacksideNewPage")
                      : v.templateName == NoneEntry       ? AnsiString()
                                                          : v.templateName;
    h.FBackSide = v.backSide == NoneEntry ? AnsiString() : v.backSide;
    // Index 0 is the "not used" item and a negative index means no choice; both store an empty
    // name.
    MagStripe().ChipLayoutName = v.chipLayoutIndex <= 0 ? AnsiString() : v.chipLayout;
    ChangeDataTable(v.table == NoneEntry ? AnsiString() : v.table);
    h.FBackgroundInLayout = v.backgroundInLayout;
    // The path has to be set first, because SetBackground falls back to the file it names when the
    // image store lacks the picture.
    doc.Background().path = sys::NativePath(v.backgroundPath);
    SetBackground(v.backgroundName);
    FinishNewLayout();
    main_.SetCardPixelSize(doc.CardWidthPixels(), doc.CardHeightPixels());
    ShowBackground();
    Accepted();
}

// The kind flags in the header choose the dialog, so they must be right before this is called.
// FPropertiesAccepted is cleared before the dialog opens, so a cancel leaves it false and the card
// size values unapplied.
bool LayoutProperties::CardSize1Click() {
    const LayoutHeaderValues& h = main_.document().Header();
    if (h.IsLabelLayout)
        return EditLabelLayoutProperties();
    if (h.IsListLayout)
        return EditListLayoutProperties();
    CardSizeValues values = CardSizeStart();
    main_.FPropertiesAccepted = false;
    if (!ExecuteCardSize(&main_, values))
        return false;
    main_.FPropertiesAccepted = true;
    ApplyCardSize(values);
    return true;
}

namespace {

// The layout becomes a label sheet or list only, with Arial 11 for new texts and no print
// template or back side.
void BecomeSheetLayout(LayoutDocument& doc, bool list) {
    LayoutHeaderValues& h = doc.Header();
    // Exactly one of the two flags is set, and both CardSize1Click and ShowBackground choose by
    // them.
    h.IsLabelLayout = !list;
    h.IsListLayout = list;
    h.IsInterfaceLayout = false;
    h.FIsPageTemplate = false;
    h.FPageTemplate.clear();
    h.FBackSide.clear();
    gfx::Font& font = doc.DefaultTextFont();
    font.SetName("Arial");
    font.SetSize(11);
}

} // namespace

bool LayoutProperties::EditLabelLayoutProperties() {
    LayoutDocument& doc = main_.document();
    LabelSheetSettings& sheet = LabelSheet();
    sheet.LabelTableHidden = EmbeddedMode;
    // The shared sheet settings carry the table into the dialog and bring the user's choice back
    // out.
    sheet.LabelSheetTable = doc.Header().FDataTable;
    main_.FPropertiesAccepted = false;
    if (!ExecuteEtikProp(&main_))
        return false;
    main_.FPropertiesAccepted = true;
    BecomeSheetLayout(doc, false);
    doc.SetCardSizeMm(sheet.LabelSheetWidth, sheet.LabelSheetHeight);
    main_.SetCardPixelSize(doc.CardWidthPixels(), doc.CardHeightPixels());
    ChangeDataTable(sheet.LabelSheetTable);
    FinishNewLayout();
    // Comes after the kind and size are set: ShowBackground draws "etik" only for a label layout,
    // and at the card's current size.
    SetBackground("etik");
    Accepted();
    main_.UpdateLayoutTypeTools();
    return true;
}

bool LayoutProperties::EditListLayoutProperties() {
    LayoutDocument& doc = main_.document();
    ListLayoutSettings& list = ListLayout();
    list.ListTableHidden = EmbeddedMode;
    list.ListTable = doc.Header().FDataTable;
    main_.FPropertiesAccepted = false;
    // Unlike the label dialog, this one also gets the document's data fields.
    if (!ExecuteListProp(doc.DataFields().GetDataFieldList(), &main_))
        return false;
    main_.FPropertiesAccepted = true;
    BecomeSheetLayout(doc, true);
    doc.SetCardSizeMm(list.ListPageWidth, list.ListPageHeight);
    main_.SetCardPixelSize(doc.CardWidthPixels(), doc.CardHeightPixels());
    ChangeDataTable(list.ListTable);
    FinishNewLayout();
    SetBackground("list");
    Accepted();
    main_.UpdateLayoutTypeTools();
    return true;
}

// The list kind is set first, so CardSize1Click opens the list dialog. The tools are updated here
// as well because a cancelled dialog skips its own update, while the layout has already changed
// kind.
void LayoutProperties::NyLista1Click() {
    SetNewListDefaults();
    CardSize1Click();
    main_.UpdateLayoutTypeTools();
}

void LayoutProperties::SetNewListDefaults() {
    LayoutDocument& doc = main_.document();
    main_.FNewLayoutPending = true;
    BecomeSheetLayout(doc, true);
    // Runs after BecomeSheetLayout, so the defaults are given the Arial 11 font.
    SetListDefaults(ListLayout(), doc.DefaultTextFont());
}

void LayoutProperties::Nyetikettlayout1Click() {
    main_.FNewLayoutPending = true;
    BecomeSheetLayout(main_.document(), false);
    CardSize1Click();
    main_.UpdateLayoutTypeTools();
}

void LayoutProperties::SetBackground(const AnsiString& name) {
    main_.document().SetBackground(name);
    ShowBackground();
}

void LayoutProperties::ClearCardBackground() {
    CardBackground& background = main_.document().Background();
    background.picture = gfx::Bitmap();
    // The drawing name must go too, or ShowBackground would draw the sheet or list page again.
    background.drawing.clear();
    ShowBackground();
}

void LayoutProperties::ShowBackground() {
    LayoutDocument& doc = main_.document();
    const int width = doc.CardWidthPixels();
    const int height = doc.CardHeightPixels();
    imBG_->SetBounds(0, 0, width, height);
    const AnsiString& drawing = doc.Background().drawing;
    // The drawing name counts only together with the matching layout kind. Otherwise a loaded
    // picture is shown, and without one the control is emptied.
    if (drawing == "etik" && doc.Header().IsLabelLayout) {
        imBG_->SetBitmap(DrawLabelSheetBackground(LabelSheet(), width, height, doc.Zoom()));
    } else if (drawing == "list" && doc.Header().IsListLayout) {
        ListBackground page = DrawListBackground(ListLayout(), width, height, doc.Zoom());
        // Drawing the page also works out how many rows fit, so the list settings get their row
        // count here.
        ListLayout().ListRowCount = page.rowCount;
        imBG_->SetBitmap(std::move(page.picture));
    } else if (doc.Background().picture.Width() > 0) {
        imBG_->SetBitmap(doc.Background().picture);
    } else {
        imBG_->ClearPicture();
    }
    // An empty control is taken off the card, so it is only there while it has something to show.
    PutOnCard(imBG_->HasPicture());
    imBG_->Invalidate();
}

} // namespace lm::editor
