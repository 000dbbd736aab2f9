/*
 * Builds the editor window and joins its parts: the document holds the objects, the selection
 * picks among them, the card input turns mouse and keys into changes, and the window mirrors the
 * result in rulers, position boxes and enabled commands. Control comes in through button handlers
 * and an application-wide event filter, and returns through the document's hooks and the
 * selection's change listener. FormCreate has to build the parts in its order, since later ones
 * take references to earlier ones. FormDestroy cuts filters, hooks and signals while members and
 * widgets still exist.
 */
#include "editor/window/TMain.h"

#include "editor/card/CardInput.h"
#include "editor/card/CardMouseRouting.h"
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/clipboard/EditCommands.h"
#include "editor/document/LayoutDocument.h"
#include "editor/document/Measures.h"
#include "editor/history/CardUndoSelection.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/FloatingSlider.h"
#include "editor/properties/FontColorMenu.h"
#include "editor/properties/ImageSettings.h"
#include "editor/properties/InsertFieldMenu.h"
#include "editor/properties/PropertyApply.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMainCardHost.h"

#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/dialogs/dlgObjectList.h"
#include "editor/window/EditorSettings.h"
#include "editor/window/EditorState.h"
#include "editor/window/PasteAvailability.h"
#include "editor/window/RulerPanel.h"
#include "engine/barcodes/DataMatrix.h"
#include "engine/barcodes/Plessey.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/common/ProgressWindow.h"
#include "engine/common/Translate.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/ImageEffects.h"
#include "platform/sys/Folders.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lm::editor {

TMain::TMain(QWidget* parent) : QDialog(parent) {
    FormCreate();
}

TMain::~TMain() {
    FormDestroy();
}

