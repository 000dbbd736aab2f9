// The components of the editor window, in the form's arrangement: main tool bar, property
// notebook, object tool bar at the left of the card area (rulers above and left of the
// scroll box), and the dialog panel with the status bar at the bottom.
#include "editor/window/Glyphs.h"
#include "editor/window/RulerPanel.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/GraphicContainer.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lm::editor {

namespace {

// The captions hold letters such as Å and ö, which take two bytes each in UTF-8. Reading them as
// Latin-1 would show two wrong characters for one, so captions with such letters must pass through
// here.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A tool button with a glyph and a hint shown as its tooltip.
QToolButton* AddToolButton(QToolBar* bar, const char* name, const char* glyph, const char* hint,
                           const char* themeName = nullptr) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(Glyph(glyph, themeName));
    button->setToolTip(U(hint));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

// A tool button alone on a panel of the bar (the panel sees the mouse enter and leave).
QToolButton* AddPanelButton(QToolBar* bar, QWidget*& panel, const char* panelName, const char* name,
                            const char* glyph, const char* hint) {
    // The panel goes back to the caller through the reference parameter and the button through the
    // return value, so one call fills two members of the window.
    panel = new QWidget(bar);
    panel->setObjectName(QLatin1String(panelName));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setIcon(Glyph(glyph));
    button->setToolTip(U(hint));
    button->setAutoRaise(true);
    row->addWidget(button);
    bar->addWidget(panel);
    return button;
}

// Returns the edit box and hands its label back through the reference. Both start disabled, and
// whoever enables the box must enable its label too, since nothing links the two here.
QLineEdit* AddPositionBox(QToolBar* bar, QLabel*& label, const char* labelName, const char* caption,
                          const char* editName, int tag) {
    label = new QLabel(U(caption), bar);
    label->setObjectName(QLatin1String(labelName));
    label->setContentsMargins(6, 0, 2, 0);
    bar->addWidget(label);
    auto* edit = new QLineEdit(bar);
    edit->setObjectName(QLatin1String(editName));
    edit->setProperty("tag", tag);
    // The width follows the font: room for four digits, a decimal comma and two decimals, plus 12
    // pixels for the frame and inner margins. A fixed pixel count would cut off the text with
    // larger fonts.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 12);
    edit->setEnabled(false);
    label->setEnabled(false);
    bar->addWidget(edit);
    return edit;
}

} // namespace

// Builds the window from top to bottom, and the order matters. The commands come first because the
// main tool bar takes Save1 and pmAlign from them. The card area reads its size from document_, so
// the document must exist before this runs.
void TMain::CreateComponents() {
    setObjectName(QStringLiteral("Main"));
    CreateCommands();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    CreateToolBar1();
    root->addWidget(ToolBar1);

    nbObjVal = new QStackedWidget(this);
    nbObjVal->setObjectName(QStringLiteral("nbObjVal"));
    auto* emptyPage = new QWidget(nbObjVal);
    emptyPage->setObjectName(QStringLiteral("tsEmpty"));
    // Gives the notebook some height while the empty page is its only page, so the strip under the
    // tool bar doesn't collapse.
    emptyPage->setMinimumHeight(30);
    nbObjVal->addWidget(emptyPage);
    nbObjVal->setFrameShape(QFrame::StyledPanel);
    root->addWidget(nbObjVal);

    auto* work = new QHBoxLayout;
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    CreateToolBar2();
    work->addWidget(ToolBar2);
    CreateCardArea();
    auto* cardGrid = new QGridLayout;
    cardGrid->setContentsMargins(0, 0, 0, 0);
    cardGrid->setSpacing(0);
    auto* corner = new QWidget(this);
    // Fills the gap where the two rulers meet. Its size is read from the minimum sizes that
    // CreateCardArea gives the ruler panels, so that call has to come first.
    corner->setFixedSize(Panel3->minimumWidth(), Panel2->minimumHeight());
    corner->setAutoFillBackground(true);
    corner->setBackgroundRole(QPalette::Button);
    cardGrid->addWidget(corner, 0, 0);
    cardGrid->addWidget(Panel2, 0, 1);
    cardGrid->addWidget(Panel3, 1, 0);
    cardGrid->addWidget(ScrollBox1, 1, 1);
    work->addLayout(cardGrid, 1);
    // The stretch of 1 gives the spare height to the work area; the tool bar, the notebook and the
    // dialog panel have none. The card grid gets the spare width beside ToolBar2 in the same way.
    root->addLayout(work, 1);

    CreateDialogPanel();
    root->addWidget(paDialog);

    timStart = new QTimer(this);
    timStart->setObjectName(QStringLiteral("timStart"));
    // Fires once, 200 ms after it is started, whereas timReOpen below repeats every 600 ms until
    // it is stopped. Neither is started here.
    timStart->setSingleShot(true);
    timStart->setInterval(200);
    connect(timStart, &QTimer::timeout, this, [this] { timStartTimer(); });
    timReOpen = new QTimer(this);
    timReOpen->setObjectName(QStringLiteral("timReOpen"));
    timReOpen->setInterval(600);
    connect(timReOpen, &QTimer::timeout, this, [this] { timReOpenTimer(); });
}

