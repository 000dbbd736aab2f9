#pragma once
// The editor window: the main and object tool bars, the property notebook, the card in its
// scroll area between two rulers, and the OK / Cancel panel with the status bar. Component
// names are those of the form; the handlers stay thin and hand the work to the concern that
// owns it (the document for the objects on the card, later the selection, input, history,
// clipboard and property pages).
#include "editor/document/LayoutDocument.h"
#include "editor/document/LayoutFiles.h"
#include "editor/window/LayoutProperties.h"
#include "editor/window/WindowCommands.h"
#include "engine/controls/TLinjalx.h"
#include "platform/gfx/CanvasTools.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GreyableCheckBox.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QSlider;
class QTextEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;

class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace lm::ui {
class GraphicContainer;
class ImageControl;
} // namespace lm::ui

namespace lm::editor {

class CardInput;
class CardMouseRouting;
class LayoutDocument;
class ColorCombo;
class FontColorMenu;
class ObjectCommands;
class PropertyApply;
class ImageSettings;
class RulerMarker;
class RulerPanel;
class EditCommands;
class FloatingSlider;
class InsertFieldMenu;
class Selection;
class UndoHistory;
class PropertyBar;
class CardUndoSelection;
class TMainCardHost;

// Object kinds of the tool buttons (their tags); 100 is the pointer.
inline constexpr int kPointerTool = 100;

class TMain : public QDialog {
public:
    // Runs FormCreate.
    explicit TMain(QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TMain() override;

    // --- Form handlers ---
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void timStartTimer();
    void timReOpenTimer();
    void btOKClick();
    void btCancelClick();
    // Enables Paste1 when the clipboard holds something the editor can paste; runs on every
    // change of the clipboard while the window watches it.
    void AppIdle();
    void LoadSettings();
    // The barcode types drawn by a helper library, when it is there.
    void OfferLibraryBarcodeTypes();
    // The object tool buttons: the pressed button's tag becomes the current tool.
    void ToolButton1Click(QToolButton* button);
    // Zoom menu items (tag 50, 100, 200, 400).
    void N1001Click(QAction* item);
    void SpeedButton4Click();
    void MoveDirect1Click();

    // Turns the window into the editing dialog: OK / Cancel panel with the status bar, no
    // New, Open or Save buttons.
    void MakeEditingDialog();
    // Shows or hides a tool button keeping its place in the bar.
    static void SetToolButtonVisible(bool visible, QToolButton* button);
    void SetToolButtonVisible(bool visible, QAction* action);

    // --- The open layout ---
    LayoutDocument& document() { return *document_; }
    // Replaces the card's layout by the file's; a file that is missing or cannot be read is
    // reported in a box ("Filen %s finns inte.") and leaves the card as it was (false). The
    // progress window counts the records while they are read.
    bool OpenLayout(const AnsiString& fileName);
    // Writes the layout to FileName through a temporary file beside it; on failure the old
    // file is whole and the outcome says why.
    FileOutcome SaveLayout(const AnsiString& fileName);
    // OK saves the layout to FileName before the window closes; a failed save is shown and
    // the window stays open with the design. SavedOnOK tells whether that save was made.
    void SaveOnOK(const AnsiString& fileName) { saveOnOK_ = fileName; }
    bool SavedOnOK() const { return savedOnOK_; }
    // Starts a new layout of the kind the extension names; FPropertiesAccepted tells whether
    // it was started.
    void NewLayoutForExtension(const AnsiString& extension);
    // The layout-properties command; answers whether the user accepted (CardSize1Click
    // unless replaced).
    std::function<bool()> layoutPropertiesCommand;
    // --- Layout properties and the card background (LayoutProperties) ---
    LayoutProperties& layoutProperties() { return *layoutProperties_; }
    bool CardSize1Click() { return layoutProperties_->CardSize1Click(); }
    void tLayoutPropertiesClick() { CardSize1Click(); }
    void NyLista1Click() { layoutProperties_->NyLista1Click(); }
    void Nyetikettlayout1Click() { layoutProperties_->Nyetikettlayout1Click(); }
    void SetBackground(const AnsiString& name) { layoutProperties_->SetBackground(name); }
    // Tool buttons by layout kind.
    void UpdateLayoutTypeTools();

    // The host's first command-line argument when it names a regular file, else empty.
    static AnsiString HostLayoutArgument(const QStringList& arguments);

    // --- Card area ---
    // Shows the rulers and the scroll box and enables the tools that need a card.
    void ShowCardArea();
    bool CardAreaVisible() const;
    // Sets the card panel's size in pixels and the rulers' active lengths.
    void SetCardPixelSize(int width, int height);
    // Keeps the rulers' origins on the card's edges as the card scrolls or moves.
    void PlaceRulers();
    void UpdateToolButtons();
    // Frees the layout objects on the card.
    void ClearCard();

    // --- Fields of the form (the layout's own values live in the document) ---
    AnsiString FAppDir;
    AnsiString FLayoutPath;
    bool FNewLayoutPending = false;
    bool FPropertiesAccepted = false;
    // The active tool (an object kind, kPointerTool for the pointer) is the card input's
    // FCurrentTool.
    bool FChipLayoutsOffered = false;

    // --- Components (objectName = component name) ---
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* btNew = nullptr;
    QToolButton* btOpen = nullptr;
    QToolButton* btSave = nullptr;
    QAction* ToolButton16 = nullptr; // separator after Save
    QToolButton* btUndo = nullptr;
    QToolButton* btRedo = nullptr;
    QToolButton* btLayoutProperties = nullptr;
    QToolButton* btMag = nullptr;
    QToolButton* btObjectList = nullptr;
    QToolButton* btZoom = nullptr;
    QToolButton* btAlign = nullptr;
    QToolButton* btRotLeft = nullptr;
    QToolButton* btRotRight = nullptr;
    QToolButton* shToBack = nullptr;
    QToolButton* shToFront = nullptr;
    ui::GreyableCheckBox* ckNotPrint = nullptr;
    QToolButton* btNotPrint = nullptr;
    QToolButton* btOpacity = nullptr;
    QWidget* spOpacity = nullptr;
    QLabel* laOpacity = nullptr;
    QLabel* laOpacityLabel = nullptr;
    QLabel* LLeft = nullptr;
    QLabel* LTop = nullptr;
    QLabel* LWidth = nullptr;
    QLabel* LHeight = nullptr;
    QLineEdit* eLeft = nullptr;
    QLineEdit* eTop = nullptr;
    QLineEdit* eWidth = nullptr;
    QLineEdit* eHeight = nullptr;
    // Object tools (tags are object kinds).
    QToolButton* ToolButton1 = nullptr;
    QToolButton* tbFixedText = nullptr;
    QToolButton* tbDataText = nullptr;
    QToolButton* tbCombo = nullptr;
    QToolButton* toDataField = nullptr;
    QToolButton* tbBarCodeM = nullptr;
    QToolButton* btShape = nullptr;
    QToolButton* tbFixedImage = nullptr;
    QToolButton* toPhoto = nullptr;
    QToolButton* toCard = nullptr;
    QToolButton* toListObject = nullptr;
    std::vector<QToolButton*> objectTools;

    QStackedWidget* nbObjVal = nullptr;
    QWidget* Panel2 = nullptr; // top ruler's panel
    QWidget* Panel3 = nullptr; // left ruler's panel
    RulerPanel* Linjalx2Panel = nullptr;
    RulerPanel* Linjalx1Panel = nullptr;
    TLinjalx* Linjalx1 = nullptr; // vertical
    TLinjalx* Linjalx2 = nullptr; // horizontal
    // Ruler markers: the current object's left, middle and right on the top ruler, its top,
    // middle and bottom on the left ruler, and the mouse on both.
    RulerMarker* ImPosLeftTop = nullptr;
    RulerMarker* ImPosMidTop = nullptr;
    RulerMarker* ImPosWidthTop = nullptr;
    RulerMarker* ImPosMouseTop = nullptr;
    RulerMarker* ImPosTopLeft = nullptr;
    RulerMarker* ImPosMidLeft = nullptr;
    RulerMarker* ImPosHeightLeft = nullptr;
    RulerMarker* ImPosMouseLeft = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    ui::GraphicContainer* pCard = nullptr;
    QLineEdit* eTrap = nullptr;
    QWidget* paDialog = nullptr;
    QWidget* Panel18 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* laStatus = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QMenu* pmZoom = nullptr;
    QAction* N501 = nullptr;
    QAction* N1001 = nullptr;
    QAction* N2001 = nullptr;
    QAction* N4001 = nullptr;
    QMenu* pmAlign = nullptr;
    QMenu* pmObject = nullptr;
    QMenu* miAlign = nullptr;
    QAction* Save1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* MoveDirect1 = nullptr;
    QTimer* timStart = nullptr;
    QTimer* timReOpen = nullptr;
    // The picture used in layout thumbnails, made from the photo placeholder (ImP34).
    std::unique_ptr<ui::ImageControl> thumbnailPlaceholder;

    // The selected objects and their frames on pCard.
    Selection& selection() { return *selection_; }
    // The selection's change notification: the first selected object becomes current.
    void ShHookDragDrop();
    // The mouse and keyboard on the card.
    CardInput& input() { return *input_; }
    // The current object: the object being placed, or the first selected.
    LayoutObject* FCurrentObject() const;

    // --- Card commands and their window side ---
    // Enables the commands that need a selection.
    void UpdateSelectionCommands();
    // NeedTwo: two or more texts are selected and nothing else (they can be grouped); else
    // one or more texts, each of a group, and nothing else (they can be ungrouped).
    bool SelectionIsTextGroup(bool needTwo) const;
    // The object menu opens: "Justera" only for more than one object; the image export and
    // the leading-text items, each with its separator, only for one fixed image or one text.
    void pmObjectPopup();
    // The position boxes show the control's place in millimetres, the rulers its edges and
    // middle.
    void ShowPositionMarkers(const ui::GraphicControl& control);
    void ShowCurrentPositionMarkers();
    // Hides the six position markers and the top ruler's mouse marker.
    void HidePositionMarkers();
    // The rulers' mouse markers at a card position.
    void ShowMouseMarkers(int x, int y);
    // Applies a position box (tag 1..4) when it is left; a text that is not a number is
    // reported and the object keeps its place.
    void eLeftExit(QLineEdit* box);
    // A mouse press on the grey area beside the card: the selection is cleared (an object
    // being placed is dropped) and the pointer tool is pressed.
    void ScrollBox1MouseDown();
    // Keys of the window before its focused control; true when the card used it. Del, Ctrl+C
    // and Ctrl+V in a box of the tool bars belong to the box: they edit its text, and no
    // object is deleted, copied or pasted.
    bool eTrapKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Enter in a position box or any other box of the tool bars, after the box has taken
    // it: the focus goes back to the card (eTrap), which applies what the box holds. The key
    // is taken there, so it never reaches the OK button of the window run as a dialog.
    void eLeftKeyDown();
    // The edit, combo or spin box of the tool bars that has the focus; null when the focus
    // is elsewhere (eTrap is no box).
    QWidget* FocusedBox() const;

    // --- Window commands (WindowCommands) ---
    WindowCommands& windowCommands() { return *windowCommands_; }
    void btMagClick() { windowCommands_->btMagClick(); }
    void UpdateEncodingButton() { windowCommands_->UpdateEncodingButton(); }
    // Also sets the card input's FIgnoreMouseMove, so that the next mouse movement draws no
    // rubber band.
    void pCardDblClick();

    // --- Object list ---
    void spObjectListClick() { Visalista1Click(); }
    void Visalista1Click();
    // The first selected object becomes current (the object named is not needed).
    void SyncCurrentObject(LayoutObject* /*object*/) { SyncCurrentObject(); }
    // Refreshes the property page for the selection (after deletions, pastes, list changes).
    void UpdateStatusInfo() { UpdatePropertyPage(); }

    // --- Copy, paste and delete (EditCommands) ---
    EditCommands& editCommands() { return *editCommands_; }
    void Copy1Click();
    void Paste1Click();
    void PasteObjects();
    // Deletes the selected text of a focused text box, else the selected objects.
    void Delete1Click();
    // Asks, then deletes the selected objects; true on Yes.
    bool DeleteSelection();

    // --- Undo and redo (the history's kinds: 1 move, 2 size, 3 delete, 4 align, 5 change,
    // 6 paste) ---
    UndoHistory& history() { return *history_; }
    void BeginUndo(int kind);
    void EndUndo(int kind);
    void PerformUndo();
    void PerformRedo();
    // Enables Undo1/Redo1 with btUndo/btRedo and names them after their entries.
    void UpdateUndoRedoMenus();
    void Undo1Click();
    void Redo1Click();

    // --- Property bar (nbObjVal) ---
    PropertyBar& propertyBar() { return *propertyBar_; }
    // Chooses and fills the page for the selection; runs after every change of the selection.
    void UpdatePropertyPage();
    void ShowObjectProperties();
    // Set while the property page is chosen and filled.
    bool FUpdating() const;

    // --- Turns and object commands (ObjectCommands) ---
    ObjectCommands& objectCommands() { return *objectCommands_; }
    // Quarter turn by the sender's tag (90 left, -90 right).
    void spRot90LeftClick(int tag);
    // Clockwise angle of every selected object by the item's tag.
    void Ang01Click(int tag);
    // The rotation menu: a right click on either turn button opens it.
    QMenu* pmRotPos = nullptr;
    QAction* miRotateLeft = nullptr;
    QAction* miRotateRight = nullptr;
    QAction* Ang01 = nullptr;
    QAction* Ang901 = nullptr;
    QAction* Ang1801 = nullptr;
    QAction* Ang2701 = nullptr;
    // The panels around the order buttons colour their button while the mouse is over them.
    QWidget* pToBack = nullptr;
    QWidget* pToFront = nullptr;
    void pToFrontMouseEnter();
    void pToFrontMouseLeave();
    void pToBackMouseEnter();
    void pToBackMouseLeave();
    // The order buttons are white while enabled, the button face colour otherwise.
    void ShowOrderShapeColours();
    // Right button: every object of the tool's kind joins the selection.
    void tbFixedTextMouseDown(QToolButton* button, Qt::MouseButton mouseButton);
    // Right button: the selection is cleared.
    void ToolButton1MouseDown(Qt::MouseButton mouseButton);
    void SyncCurrentObject();
    // Stacking by the button's tag (1 back, 2 front); Shift moves one step.
    void shToBackMouseDown(QToolButton* button, Qt::KeyboardModifiers modifiers);
    // Stacking by the object menu item (told by its image index 29 to 32).
    void miToFrontStepClick(QAction* item);
    // 1: the selected texts become a group; 0: they leave their groups.
    void btGroupClick(int tag);
    // btAlign takes the item's image and tag, then runs it.
    void miAlignLeftClick(QAction* item);
    // The alignment of btAlign's tag, as one undo entry.
    void ToolButton8Click();
    // "Flytta...": the selection (or a copy of it) by the distance typed in millimetres.
    void miMoveClick();
    QAction* miAlignGroup = nullptr;
    QAction* miAlignUnGroup = nullptr;
    QAction* Gruppera2 = nullptr;
    QAction* Tabortgruppering2 = nullptr;
    QAction* miToFrontStep = nullptr;
    QAction* miToBackStep = nullptr;
    QAction* miToFront = nullptr;
    QAction* miToBack = nullptr;
    QAction* miMove = nullptr;

    // --- Applying the property bar (PropertyApply) ---
    PropertyApply& propertyApply() { return *propertyApply_; }
    // ckNotPrint's user click (never its filling): prn of every selected object.
    void ckNotPrintClick();
    // Enables Save1, then gives btSave the same state.
    void MarkLayoutChanged();
    // The object menu's "Ange som ledtext...".
    void miLabelTextClick();
    QAction* miLabelText = nullptr;
    QAction* miLabelTextSeparator = nullptr;
    // Handlers of the page controls (connected by ConnectPropertyPages).
    void toBoldClick();
    void toItalicClick();
    void toJustifyLeftClick(QToolButton* button);
    // Steps the spacing edit by the button's tag; the edit's change applies it.
    void btTillRiktUpClick(QToolButton* button);
    // Steps the line width edit; the edit's change applies it.
    void udShapeLineChangingEx(bool up);
    // Leaving the line width edit: a text out of its range or no number is refused (said so
    // unless empty) and the width it held before the typing is applied again.
    void seShapeLineExit();
    QString lineWidthBefore_; // the line width filled in, stepped to or left with last
    // A shape colour box: no colour, a palette colour, or one colour dialog for "Välj...".
    void cbShapeColorChange(ColorCombo* box);
    // Pops pmFontColor up below the button, which then decides what its items colour.
    void btIFFontColorClick(QToolButton* button);
    void Black1Click(QAction* item);
    FontColorMenu& fontColorMenu() { return *fontColorMenu_; }

    // --- Image page and image objects (ImageSettings) ---
    ImageSettings& imageSettings() { return *imageSettings_; }
    QMenu* pbDbImageType = nullptr;
    QAction* miDbImagePhoto = nullptr;
    QAction* miDbImageSignature = nullptr;
    QAction* miDbImageData = nullptr;
    QMenu* pmDbImageAdjust = nullptr;
    QMenu* pmImageFX = nullptr;
    QAction* miImFxNone = nullptr;
    QAction* miImFxGrayscale = nullptr;
    QAction* miImFxLines = nullptr;
    QAction* miExportImage = nullptr;
    QAction* miExportImageSeparator = nullptr;
    QMenu* pmBg = nullptr;
    QAction* Layoutegenskaper1 = nullptr;
    QAction* miExportBackground = nullptr;
    // With Sender empty the transparency controls are filled from the current object, else
    // that control's change is applied to it.
    void cbTransparentColorChange(QObject* sender);
    void RenderSelectedImageObjects(LayoutObject* object);
    void btRatioClick();
    void miDbImagePhotoClick(QAction* item);
    void cbPhotoTypeChange(QObject* sender);
    void pmDbImageAdjustPopup();
    void ToolButton30Click();
    void btnOpenFileClick();
    void btTransparentMagicClick();
    void udTransparentFeatherClick();
    void btImageFXClick();
    void miImFxNoneClick(QAction* item);
    void ApplyOpacity();
    // --- The floating slider of the tolerance and opacity buttons ---
    QFrame* paFloating = nullptr;
    QSlider* tbFloating = nullptr;
    // Opens the slider under Button (closing one that is open) on the button's tag. The steps
    // of one opening make one undo entry.
    void ShowFloatingSlider(QToolButton* button, int maximum, int frequency, int minimum);
    // The button the open slider serves (paFloating's tag); null when it is closed.
    QToolButton* FloatingSliderButton() const;
    void btToleranceClick();
    void laToleranceClick();
    // Keeps what lies under the current object for the opacity steps, then the slider.
    void btOpacityClick();
    // The served button's tag takes the position, then its apply (idle while filling).
    void tbFloatingChange();
    // Hides the slider and ends its undo entry and background copy.
    void tbFloatingExit();
    // A click on the free space of ToolBar1 or tbImage closes the slider.
    void ToolBar1Click();
    // --- The property bar's size and the data box of the image page ---
    // A page tool bar changed its size: the notebook follows.
    void tbLabelResize(QWidget* sender);
    void paPhotoDataResize();
    // --- The data box's right-click menu ---
    QMenu* pmInsertField = nullptr;
    InsertFieldMenu& insertFieldMenu() { return *insertFieldMenu_; }
    // Enables the field items for the reference at the box's caret.
    void pmInsertFieldPopup(QTextEdit* box);
    void miExportImageClick();
    void miExportBackgroundClick();
    void pmBgPopup();

    // Runs once by timStart after the window is shown; the image objects' concern sets it.
    std::function<void()> reRenderImageObjects;
    // Whether the window watches the clipboard for Paste1.
    bool idleInstalled() const { return clipboardWatch_ != nullptr; }

protected:
    // Closing with Accepted saves first when SaveOnOK named a file; it stays open on failure.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The rulers follow the card when the scroll area re-centres it.

private:
    void CreateComponents();
    void CreateToolBar1();
    void CreateToolBar2();
    void CreateCardArea();
    void CreateDialogPanel();
    void CreateCommands();
    void InstallIdleHandler();
    void RemoveIdleHandler();

    void CardChanged();
    void CreatePropertyApply();
    void ConnectPropertyPages();
    void CreateArrangeCommands();
    // The layout is marked changed and the background picture goes back under everything.
    void StackingChanged();
    void CreateHistory();
    void CreatePropertyBar();
    void CreateEditCommands();
    void CreateImageSettings();
    void CreateFloatingSlider();
    void CreatePropertyBarHooks();
    void CreateRotationMenu();
    void CreateOrderHover();
    // Calls Handler for Type events of Watched while the window lives.
    void Hook(QObject* watched, QEvent::Type type, std::function<void(QEvent&)> handler);

    AnsiString saveOnOK_;
    bool savedOnOK_ = false;
    // Destroyed in reverse: the selection leaves the document before the document goes.
    std::unique_ptr<LayoutDocument> document_;
    std::unique_ptr<Selection> selection_;
    std::unique_ptr<TMainCardHost> cardHost_;
    std::unique_ptr<CardInput> input_;
    std::unique_ptr<CardMouseRouting> cardRouting_;
    // The key press the window has taken (it then reaches the focused widget's parents).
    struct KeySeen {
        const QEvent* event = nullptr;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        bool operator==(const KeySeen&) const = default;
    };
    KeySeen lastKey_;
    // The Enter key press that came into a box (see eLeftKeyDown), until it is taken.
    const QEvent* boxEnter_ = nullptr;
    std::unique_ptr<ObjectCommands> objectCommands_;
    std::unique_ptr<PropertyApply> propertyApply_;
    std::unique_ptr<FontColorMenu> fontColorMenu_;
    QWidget* fontColorPopupComponent_ = nullptr;
    std::unique_ptr<ImageSettings> imageSettings_;
    std::unique_ptr<FloatingSlider> floatingSlider_;
    std::unique_ptr<InsertFieldMenu> insertFieldMenu_;
    // Event hooks whose handlers use the window; ended before its widgets go.
    std::vector<QPointer<QObject>> hooks_;
    std::unique_ptr<LayoutProperties> layoutProperties_;
    // Freed before the window's widgets, so that its card filter never sees a half-gone window.
    std::unique_ptr<WindowCommands> windowCommands_;
    std::unique_ptr<CardUndoSelection> undoSelection_;
    std::unique_ptr<UndoHistory> history_;
    std::unique_ptr<PropertyBar> propertyBar_;
    std::unique_ptr<EditCommands> editCommands_;
    std::shared_ptr<std::function<void()>> clipboardWatch_;
    bool shownOnce_ = false;
    bool destroyed_ = false;
};

} // namespace lm::editor