// The order here matters: widgets first, then the document's hooks, then selection, card host and
// input, each built on the one before. Hooks can run while this method is still at work, so some
// of them test for parts that are created further down.
void TMain::FormCreate() {
    document_ = std::make_unique<LayoutDocument>();
    CreateComponents();
    CreateArrangeCommands();
    FChipLayoutsOffered = std::filesystem::exists(sys::HostDir() / "rurevedizaravedod.txt");
    // The opacity controls of the main tool bar are not offered.
    spOpacity->setVisible(false);
    // A tool bar shows and hides its widgets through the actions that hold them, so hiding the
    // widget alone would not last; the action has to be hidden.
    for (QAction* a : ToolBar1->actions())
        if (QWidget* w = ToolBar1->widgetForAction(a);
            w == btOpacity || w == laOpacity || w == laOpacityLabel)
            a->setVisible(false);
    TranslateForm(this, "lListObject;laBarTestData;LX;LY;LLeft;LTop;LWidth;LHeight;cbFontSize;"
                        "cbBarType;cbBarCheckType;cbIFFontSize;miRecent1;miRecent2;miRecent3;"
                        "miRecent4;test1;t1;N01;N501;N1001;N2001;N4001");
    NoneEntry = "[" + Translate("None", "Ingen") + "]";
    FrontAndBackEntry =
        "[" + Translate("Plastic card front and back", "Plastkort fram och baksida") + "]";
    // The two menus are paired by position, so their items must stay in the same order. The texts
    // are copied after TranslateForm has run, and the loop ends at the shorter list.
    const QList<QAction*> alignItems = pmAlign->actions();
    const QList<QAction*> menuItems = miAlign->actions();
    for (int i = 0; i < alignItems.size() && i < menuItems.size(); ++i)
        menuItems[i]->setText(alignItems[i]->text());
    nbObjVal->setCurrentIndex(0);
    if (EmbeddedMode)
        SetToolButtonVisible(false, ToolButton16);
    // The flag is used up here: it has to be set before the window is constructed, and a window
    // made later starts without it unless it is set again.
    EmbeddedMode = false;

    CardZoom = 1.0;
    LayoutHeaderValues& header = document_->Header();
    header.FVersionText = "4.12";
    header.FPageTemplate.clear();
    header.FBackSide.clear();
    header.FDataTable.clear();
    // A fresh window has nothing to save; MarkLayoutChanged turns saving on again.
    Save1->setEnabled(false);
    btSave->setEnabled(false);
    gfx::Font& font = document_->DefaultTextFont();
    font = gfx::Font();
    font.SetName("Arial");
    font.SetSize(11);
    FAppDir = IncludeTrailingBackslash(ExeDir());
    document_->SetAppDir(FAppDir);
    FNewLayoutPending = false;
    LoadSettings();

    eTrap->setFocus();
    document_->DataFields().fields.clear();
    SetToolButtonVisible(true, toPhoto);
    document_->DataFields().hostFieldNames.clear();

    // The card shows the document's objects and follows its size and zoom.
    document_->Hooks().layoutReplaced = [this] {
        // The old undo entries belong to objects of the layout that was replaced. The test is
        // needed because this hook is set before CreateHistory has run.
        if (history_)
            history_->Clear();
        CardChanged();
    };
    // The selection's frames take the new bounds first (it chains this hook); the rulers'
    // markers then follow the current object.
    document_->Hooks().zoomChanged = [this] {
        CardChanged();
        ShowCurrentPositionMarkers();
    };
    // The position boxes and the rulers' markers follow every change of the current object.
    document_->Hooks().objectChanged = [this](LayoutObject& object) {
        // The selection is tested first because FCurrentObject reads it without a check. An object
        // that is still being placed can be current without being selected, and its changes are
        // left out here.
        if (selection_ && &object == FCurrentObject() && selection_->IsSelected(&object))
            ShowCurrentPositionMarkers();
    };
    document_->Hooks().askLogoPath = [](const AnsiString& missing) { return AskLogoPath(missing); };
    // The fixed-picture tool's picture open dialog (OpenPictureDialog1).
    document_->Hooks().choosePictureFile = [this] {
        ui::FileDialogRequest request;
        request.owner = this;
        request.filter = kLogoPictureFilter;
        return ui::Ui().ChooseOpenFile(request);
    };
    document_->AttachCard(pCard);
    selection_ = std::make_unique<Selection>();
    // Has to follow the hook assignments above: the selection wraps zoomChanged, and assigning
    // that hook afterwards would drop the update of the selection's frames.
    selection_->InitSelection(*document_, *pCard);
    selection_->AddChangeListener([this] { ShHookDragDrop(); });
    CreateHistory();
    cardHost_ = std::make_unique<TMainCardHost>(*this);
    input_ = std::make_unique<CardInput>(*selection_, *cardHost_);
    // The settings are gathered when the routing asks for them, not now, so a changed grid, zoom
    // or move mode counts without telling the routing.
    cardRouting_ = std::make_unique<CardMouseRouting>(*input_, [this] {
        DragSettings s;
        s.gridStepX = GridStepX;
        s.gridStepY = GridStepY;
        s.zoom = document_->Zoom();
        s.moveDirect = MoveDirect;
        return s;
    });
    // editingFinished comes on Enter as well as when the box loses the focus, so both ways of
    // leaving a box apply its value.
    for (QLineEdit* box : {eLeft, eTop, eWidth, eHeight}) {
        connect(box, &QLineEdit::editingFinished, this, [this, box] { eLeftExit(box); });
    }
    // Installed on the application, the filter sees events of all its widgets, from here on also
    // during the rest of this method. That is why eventFilter tests input_, and why FormDestroy
    // has to remove the filter.
    QCoreApplication::instance()->installEventFilter(this);
    CreatePropertyBar();
    objectCommands_ = std::make_unique<ObjectCommands>(*selection_);
    CreatePropertyApply();
    CreateEditCommands();
    CreateImageSettings();
    CreatePropertyBarHooks();
    CreateFloatingSlider();
    CreateRotationMenu();
    CreateOrderHover();
    // From here on CardChanged also draws the background; before this line it skips that step.
    layoutProperties_ = std::make_unique<LayoutProperties>(*this);
    // A default that the owner of the window may replace; NewLayoutForExtension calls whatever is
    // set here at that time.
    layoutPropertiesCommand = [this] { return CardSize1Click(); };
    windowCommands_ = std::make_unique<WindowCommands>(*this);
    for (QWidget* w : {static_cast<QWidget*>(pCard), pCard->parentWidget(), ScrollBox1->viewport()})
        w->installEventFilter(this);

    // The host's first argument is opened only when it names a regular file.
    if (const AnsiString first = HostLayoutArgument(QCoreApplication::arguments()); !first.empty())
        OpenLayout(first);

    thumbnailPlaceholder = std::make_unique<ui::ImageControl>();
    thumbnailPlaceholder->SetBitmap(document_->Placeholders().ImP34);
    InstallIdleHandler();
    PlaceRulers();
    UpdateToolButtons();
    OfferLibraryBarcodeTypes();

    setWindowTitle(AnsiToQString(Translate("Layout", "Layout")));
    setSizeGripEnabled(true);
    setMinimumSize(760, 520);
    // The wanted size is capped at 92 percent of the free screen area, each side by itself. On a
    // free area of 1280 by 720 the cap is 1178 by 662, so both sides shrink; on 1920 by 1080 the
    // wanted 1180 by 800 stays.
    QSize size(1180, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.92);
    resize(size);
    timReOpen->start();
}