// Creates the actions and menus that the tool bars and later setup code build on. The actions are
// children of the window, so the menus that list them don't own them.
void TMain::CreateCommands() {
    auto action = [this](const char* name, const char* caption, const char* glyph,
                         const char* theme) {
        auto* a = new QAction(Glyph(glyph, theme), U(caption), this);
        a->setObjectName(QLatin1String(name));
        // Adding the action to the window itself is what makes its shortcut work. Undo1 and Redo1
        // are put in no menu here, so without this Ctrl+Z would reach nothing.
        addAction(a);
        return a;
    };
    Save1 = action("Save1", "Spara", "save", "document-save");
    Copy1 = action("Copy1", "Kopiera", "copy", "edit-copy");
    Paste1 = action("Paste1", "Klistra in", "paste", "edit-paste");
    Delete1 = action("Delete1", "Ta bort", "delete", "edit-delete");
    Undo1 = action("Undo1", "Ångra", "undo", "edit-undo");
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1 = action("Redo1", "Gör om", "redo", "edit-redo");
    Redo1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    // Save1 is left out and stays enabled. Undo1 and Redo1 are switched later by
    // UpdateUndoRedoMenus, according to what the history can do.
    for (QAction* a : {Copy1, Paste1, Delete1, Undo1, Redo1})
        a->setEnabled(false);
    connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });
    connect(Redo1, &QAction::triggered, this, [this] { Redo1Click(); });
    MoveDirect1 = new QAction(U("Visa innehåll vid dra och släpp"), this);
    MoveDirect1->setObjectName(QStringLiteral("MoveDirect1"));
    MoveDirect1->setCheckable(true);
    connect(MoveDirect1, &QAction::triggered, this, [this] { MoveDirect1Click(); });

    pmZoom = new QMenu(this);
    pmZoom->setObjectName(QStringLiteral("pmZoom"));
    // An action group is exclusive by default, so checking one zoom step unchecks the one before
    // it.
    auto* zoomGroup = new QActionGroup(pmZoom);
    // Takes the member pointer by reference and fills it, so each call both creates the menu item
    // and stores it in the window. The tag is the zoom in percent, kept as the item's data.
    auto zoomItem = [&](QAction*& item, const char* name, const char* caption, int tag) {
        item = pmZoom->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        item->setData(tag);
        zoomGroup->addAction(item);
        // Capturing item by value copies the pointer it refers to at this moment, so the handler
        // receives the action that was clicked. Capturing the parameter by reference would leave
        // it dangling once this helper returns.
        connect(item, &QAction::triggered, this, [this, item] { N1001Click(item); });
    };
    zoomItem(N501, "N501", "50 %", 50);
    zoomItem(N1001, "N1001", "100 %", 100);
    zoomItem(N2001, "N2001", "200 %", 200);
    zoomItem(N4001, "N4001", "400 %", 400);
    // Hidden but still a member of the group, so it can be checked or shown later without further
    // setup.
    N501->setVisible(false);
    // Checking from code emits toggled but not triggered, so N1001Click doesn't run while the
    // window is still being built.
    N1001->setChecked(true);

    pmAlign = new QMenu(this);
    pmAlign->setObjectName(QStringLiteral("pmAlign"));
    pmObject = new QMenu(this);
    pmObject->setObjectName(QStringLiteral("pmObject"));
    miAlign = pmObject->addMenu(U("Justera"));
    miAlign->setObjectName(QStringLiteral("miAlign"));
    // Runs each time the menu is about to open, which lets the handler bring the items up to date
    // with the selection at that moment.
    connect(pmObject, &QMenu::aboutToShow, this, [this] { pmObjectPopup(); });
    pmObject->addSeparator();
    // These are the same action objects the window holds, not copies: disabling Copy1 anywhere
    // greys it in this menu as well.
    pmObject->addAction(Copy1);
    pmObject->addAction(Paste1);
    pmObject->addAction(Delete1);
    pmObject->addSeparator();
    pmObject->addAction(MoveDirect1);
}

