#pragma once
// The layout-properties commands of the editor window: the card size dialog for card
// layouts, the label-sheet and list dialogs for their layouts, the new list and label-sheet
// layouts, and the card's background image (a picture, or the drawn sheet or list page).
//
// The window's handlers call these; the background is an image control at the bottom of the
// card while there is a picture to show (off the card otherwise), disabled so that the
// card's own mouse handlers get the clicks.
#include "platform/gfx/Picture.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

#include <memory>

namespace lm::editor {

class TMain;
struct CardSizeValues;

class LayoutProperties {
public:
    explicit LayoutProperties(TMain& window);
    ~LayoutProperties();
    LayoutProperties(const LayoutProperties&) = delete;
    LayoutProperties& operator=(const LayoutProperties&) = delete;

    // The layout-properties command; true when its dialog was accepted.
    bool CardSize1Click();
    bool EditLabelLayoutProperties();
    bool EditListLayoutProperties();
    void NyLista1Click();
    // The list kind and the settings a new list layout starts with (NyLista1Click without
    // its dialog).
    void SetNewListDefaults();
    void Nyetikettlayout1Click();

    // The values the card size dialog starts with, and taking them back after OK.
    CardSizeValues CardSizeStart();
    void ApplyCardSize(const CardSizeValues& values);

    // "etik": the label sheet, "list": the list page, empty: no background, else a picture
    // name (from the image store, else the file the background's path names).
    void SetBackground(const AnsiString& name);
    void ClearCardBackground();
    // Draws the sheet or list page again, or shows the picture, at the card's size.
    void ShowBackground();

    // Names of Folder's files matching Mask, sorted, each without its extension.
    static AnsiStringList ListFilesWithoutExt(const AnsiString& folder, const AnsiString& mask);
    // The folder of the current file (else of the layout path, else the host's), with "/".
    AnsiString LayoutsFolder() const;

    ui::ImageControl& imBG() { return *imBG_; }

private:
    // Takes a new data table: keeps the records, loads the table's fields, re-applies.
    void ChangeDataTable(const AnsiString& table);
    void FinishNewLayout();
    void Accepted();
    // Puts the background control at the bottom of the card, or takes it off.
    void PutOnCard(bool on);

    TMain& main_;
    std::unique_ptr<ui::ImageControl> offCard_; // owns imBG while it is off the card
    ui::ImageControl* imBG_ = nullptr;
    gfx::Picture shownBackground_; // the dialog's preview source
};

} // namespace lm::editor