// Adds to the type box of the property bar, so CreatePropertyBar must have run. The types go at
// the end of the list, which leaves the positions of the entries before them unchanged; a second
// call would add them twice.
void TMain::OfferLibraryBarcodeTypes() {
    QComboBox* types = propertyBar_->Controls().cbBarType;
    if (PlesseyAvailable(""))
        types->addItem(QStringLiteral("Plessey"));
    if (!FindDataMatrixDll().empty())
        types->addItem(QStringLiteral("DataMatrix"));
}

AnsiString TMain::HostLayoutArgument(const QStringList& arguments) {
    if (arguments.size() < 2)
        return {};
    const AnsiString first = QStringToAnsi(arguments.at(1));
    // With an error code the test answers false for a path that cannot be examined, where the
    // plain form would throw out of the constructor.
    std::error_code ec;
    return std::filesystem::is_regular_file(AnsiToUtf8(first), ec) ? first : AnsiString();
}

void TMain::LoadSettings() {
    const EditorSettings settings = ReadEditorSettings();
    GridStepX = settings.gridX;
    GridStepY = settings.gridY;
    MoveDirect1->setChecked(settings.moveDirect);
    // Read back from the menu item, so that the check mark and the flag used for dragging start
    // out equal; MoveDirect1Click keeps them so.
    MoveDirect = MoveDirect1->isChecked();
}

// Works on finished components and on the window's layout, so it can be called once the
// constructor is done.
void TMain::MakeEditingDialog() {
    paDialog->setVisible(true);
    SetToolButtonVisible(false, btNew);
    SetToolButtonVisible(false, btOpen);
    SetToolButtonVisible(false, btSave);
    StatusBar1->setSizeGripEnabled(false);
    setSizeGripEnabled(false);
    layout()->setContentsMargins(4, 0, 4, 4);
}

// Null is ignored. A button placed in a tool bar is hidden through its action; one with another
// parent is hidden directly. A button whose parent is a tool bar but which no action of that bar
// holds is left as it is.
void TMain::SetToolButtonVisible(bool visible, QToolButton* button) {
    if (button == nullptr)
        return;
    auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
    if (bar == nullptr) {
        button->setVisible(visible);
        return;
    }
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == button)
            a->setVisible(visible);
}

void TMain::SetToolButtonVisible(bool visible, QAction* action) {
    if (action != nullptr)
        action->setVisible(visible);
}

// Only starts a timer, so that the image objects are drawn again from the event loop after
// showEvent has returned.
void TMain::FormShow() {
    timStart->start();
}

void TMain::timStartTimer() {
    // Stopped before the work, so one start gives one run even if the timer repeats.
    timStart->stop();
    if (reRenderImageObjects)
        reRenderImageObjects();
}

void TMain::timReOpenTimer() {
    timReOpen->stop();
}

bool TMain::FormCloseQuery() {
    // The editing dialog never refuses to close; leaving without OK counts as Cancel.
    return true;
}

void TMain::FormClose() {
    RemoveIdleHandler();
    thumbnailPlaceholder.reset();
}