void TMain::CreateToolBar1() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setMovable(false);
    btNew = AddToolButton(ToolBar1, "btNew", "new", "Ny", "document-new");
    btOpen = AddToolButton(ToolBar1, "btOpen", "open", "Öppna", "document-open");
    btSave = AddToolButton(ToolBar1, "btSave", "save", "Spara", "document-save");
    // From here on the button takes its icon, text, tooltip and enabled state from Save1, and a
    // click triggers that action. The tooltip has to be set after this call, because the call
    // overwrites it.
    btSave->setDefaultAction(Save1);
    btSave->setToolTip(U("Spara"));
    ToolButton16 = ToolBar1->addSeparator();
    ToolButton16->setObjectName(QStringLiteral("ToolButton16"));
    btUndo = AddToolButton(ToolBar1, "btUndo", "undo", "Ångra", "edit-undo");
    btRedo = AddToolButton(ToolBar1, "btRedo", "redo", "Gör om", "edit-redo");
    ToolBar1->addSeparator();
    btLayoutProperties =
        AddToolButton(ToolBar1, "btLayoutProperties", "layoutproperties", "Layoutegenskaper");
    btMag = AddToolButton(ToolBar1, "btMag", "encoding", "Kodning");
    btObjectList = AddToolButton(ToolBar1, "btObjectList", "objectlist", "Objektlista");
    btZoom = AddToolButton(ToolBar1, "btZoom", "zoom", "Zoom", "zoom-in");
    connect(btZoom, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(btMag, &QToolButton::clicked, this, [this] { btMagClick(); });
    connect(btObjectList, &QToolButton::clicked, this, [this] { spObjectListClick(); });
    connect(btLayoutProperties, &QToolButton::clicked, this, [this] { tLayoutPropertiesClick(); });
    ToolBar1->addSeparator();
    btAlign = AddToolButton(ToolBar1, "btAlign", "align", "Justera");
    btAlign->setProperty("tag", 4001);
    btAlign->setMenu(pmAlign);
    // Splits the button in two: the arrow part opens pmAlign, while the main part remains an
    // ordinary click.
    btAlign->setPopupMode(QToolButton::MenuButtonPopup);
    btRotLeft =
        AddToolButton(ToolBar1, "btRotLeft", "rotateleft", "Rotera vänster", "object-rotate-left");
    // The tag is the angle handed to spRot90LeftClick. Left gives 90 and right gives -90, so one
    // handler serves both buttons and the sign decides the direction.
    btRotLeft->setProperty("tag", 90);
    btRotRight =
        AddToolButton(ToolBar1, "btRotRight", "rotateright", "Rotera höger", "object-rotate-right");
    btRotRight->setProperty("tag", -90);
    for (QToolButton* b : {btRotLeft, btRotRight})
        connect(b, &QToolButton::clicked, this,
                [this, b] { spRot90LeftClick(b->property("tag").toInt()); });
    // The button sits on its own panel, pToBack, and carries tag 1; its counterpart for moving to
    // the front carries 2.
    shToBack = AddPanelButton(ToolBar1, pToBack, "pToBack", "shToBack", "toback", "Flytta bak");
    shToBack->setProperty("tag", 1);
    shToFront =
        AddPanelButton(ToolBar1, pToFront, "pToFront", "shToFront", "tofront", "Flytta fram");
    shToFront->setProperty("tag", 2);
    ToolBar1->addSeparator();
    ckNotPrint = new ui::GreyableCheckBox(ToolBar1);
    ckNotPrint->setObjectName(QStringLiteral("ckNotPrint"));
    ckNotPrint->setToolTip(U("Skriv inte ut"));
    ToolBar1->addWidget(ckNotPrint);
    btNotPrint = AddToolButton(ToolBar1, "btNotPrint", "notprint", "Skriv inte ut");
    spOpacity = new QWidget(ToolBar1);
    spOpacity->setObjectName(QStringLiteral("spOpacity"));
    btOpacity = AddToolButton(ToolBar1, "btOpacity", "shape", "Opacitet");
    // The tag is the opacity in percent and the value ApplyOpacity reads. It starts at 100,
    // matching the "100 %" in the label below; the two must be changed together.
    btOpacity->setProperty("tag", 100);
    laOpacityLabel = new QLabel(U("Opacitet:"), ToolBar1);
    laOpacityLabel->setObjectName(QStringLiteral("laOpacityLabel"));
    laOpacity = new QLabel(QStringLiteral("100 %"), ToolBar1);
    laOpacity->setObjectName(QStringLiteral("laOpacity"));
    ToolBar1->addWidget(laOpacityLabel);
    ToolBar1->addWidget(laOpacity);
    ToolBar1->addSeparator();
    // The tags number the boxes 1 to 4 in the order left, top, width, height, so shared code can
    // tell from the tag which value a box holds.
    eLeft = AddPositionBox(ToolBar1, LLeft, "LLeft", "X:", "eLeft", 1);
    eTop = AddPositionBox(ToolBar1, LTop, "LTop", "Y:", "eTop", 2);
    eWidth = AddPositionBox(ToolBar1, LWidth, "LWidth", "B:", "eWidth", 3);
    eHeight = AddPositionBox(ToolBar1, LHeight, "LHeight", "H:", "eHeight", 4);
    // Commands whose concerns are not wired yet stay disabled.
    connect(btUndo, &QToolButton::clicked, this, [this] { Undo1Click(); });
    // Unlike btSave, the undo and redo buttons have no default action; they call the handlers
    // directly. Their enabled state therefore doesn't follow the actions, and UpdateUndoRedoMenus
    // has to set both.
    connect(btRedo, &QToolButton::clicked, this, [this] { Redo1Click(); });
    for (QToolButton* b : {btAlign, shToBack, shToFront, btNotPrint, btOpacity})
        b->setEnabled(false);
    ckNotPrint->setEnabled(false);

    // The key sink that takes the focus after clicks on the card.
    eTrap = new QLineEdit(this);
    eTrap->setObjectName(QStringLiteral("eTrap"));
    // Shrunk to nothing instead of hidden, because a hidden widget can't take the keyboard focus.
    // The floating slider also hands the focus to this box when it closes.
    eTrap->setFixedSize(0, 0);
    eTrap->setFrame(false);
}