// Called from the destructor's body, when members and widgets are both still there. Afterwards the
// members go in reverse order of declaration, and then the base class deletes the child widgets.
// Handlers that reach from a widget into a member therefore have to be cut here. The destroyed_
// flag makes a second call do nothing.
void TMain::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    RemoveIdleHandler();
    // The pointers are guarded: a hook that has already gone reads as null, and deleting null does
    // nothing.
    for (const QPointer<QObject>& hook : hooks_)
        delete hook.data();
    hooks_.clear();
    // The background kept for an opacity slider left open belongs to this window only.
    if (floatingSlider_ && floatingSlider_->IsOpen() && floatingSlider_->Served() == btOpacity)
        FreeBackgroundCache();
    floatingSlider_.reset();
    // The widgets' teardown sends events that no filter of this half-gone window may see,
    // and signals (a box that loses the focus finishes its edit) that no handler may take.
    QCoreApplication::instance()->removeEventFilter(this);
    // The search goes through all levels of children, so boxes inside tool bars and pages are
    // silenced too.
    for (QWidget* child : findChildren<QWidget*>())
        child->blockSignals(true);
    if (windowCommands_)
        pCard->removeEventFilter(windowCommands_.get());
    if (document_) {
        // The document lets go of the card before its image store is removed, while both still
        // exist.
        document_->AttachCard(nullptr);
        document_->Store().RemoveImageStore();
    }
}

void TMain::btOKClick() {
    done(QDialog::Accepted);
}

void TMain::btCancelClick() {
    done(QDialog::Rejected);
}

// OK and Cancel both end here. A failed save returns before the base class is called, so the
// dialog keeps running and the user can try again or cancel. With no file name set, or on Cancel,
// nothing is written.
void TMain::done(int result) {
    if (result == QDialog::Accepted && !saveOnOK_.empty()) {
        // Clearing the selection notifies its listener, so commands and property page already
        // stand at nothing selected if the save fails and the window stays open.
        selection().ClearSelection();
        const FileOutcome outcome = SaveLayout(saveOnOK_);
        if (!outcome.ok) {
            MsgBox(outcome.error, {}, ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        savedOnOK_ = true;
    }
    QDialog::done(result);
}

void TMain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears again; the start timer is for the first
    // one, while the rulers are placed each time.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    PlaceRulers();
}

void TMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TMain::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceRulers();
}

// Mostly an observer: it reacts and then passes the event on. The exception is the shortcut
// question to the key trap, which is stopped here.
bool TMain::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        (watched == pCard || watched == pCard->parentWidget() || watched == ScrollBox1->viewport()))
        PlaceRulers();
    // The card takes its own presses; what reaches the area around it is beside the card.
    if (event->type() == QEvent::MouseButtonPress && input_ != nullptr &&
        (watched == pCard->parentWidget() || watched == ScrollBox1->viewport()))
        ScrollBox1MouseDown();
    // A press is recognised by its event's address, key and modifiers. A later press can lie at
    // the same address, so the release forgets the last one; otherwise typing the same key again
    // could be taken for the old press.
    if (event->type() == QEvent::KeyRelease)
        lastKey_ = {};
    // The key trap is no text box: the window's shortcuts (Ctrl+Z, Ctrl+Alt+Z) go before the
    // editing keys of its line edit.
    if (event->type() == QEvent::ShortcutOverride && watched == eTrap)
        return true;
    // A key travels up from the focused widget to its parents; it is taken once.
    if (event->type() == QEvent::KeyPress && input_ != nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const KeySeen seen{event, key->key(), key->modifiers()};
        auto* w = qobject_cast<QWidget*>(watched);
        // isAncestorOf stays within one window, so keys typed in a dialog opened above this one
        // are not taken for the card. The comparison with lastKey_ drops the same press when it
        // comes by again on its way up through the parents.
        if (w != nullptr && (w == this || isAncestorOf(w)) && !(seen == lastKey_)) {
            // Both notes are made before the key is handled, because handling it can move the
            // focus or open a box with its own event loop, and FocusedBox would then answer
            // differently.
            lastKey_ = seen;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            boxEnter_ = enter && FocusedBox() != nullptr ? event : nullptr;
            eTrapKeyDown(key->key(), key->modifiers());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A second call does nothing while a watch exists. The direct call to AppIdle is needed because
// the watch reports changes, and Paste1 must also be right for what the clipboard holds already.
void TMain::InstallIdleHandler() {
    if (clipboardWatch_ != nullptr)
        return;
    // Paste1 follows the clipboard's change notices instead of an idle poll.
    clipboardWatch_ = ui::Ui().WatchClipboard([this] { AppIdle(); });
    AppIdle();
}

void TMain::RemoveIdleHandler() {
    clipboardWatch_.reset();
}

void TMain::AppIdle() {
    Paste1->setEnabled(ClipboardCanPaste(ui::Ui().Clipboard()));
}

// The drag settings are filled in before the tool is handed over, so the input starts with the
// present grid and zoom.
void TMain::ToolButton1Click(QToolButton* button) {
    button->setChecked(true);
    input_->drag().settings.gridStepX = GridStepX;
    input_->drag().settings.gridStepY = GridStepY;
    input_->drag().settings.zoom = document_->Zoom();
    input_->ToolButton1Click(button->property("tag").toInt());
    // The input may end on the pointer instead of the tool asked for; the pointer button is then
    // pressed so that the bar shows the tool in force.
    if (input_->FCurrentTool == kPointerTool)
        ToolButton1->setChecked(true);
}

void TMain::SpeedButton4Click() {
    pmZoom->popup(btZoom->mapToGlobal(QPoint(0, btZoom->height())));
}

// The item's number goes to the document, and resizing the card and moving the markers is left to
// the zoomChanged hook. The loop keeps one check mark among the four items.
void TMain::N1001Click(QAction* item) {
    document_->SetZoom(item->data().toInt());
    for (QAction* a : {N501, N1001, N2001, N4001})
        a->setChecked(a == item);
}

void TMain::MoveDirect1Click() {
    MoveDirect = MoveDirect1->isChecked();
}

bool TMain::OpenLayout(const AnsiString& fileName) {
    OpenProgress progress;
    progress.show = [](const AnsiString& caption, int max) { ShowProgress(caption, max); };
    progress.step = [] { StepProgress(); };
    progress.hide = [] { HideProgress(); };
    const FileOutcome outcome = editor::OpenLayout(*document_, AnsiToUtf8(fileName), progress);
    // On failure the method leaves before touching path, tool or buttons, so the window still
    // describes the layout it had.
    if (!outcome.ok) {
        ShowInfo(outcome.error);
        return false;
    }
    FLayoutPath = FolderOf(fileName, true);
    ToolButton1->setChecked(true);
    // Button and input hold the tool separately, so both are set; a tool chosen for the previous
    // layout would otherwise still act on the next press.
    input_->FCurrentTool = kPointerTool;
    ShowCardArea();
    UpdateLayoutTypeTools();
    if (windowCommands_)
        UpdateEncodingButton();
    // Switched off last, after the steps above: the layout now equals its file.
    Save1->setEnabled(false);
    btSave->setEnabled(false);
    return true;
}

FileOutcome TMain::SaveLayout(const AnsiString& fileName) {
    const FileOutcome outcome = editor::SaveLayout(*document_, AnsiToUtf8(fileName));
    // A failed save leaves the buttons as they were, so the layout still counts as changed.
    if (outcome.ok) {
        Save1->setEnabled(false);
        btSave->setEnabled(false);
    }
    return outcome;
}

// A page template is ready at once; the other kinds first get their defaults and then go through
// the layout-properties command. If the user cancels there, FNewLayoutPending stays true and the
// card area is not brought up by this call. An empty command counts as accepted.
void TMain::NewLayoutForExtension(const AnsiString& extension) {
    // The kind is read from a file name, so a dummy name is put before the extension: "abc"
    // becomes "x.abc". The extension is therefore passed without its dot.
    const LayoutKind kind = LayoutKindOfExtension("x." + AnsiToUtf8(extension));
    FPropertiesAccepted = false;
    if (kind == LayoutKind::PageTemplate) {
        NewPageTemplate(*document_);
        FNewLayoutPending = false;
        FPropertiesAccepted = true;
    } else {
        if (kind == LayoutKind::Interface)
            NewInterfaceLayout(*document_);
        else if (kind == LayoutKind::Card)
            NewCardLayout(*document_);
        else
            SetLayoutKind(*document_, kind);
        // The list defaults go in before the properties command runs, so that it starts from them.
        if (kind == LayoutKind::List)
            layoutProperties_->SetNewListDefaults();
        FNewLayoutPending = true;
        FPropertiesAccepted = layoutPropertiesCommand ? layoutPropertiesCommand() : true;
        if (FPropertiesAccepted)
            FNewLayoutPending = false;
    }
    if (FPropertiesAccepted)
        ShowCardArea();
    UpdateLayoutTypeTools();
}

void TMain::UpdateLayoutTypeTools() {
    const LayoutTypeTools tools = editor::UpdateLayoutTypeTools(*document_);
    SetToolButtonVisible(tools.toCard, toCard);
    SetToolButtonVisible(tools.toDataField, toDataField);
    SetToolButtonVisible(tools.tbBarCodeM, tbBarCodeM);
    SetToolButtonVisible(tools.toPhoto, toPhoto);
}

// Shared by the hooks for a replaced layout and a changed zoom: zoom first, then the card's size,
// then the background, which is drawn for that size.
void TMain::CardChanged() {
    CardZoom = document_->Zoom();
    SetCardPixelSize(document_->CardWidthPixels(), document_->CardHeightPixels());
    if (layoutProperties_)
        layoutProperties_->ShowBackground();
}

void TMain::ShowCardArea() {
    for (QWidget* w : {Panel2, Panel3, static_cast<QWidget*>(ScrollBox1)})
        w->setVisible(true);
    // Must follow the loop above, since the buttons are enabled by asking whether the scroll box
    // is hidden.
    UpdateToolButtons();
    PlaceRulers();
}

bool TMain::CardAreaVisible() const {
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // window has not been shown yet, as when a layout is opened during FormCreate.
    return !ScrollBox1->isHidden();
}

void TMain::SetCardPixelSize(int width, int height) {
    const double zoom = document_->Zoom();
    pCard->setFixedSize(width, height);
    Linjalx1->SetZr(zoom);
    Linjalx2->SetZr(zoom);
    // The active length is in millimetres: pixels divided by 4 and by the zoom. A card 680 pixels
    // wide at zoom 2 gives 680 / 4 / 2 = 85, the same as 340 pixels at zoom 1.
    Linjalx2->SetActiveSz(width / 4.0 / zoom);
    Linjalx1->SetActiveSz(height / 4.0 / zoom);
    PlaceRulers();
}

void TMain::PlaceRulers() {
    // Resize and show events can ask for this, so missing components are tolerated.
    if (pCard == nullptr || ScrollBox1 == nullptr)
        return;
    // The card's top-left in the viewport follows its centring and the scroll position.
    const QPoint origin = pCard->mapTo(ScrollBox1->viewport(), QPoint(0, 0));
    // A ruler's origin counts from its own panel, while the card's place counts from the viewport,
    // so the distance between the two is added. With the viewport 30 pixels to the right of the
    // panel's edge and the card scrolled 50 pixels out to the left, the ruler starts at 30 - 50 =
    // -20.
    const int viewportLeft = ScrollBox1->viewport()->mapTo(this, QPoint(0, 0)).x() -
                             Panel2->mapTo(this, QPoint(0, 0)).x();
    const int viewportTop = ScrollBox1->viewport()->mapTo(this, QPoint(0, 0)).y() -
                            Panel3->mapTo(this, QPoint(0, 0)).y();
    Linjalx2Panel->PlaceRuler(viewportLeft + origin.x());
    Linjalx1Panel->PlaceRuler(viewportTop + origin.y());
}

void TMain::UpdateToolButtons() {
    const bool on = CardAreaVisible();
    for (QToolButton* b : objectTools)
        b->setEnabled(on);
    btZoom->setEnabled(on);
    btLayoutProperties->setEnabled(on);
}

void TMain::pCardDblClick() {
    windowCommands_->pCardDblClick();
}

// Runs at each change of the selection, as the listener added in FormCreate. With nothing selected
// the position boxes and markers are not refilled here.
void TMain::ShHookDragDrop() {
    UpdateSelectionCommands();
    if (!selection_->Empty())
        ShowCurrentPositionMarkers();
}

LayoutObject* TMain::FCurrentObject() const {
    return selection_->CurrentObject();
}

// The alignments need two objects and opacity exactly one, while most commands need at least one.
// Turning is judged by the current object alone, even when several are selected. The group items
// are tested for null because a menu may lack them.
void TMain::UpdateSelectionCommands() {
    const int n = selection_->Count();
    const LayoutObject* c = FCurrentObject();
    const auto isText = [](const LayoutObject& o) {
        return o.ControlAs<TjuRotateLabel>() != nullptr;
    };
    Copy1->setEnabled(n >= 1);
    Delete1->setEnabled(n >= 1);
    const bool canGroup = SelectionIsTextGroup(true);
    const bool canUngroup = SelectionIsTextGroup(false);
    for (QAction* a : {miAlignGroup, Gruppera2})
        if (a != nullptr)
            a->setEnabled(canGroup);
    for (QAction* a : {miAlignUnGroup, Tabortgruppering2})
        if (a != nullptr)
            a->setEnabled(canUngroup);
    btAlign->setEnabled(n > 1);
    const bool rotatable = n >= 1 && c != nullptr &&
                           (isText(*c) || c->ControlAs<ui::ImageControl>() != nullptr ||
                            c->Kind() == ObjectKind::Shape);
    btRotLeft->setEnabled(rotatable);
    btRotRight->setEnabled(rotatable);
    // A disabled box gets the button face as its background, so it reads as part of the bar; the
    // normal colour returns with the next selection.
    const QColor window = palette().color(QPalette::Base);
    const QColor face = palette().color(QPalette::Button);
    for (QLineEdit* box : {eLeft, eTop, eWidth, eHeight}) {
        box->setEnabled(n >= 1);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, n >= 1 ? window : face);
        box->setPalette(p);
    }
    for (QLabel* label : {LLeft, LTop, LWidth, LHeight})
        label->setEnabled(n >= 1);
    for (QWidget* w : std::initializer_list<QWidget*>{shToBack, shToFront, ckNotPrint, btNotPrint})
        w->setEnabled(n >= 1);
    ShowOrderShapeColours();
    const bool opacity = n == 1 && c != nullptr &&
                         (isText(*c) || c->ControlAs<ui::ImageControl>() != nullptr ||
                          c->Kind() == ObjectKind::Shape);
    for (QWidget* w : std::initializer_list<QWidget*>{btOpacity, laOpacity, laOpacityLabel})
        w->setEnabled(opacity);
}

bool TMain::SelectionIsTextGroup(bool needTwo) const {
    const std::vector<LayoutObject*> objects = selection_->SelectedObjects();
    // The size is tested first because all_of answers true for an empty list, which would offer
    // ungrouping with nothing selected.
    if (objects.size() < (needTwo ? 2u : 1u))
        return false;
    return std::all_of(objects.begin(), objects.end(), [needTwo](const LayoutObject* o) {
        return o->Kind() == ObjectKind::Text && o->ControlAs<TjuRotateLabel>() != nullptr &&
               (needTwo || !o->StoredValue("grp").empty());
    });
}

void TMain::pmObjectPopup() {
    const int n = selection_->Count();
    const LayoutObject* c = FCurrentObject();
    miAlign->menuAction()->setEnabled(n > 1);
    const bool oneImage = n == 1 && c != nullptr && c->Kind() == ObjectKind::FixedImage;
    const bool oneText = n == 1 && c != nullptr && c->Kind() == ObjectKind::Text;
    for (QAction* item : {miExportImage, miExportImageSeparator})
        if (item != nullptr)
            item->setVisible(oneImage);
    for (QAction* item : {miLabelText, miLabelTextSeparator})
        if (item != nullptr)
            item->setVisible(oneText);
}

void TMain::ScrollBox1MouseDown() {
    input_->ScrollBox1MouseDown();
}

// Fills the boxes in millimetres but the rulers in card pixels. While a rubber band is marking
// objects it does nothing, so the values do not flicker along.
void TMain::ShowPositionMarkers(const ui::GraphicControl& control) {
    if (input_ && input_->FMarkSelecting)
        return;
    const LayoutObject* o = document_->FindByControl(&control);
    const double zoom = document_->Zoom();
    auto text = [&](const char* key, int pixels) {
        // Kinds that store their geometry as text show that text, which can be finer than the
        // pixels tell: at zoom 1 a pixel is a quarter of a millimetre. For other kinds the value
        // is worked out from the control, 10 pixels at zoom 1 being 2.5 mm.
        return o != nullptr && StoresGeometryInText(o->Kind()) ? o->StoredValue(key)
                                                               : PixelsToMmText(pixels, zoom);
    };
    eTop->setText(AnsiToQString(text("top", control.Top())));
    eLeft->setText(AnsiToQString(text("lft", control.Left())));
    eWidth->setText(AnsiToQString(text("wid", control.Width())));
    eHeight->setText(AnsiToQString(text("hei", control.Height())));
    Linjalx1Panel->ShowPositionMarkers(control.Top(), control.Height());
    Linjalx2Panel->ShowPositionMarkers(control.Left(), control.Width());
}

void TMain::ShowCurrentPositionMarkers() {
    if (const LayoutObject* o = FCurrentObject())
        ShowPositionMarkers(o->Control());
}

void TMain::HidePositionMarkers() {
    Linjalx1Panel->HidePositionMarkers();
    Linjalx2Panel->HidePositionMarkers();
    Linjalx2Panel->HideMouseMarker();
}

void TMain::ShowMouseMarkers(int x, int y) {
    Linjalx2Panel->ShowMouseMarker(x);
    Linjalx1Panel->ShowMouseMarker(y);
}

void TMain::eLeftExit(QLineEdit* box) {
    try {
        // The box's tag tells which measure it is. The input applies the text and answers the text
        // to show, which replaces the typing. On a MeasureError that assignment is skipped, so the
        // typed text stays in the box behind the message.
        const AnsiString shown =
            input_->eLeftExit(box->property("tag").toInt(), QStringToAnsi(box->text()));
        box->setText(AnsiToQString(shown));
    } catch (const MeasureError& e) {
        MsgBoxIcon(e.what(), ui::MB_ICONERROR);
    }
}

bool TMain::eTrapKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // The modifiers are gathered into one value that is compared as a whole below: Ctrl+C matches,
    // Ctrl+Shift+C does not.
    ui::ShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ui::ssShift;
    if (modifiers & Qt::ControlModifier)
        s |= ui::ssCtrl;
    if (modifiers & Qt::AltModifier)
        s |= ui::ssAlt;
    static const char* const propertyBoxes[] = {
        "cbFontName", "cbFontSize", "edExtraSpace", "eFileName", "seShapeLine", "cbCardType",
        "cbBarType",  "reBarData",  "rePhotoData",  "edCombo",   "tbFloating"};
    // The search climbs from the focused widget, because the focus in a combo or spin box can sit
    // in an inner line edit that does not carry the listed name.
    bool inPropertyBox = false;
    for (const QWidget* w = QApplication::focusWidget(); w != nullptr && !inPropertyBox;
         w = w->parentWidget())
        for (const char* name : propertyBoxes)
            inPropertyBox = inPropertyBox || w->objectName() == QLatin1String(name);
    // Del, Ctrl+C and Ctrl+V in a box of the tool bars edit that box's text, not the card.
    const bool editKey =
        key == Qt::Key_Delete || ((key == Qt::Key_C || key == Qt::Key_V) && s == ui::ssCtrl);
    if (editKey && FocusedBox() != nullptr)
        return false;
    // The editing dialog has no main menu: Del, Ctrl+C and Ctrl+V come through here.
    return input_->eTrapKeyDown(key, s, inPropertyBox, false);
}

void TMain::Visalista1Click() {
    ObjectListTools tools;
    // Matched to the tools by position, so the order is fixed and the array must hold at least
    // tools.size() buttons. Icons and hints come from the live tool bar, so the list shows them as
    // translated there.
    const QToolButton* buttons[] = {tbFixedText,  toDataField, tbBarCodeM, btShape,
                                    tbFixedImage, toPhoto,     toCard};
    for (std::size_t i = 0; i < tools.size(); ++i)
        tools[i] = {QStringToAnsi(buttons[i]->toolTip()), buttons[i]->icon()};
    ObjectListCommands commands;
    // The list works through these commands, so deleting in it asks the same question and takes
    // the same path as deleting on the card.
    commands.deleteSelection = [this] { return DeleteSelection(); };
    commands.syncCurrentObject = [this](LayoutObject* o) { SyncCurrentObject(o); };
    commands.updateStatusInfo = [this] { UpdateStatusInfo(); };
    ExecuteObjectList(*document_, *selection_, tools, commands, this);
}

void TMain::ClearCard() {
    // The selection lets go of its objects first; in the other order it would hold pointers to
    // objects that Clear has freed.
    selection_->ClearSelection();
    document_->Clear();
}

} // namespace lm::editor