// Builds the vertical bar of drawing tools. All of them go through the tool helper, which makes
// them mutually exclusive, routes their clicks to ToolButton1Click and records them in objectTools
// in the order they are created.
void TMain::CreateToolBar2() {
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setOrientation(Qt::Vertical);
    ToolBar2->setIconSize(QSize(24, 24));
    ToolBar2->setMovable(false);
    auto tool = [this](const char* name, const char* glyph, const char* hint, int kind) {
        QToolButton* b = AddToolButton(ToolBar2, name, glyph, hint);
        b->setCheckable(true);
        // Works between buttons with the same parent, here ToolBar2. A button placed on a panel of
        // its own, as AddPanelButton does, would drop out of the exclusive set.
        b->setAutoExclusive(true);
        // The tag alone doesn't identify a tool: tbFixedText and tbCombo both carry 107. That is
        // why the click handler is given the button itself and not just the number.
        b->setProperty("tag", kind);
        connect(b, &QToolButton::clicked, this, [this, b] { ToolButton1Click(b); });
        objectTools.push_back(b);
        return b;
    };
    ToolButton1 = tool("ToolButton1", "pointer", "Markera", kPointerTool);
    // Starts with the pointer pressed. Setting the state from code emits no clicked signal, so
    // ToolButton1Click isn't called here.
    ToolButton1->setChecked(true);
    tbFixedText = tool("tbFixedText", "text", "Fast text", 107);
    tbDataText = tool("tbDataText", "datatext", "Data text", 102);
    tbCombo = tool("tbCombo", "combo", "Kombinerad text", 107);
    toDataField = tool("toDataField", "datafield", "Data fält", 131);
    tbBarCodeM = tool("tbBarCodeM", "barcode", "Streckkod", 113);
    btShape = tool("btShape", "shape", "Figur", 106);
    tbFixedImage = tool("tbFixedImage", "fixedimage", "Fast bild", 104);
    toPhoto = tool("toPhoto", "photo", "Dynamisk bild", 105);
    toCard = tool("toCard", "card", "Kortobjekt", 121);
    toListObject = tool("toListObject", "listobject", "Listobjekt", 141);
    // Hidden in the form; the layout kind shows some of them.
    for (QToolButton* b : {toCard, toListObject, tbDataText, toDataField, tbCombo, toPhoto})
        SetToolButtonVisible(false, b);
}

// Creates the rulers, the scroll box and the card, but leaves the placing of the panels to
// CreateComponents. The document must already be there, since the card takes its first size from
// it.
void TMain::CreateCardArea() {
    // Both members point to the same widget. Panel2 is the name used for layout and visibility,
    // and Linjalx2Panel gives access to the ruler and its markers. Panel3 and Linjalx1Panel are
    // paired likewise.
    Panel2 = Linjalx2Panel = new RulerPanel(lsTop, 22, this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3 = Linjalx1Panel = new RulerPanel(lsLeft, 22, this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel2->setMinimumHeight(22);
    Panel3->setMinimumWidth(22);
    // These pointers lead into objects the ruler panels hand out by reference. They are shortcuts,
    // not owners, so they must not be deleted or used after the panels are gone.
    Linjalx2 = &Linjalx2Panel->Ruler();
    Linjalx1 = &Linjalx1Panel->Ruler();
    // Markers 0, 1 and 2 stand for the near edge, the middle and the far edge. The top ruler shows
    // them for left and width, the left ruler for top and height.
    ImPosLeftTop = &Linjalx2Panel->PositionMarker(0);
    ImPosMidTop = &Linjalx2Panel->PositionMarker(1);
    ImPosWidthTop = &Linjalx2Panel->PositionMarker(2);
    ImPosMouseTop = &Linjalx2Panel->MouseMarker();
    ImPosTopLeft = &Linjalx1Panel->PositionMarker(0);
    ImPosMidLeft = &Linjalx1Panel->PositionMarker(1);
    ImPosHeightLeft = &Linjalx1Panel->PositionMarker(2);
    ImPosMouseLeft = &Linjalx1Panel->MouseMarker();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Lets the host widget grow to fill the viewport. Together with the centred grid cell below,
    // this keeps a card smaller than the window in the middle rather than in the top left corner.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Created without a parent on purpose: setWidget below hands it to the scroll area, which then
    // owns it and the card inside it.
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("CardHost"));
    host->setBackgroundRole(QPalette::Dark);
    auto* centre = new QGridLayout(host);
    centre->setContentsMargins(24, 24, 24, 24);
    pCard = new ui::GraphicContainer(host);
    pCard->setObjectName(QStringLiteral("pCard"));
    pCard->SetColor(0xFFFFFF);
    centre->addWidget(pCard, 0, 0, Qt::AlignCenter);
    ScrollBox1->setWidget(host);
    // Needs pCard, so it can't move above the card's creation.
    SetCardPixelSize(document_->CardWidthPixels(), document_->CardHeightPixels());
    for (QScrollBar* bar : {ScrollBox1->horizontalScrollBar(), ScrollBox1->verticalScrollBar()}) {
        // Scrolling changes the value, while resizing the window or the card can change only the
        // range. Both move the card relative to the rulers, so both must place them again.
        connect(bar, &QScrollBar::valueChanged, this, [this] { PlaceRulers(); });
        connect(bar, &QScrollBar::rangeChanged, this, [this] { PlaceRulers(); });
    }
    // The card area stays hidden until a layout is on the card.
    for (QWidget* w : {Panel2, Panel3, static_cast<QWidget*>(ScrollBox1)})
        w->setVisible(false);
}

// Builds the bottom strip: the status bar takes the spare width and the two buttons stand to its
// right.
void TMain::CreateDialogPanel() {
    paDialog = new QWidget(this);
    paDialog->setObjectName(QStringLiteral("paDialog"));
    auto* row = new QHBoxLayout(paDialog);
    row->setContentsMargins(4, 4, 8, 4);
    Panel18 = new QWidget(paDialog);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    auto* statusRow = new QHBoxLayout(Panel18);
    statusRow->setContentsMargins(0, 0, 0, 0);
    StatusBar1 = new QStatusBar(Panel18);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The buttons lie to the right of the status bar, so a size grip here wouldn't sit in the
    // window's corner.
    StatusBar1->setSizeGripEnabled(false);
    laStatus = new QLabel(StatusBar1);
    laStatus->setObjectName(QStringLiteral("laStatus"));
    StatusBar1->addWidget(laStatus, 1);
    statusRow->addWidget(StatusBar1);
    row->addWidget(Panel18, 1);
    btOK = new QPushButton(QStringLiteral("OK"), paDialog);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btOK->setMinimumWidth(75);
    btCancel = new QPushButton(U("Avbryt"), paDialog);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setMinimumWidth(75);
    row->addWidget(btOK);
    row->addWidget(btCancel);
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    // Hiding the panel hides the status bar and both buttons with it, so status text stays unseen
    // until the panel is shown.
    paDialog->setVisible(false);
}

} // namespace lm::editor
