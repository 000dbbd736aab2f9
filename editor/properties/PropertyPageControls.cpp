/*
 * Builds the tool bars of the property notebook and stores a pointer to each control in
 * PropertyPageControls, so that other code can fill the controls by name. CreatePropertyPages runs
 * one builder per page, and each builder appends its page to the notebook and then adds controls
 * from left to right through small helpers. The order of these calls fixes the page indexes, which
 * have to match PropertyPage. Widgets and button groups belong to their Qt parents and go away
 * with the notebook. Numbers that belong to a button, such as an angle or a step, travel as
 * dynamic properties on the button itself. No signals are connected here.
 */
#include "editor/properties/PropertyPageControls.h"

#include "editor/properties/ImageIndexGlyphs.h"
#include "editor/properties/ItemTextEdit.h"
#include "editor/window/Glyphs.h"
#include "platform/text/Cp1252.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lm::editor {

namespace {

// Captions contain Swedish letters as UTF-8 literals, so they must be decoded as UTF-8; read as
// Latin-1, "Färg" would come out as "FÃ¤rg".
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Returns the widget with its own type, so a creation can be wrapped and assigned in one
// expression. The name is read as Latin-1, which suits the plain ASCII names used here but not the
// captions.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A page of the notebook holding one flat tool bar.
QToolBar* AddPage(QStackedWidget* book, const char* pageName, const char* barName) {
    // The new page gets the next free index of the book, so the order of the AddPage calls
    // matters. Without a bar name the page stays blank and the result is null, which the caller
    // must not use as a bar.
    auto* page = Named(new QWidget(book), pageName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolBar* bar = nullptr;
    if (barName != nullptr) {
        bar = Named(new QToolBar(page), barName);
        bar->setMovable(false);
        bar->setIconSize(QSize(16, 16));
        layout->addWidget(bar);
    }
    // The stretch takes up the spare height, so the bar stays at the top of the page with its
    // natural height.
    layout->addStretch(1);
    book->addWidget(page);
    return bar;
}

// Text margins of 4 pixels before and 2 after set the caption apart from the control on its left
// and keep it close to the one it describes.
QLabel* AddLabel(QToolBar* bar, const char* name, const char* caption) {
    auto* label = Named(new QLabel(U(caption), bar), name);
    label->setContentsMargins(4, 0, 2, 0);
    bar->addWidget(label);
    return label;
}

// Button is a template parameter so that AddCheck can get its own class through the same steps.
// Without a glyph no icon is set, and the caller supplies a text, an arrow or an image index
// instead.
template <class Button = QToolButton>
Button* AddButton(QToolBar* bar, const char* name, const char* hint, bool checkable = false,
                  const char* glyph = nullptr) {
    auto* button = Named(new Button(bar), name);
    button->setToolTip(U(hint));
    if (glyph != nullptr)
        button->setIcon(Glyph(glyph));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    bar->addWidget(button);
    return button;
}

// Gives a checkable button of the class that can also show the indeterminate mark, needed where
// the selected objects may differ in a value.
ui::IndeterminateToolButton* AddCheck(QToolBar* bar, const char* name, const char* hint,
                                      const char* glyph = nullptr) {
    return AddButton<ui::IndeterminateToolButton>(bar, name, hint, true, glyph);
}

// The list is filled before the size policy is set. An editable box keeps the width of
// minimumChars however long its items are, so a long font name cannot stretch the tool bar.
QComboBox* AddCombo(QToolBar* bar, const char* name, bool editable, const QStringList& items,
                    int minimumChars) {
    auto* box = Named(new QComboBox(bar), name);
    box->setEditable(editable);
    box->addItems(items);
    box->setMinimumContentsLength(minimumChars);
    // A drop-down list is as wide as its longest item.
    box->setSizeAdjustPolicy(editable ? QComboBox::AdjustToMinimumContentsLengthWithIcon
                                      : QComboBox::AdjustToContents);
    bar->addWidget(box);
    return box;
}

template <class Box = QCheckBox>
Box* AddCheckBox(QToolBar* bar, const char* name, const char* caption) {
    auto* box = Named(new Box(U(caption), bar), name);
    bar->addWidget(box);
    return box;
}

// The width is measured in zeros of the edit's current font plus 12 pixels for frame and margins.
// If a zero is 7 pixels wide, chars = 4 gives a minimum of 40 and a maximum of 120. It is computed
// once and does not follow a later font change.
QLineEdit* AddEdit(QToolBar* bar, const char* name, const char* text, int chars) {
    auto* edit = Named(new QLineEdit(U(text), bar), name);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) +
                          12);
    edit->setMaximumWidth(edit->minimumWidth() * 3);
    bar->addWidget(edit);
    return edit;
}

// Grouped check buttons: one of them down at a time.
void Group(QWidget* owner, std::initializer_list<QToolButton*> buttons) {
    // The group is owned by the given widget and needs no pointer elsewhere. While it is
    // exclusive, Qt ignores setChecked(false) on the button that is down, so code that wants none
    // of them down has to lift the exclusivity first.
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QToolButton* b : buttons)
        group->addButton(b);
}

// Converts the ANSI items to Unicode for the combo boxes, keeping their order and thus their
// indexes.
QStringList ToQ(const AnsiStringList& items) {
    QStringList list;
    for (const AnsiString& item : items)
        list.push_back(AnsiToQString(item));
    return list;
}

// Page 1. The two font boxes are editable, so they can show a size or a family that is not in
// their lists.
void CreateTextPage(QStackedWidget* book, PropertyPageControls& c) {
    QToolBar* bar = c.tbLabel = AddPage(book, "Text", "tbLabel");
    c.cbFontSize = AddCombo(bar, "cbFontSize", true, ToQ(FontSizeItems()), 3);
    c.cbFontSize->setEditText(QStringLiteral("12"));
    QStringList families = QFontDatabase::families();
    // Sorting without regard to case keeps families that start with a small letter among the
    // others instead of after Z.
    families.sort(Qt::CaseInsensitive);
    c.cbFontName = AddCombo(bar, "cbFontName", true, families, 16);
    c.cbFontName->setEditText(QStringLiteral("Times New Roman"));
    c.toBold = AddCheck(bar, "toBold", "Fet");
    // With no icon set, the tool button shows this letter instead.
    c.toBold->setText(QStringLiteral("F"));
    c.toItalic = AddCheck(bar, "toItalic", "Kursiv");
    c.toItalic->setText(QStringLiteral("K"));
    c.btFontColor = AddButton(bar, "btFontColor", "Färg", false, "fontcolor");
    c.btFontColor->setPopupMode(QToolButton::MenuButtonPopup);
    bar->addSeparator();
    c.toJustifyLeft = AddCheck(bar, "toJustifyLeft", "Vänsterjustera", "justifyleft");
    c.toJustifyCenter = AddCheck(bar, "toJustifyCenter", "Centrera", "justifycenter");
    c.toJustifyRight = AddCheck(bar, "toJustifyRight", "Högerjustera", "justifyright");
    // The tags 1, 2 and 3 let one handler tell left, centre and right apart by reading ButtonTag.
    SetButtonTag(c.toJustifyLeft, 1);
    SetButtonTag(c.toJustifyCenter, 2);
    SetButtonTag(c.toJustifyRight, 3);
    Group(bar, {c.toJustifyLeft, c.toJustifyCenter, c.toJustifyRight});
    c.btWordWrap = AddButton(bar, "btWordWrap", "Text", false, "edittext");
    bar->addSeparator();
    c.laSpacing = AddLabel(bar, "laSpacing", "Tillriktning:");
    c.edExtraSpace = AddEdit(bar, "edExtraSpace", "0", 4);
    c.btTillRiktUp = AddButton(bar, "btTillRiktUp", "");
    c.btTillRiktUp->setArrowType(Qt::UpArrow);
    // The tag is the direction of the step, 1 for up and -1 for down, so both buttons can share
    // one handler that uses it as a factor or sign.
    SetButtonTag(c.btTillRiktUp, 1);
    c.btTillRiktDown = AddButton(bar, "btTillRiktDown", "");
    c.btTillRiktDown->setArrowType(Qt::DownArrow);
    SetButtonTag(c.btTillRiktDown, -1);
}

// Page 3. The six shape buttons form one exclusive group, while line width and the two colours are
// set independently of it.
void CreateShapePage(QStackedWidget* book, PropertyPageControls& c) {
    QToolBar* bar = c.tbShape = AddPage(book, "Shape", "tbShape");
    c.Label4 = AddLabel(bar, "Label4", "Typ: ");
    c.tShapeRect = AddCheck(bar, "tShapeRect", "Rektangel", "shaperect");
    c.tShapeEllips = AddCheck(bar, "tShapeEllips", "Ellips", "shapeellipse");
    c.tShapeHorz = AddCheck(bar, "tShapeHorz", "Liggande linje", "linehorizontal");
    c.tShapeVert = AddCheck(bar, "tShapeVert", "Stående linje", "linevertical");
    c.tShapeDiag1 = AddCheck(bar, "tShapeDiag1", "Diagonal linje", "linefalling");
    c.tShapeDiag2 = AddCheck(bar, "tShapeDiag2", "Diagonal linje", "linerising");
    Group(bar,
          {c.tShapeRect, c.tShapeEllips, c.tShapeHorz, c.tShapeVert, c.tShapeDiag1, c.tShapeDiag2});
    bar->addSeparator();
    c.Label1 = AddLabel(bar, "Label1", "Linje: ");
    c.seShapeLine = AddEdit(bar, "seShapeLine", "0,25", 5);
    c.udShapeLine = Named(new QSpinBox(bar), "udShapeLine");
    c.udShapeLine->setMinimum(0);
    c.udShapeLine->setWrapping(false);
    c.udShapeLine->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // At 18 pixels there is room for little more than the arrows; the readable value stands in the
    // edit to the left.
    c.udShapeLine->setFixedWidth(18);
    bar->addWidget(c.udShapeLine);
    c.cbShapePenColor = Named(new ColorCombo(bar), "cbShapePenColor");
    // Pen and brush boxes are set up with the same kind, so they offer the same choices.
    SetupColorCombo(*c.cbShapePenColor, ColorComboKind::Shape);
    bar->addWidget(c.cbShapePenColor);
    c.Label3 = AddLabel(bar, "Label3", "Fyllning: ");
    c.cbShapeBrushColor = Named(new ColorCombo(bar), "cbShapeBrushColor");
    SetupColorCombo(*c.cbShapeBrushColor, ColorComboKind::Shape);
    bar->addWidget(c.cbShapeBrushColor);
}

// Page 4. Side and rotation are two separate exclusive groups; putting all six buttons in one
// group would make choosing a side release the angle.
void CreateCardPage(QStackedWidget* book, PropertyPageControls& c) {
    QToolBar* bar = c.tbCard = AddPage(book, "Card", "tbCard");
    c.laCardTypeLabel = AddLabel(bar, "laCardTypeLabel", "Storlek:");
    // The sizes the filling recognises, then any other size.
    c.cbCardType = AddCombo(bar, "cbCardType", false,
                            {U("100 x 82 mm"), U("164 x 50 mm"), U("54 x 85,6 mm"),
                             U("85,6 x 54 mm"), U("Annan storlek")},
                            12);
    bar->addSeparator();
    c.btCardFram = AddCheck(bar, "btCardFram", "Framsida", "cardfront");
    c.btCardBak = AddCheck(bar, "btCardBak", "Baksida", "cardback");
    Group(bar, {c.btCardFram, c.btCardBak});
    bar->addSeparator();
    c.btCardUp = AddButton(bar, "btCardUp", "", true);
    c.btCardRight = AddButton(bar, "btCardRight", "", true);
    c.btCardDown = AddButton(bar, "btCardDown", "", true);
    c.btCardLeft = AddButton(bar, "btCardLeft", "", true);
    const std::pair<QToolButton*, int> angles[] = {
        {c.btCardUp, 0}, {c.btCardRight, 90}, {c.btCardDown, 180}, {c.btCardLeft, 270}};
    // Each tag is the angle in degrees and also serves as the button's text, so btCardRight
    // carries 90 and shows "90".
    for (const auto& [button, tag] : angles) {
        SetButtonTag(button, tag);
        button->setText(QString::number(tag));
    }
    Group(bar, {c.btCardUp, c.btCardRight, c.btCardDown, c.btCardLeft});
}

// Page 5. The controls for Datamatrix sit together in one panel, so that they can be shown or
// hidden as a unit.
void CreateBarcodePage(QStackedWidget* book, PropertyPageControls& c) {
    QToolBar* bar = c.tbBar = AddPage(book, "Barcode", "tbBar");
    c.laBarTypeLabel = AddLabel(bar, "laBarTypeLabel", "Typ:");
    c.cbBarType = AddCombo(bar, "cbBarType", false,
                           {U("Code39"), U("Interleaved2of5"), U("EAN128"), U("Code128")}, 14);
    c.btBarcodeText = AddButton(bar, "btBarcodeText", "", false, "edittext");
    bar->addSeparator();
    c.ckBarCheck = AddCheckBox<ui::GreyableCheckBox>(bar, "ckBarCheck", "Checksiffra");
    c.cbBarCheckType =
        AddCombo(bar, "cbBarCheckType", false,
                 {U("Standard Mod 10 Weight 2,1,2..."), U("Mod 10 Weight 3,1,3...")}, 24);
    c.paBarCodeDatamatrix = Named(new QWidget(bar), "paBarCodeDatamatrix");
    auto* row = new QHBoxLayout(c.paBarCodeDatamatrix);
    row->setContentsMargins(0, 0, 0, 0);
    c.Label6 = Named(new QLabel(U("Typ:"), c.paBarCodeDatamatrix), "Label6");
    c.cbBarCodeDatamatrixType =
        Named(new QComboBox(c.paBarCodeDatamatrix), "cbBarCodeDatamatrixType");
    c.cbBarCodeDatamatrixType->addItems({U("Auto"), U("Numerisk"), U("ASCII 128"), U("Binärt")});
    // Index 3 is "Binärt"; the start value depends on the order of the items above.
    c.cbBarCodeDatamatrixType->setCurrentIndex(3);
    c.Label8 = Named(new QLabel(U("Storlek:"), c.paBarCodeDatamatrix), "Label8");
    c.cbBarCodeDatamatrixSize =
        Named(new QComboBox(c.paBarCodeDatamatrix), "cbBarCodeDatamatrixSize");
    // The index identifies the size: 0 is "Auto", 1 to 24 are the squares from "10 x 10" to "144 x
    // 144", and 25 to 30 are the rectangles from "18 x 8" to "48 x 16". Inserting a size in the
    // middle shifts all that follow.
    QStringList sizes{U("Auto")};
    for (int n : {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                  44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144})
        sizes.push_back(QStringLiteral("%1 x %1").arg(n));
    for (const char* s : {"18 x 8", "32 x 8", "26 x 12", "36 x 12", "36 x 16", "48 x 16"})
        sizes.push_back(U(s));
    c.cbBarCodeDatamatrixSize->addItems(sizes);
    for (QWidget* w : std::initializer_list<QWidget*>{c.Label6, c.cbBarCodeDatamatrixType, c.Label8,
                                                      c.cbBarCodeDatamatrixSize})
        row->addWidget(w);
    // A tool bar governs the visibility of its widgets through their actions, so the action is
    // kept and hidden here. Calling setVisible on the panel itself would not work reliably.
    c.paBarCodeDatamatrixItem = bar->addWidget(c.paBarCodeDatamatrix);
    c.paBarCodeDatamatrixItem->setVisible(false);
}

// Page 7. The font and data field boxes start without items; being editable, they can still show a
// text that no item matches.
void CreateDataFieldPage(QStackedWidget* book, PropertyPageControls& c) {
    QToolBar* bar = c.tbIF = AddPage(book, "IF", "tbIF");
    c.cbIFFontSize = AddCombo(bar, "cbIFFontSize", true, ToQ(FontSizeItems()), 3);
    c.cbIFFontSize->setEditText(QStringLiteral("12"));
    c.cbIFFontName = AddCombo(bar, "cbIFFontName", true, {}, 16);
    c.cbIFFontName->setEditText(QStringLiteral("Times New Roman"));
    c.btIFBold = AddCheck(bar, "btIFBold", "");
    c.btIFBold->setText(QStringLiteral("F"));
    c.btIFItalic = AddCheck(bar, "btIFItalic", "");
    c.btIFItalic->setText(QStringLiteral("K"));
    c.btIFFontColor = AddButton(bar, "btIFFontColor", "", false, "fontcolor");
    c.btIFFillColor = AddButton(bar, "btIFFillColor", "", false, "fillcolor");
    bar->addSeparator();
    c.Label2 = AddLabel(bar, "Label2", "Datafält:");
    c.cbIFDatafield = AddCombo(bar, "cbIFDatafield", true, {}, 16);
    c.ckIFLabel = AddCheckBox(bar, "ckIFLabel", "Ledtext");
    c.ckIFFreeHeight = AddCheckBox(bar, "ckIFFreeHeight", "Fri höjd");
    c.laIFFixedText = AddLabel(bar, "laIFFixedText", "Fast text:");
    c.edIFFixedText = AddEdit(bar, "edIFFixedText", "", 12);
}

// Page 8. One bar serves both fixed and dynamic pictures: the nested notebook nbImage swaps the
// part that differs, and the controls after it are common to both.
void CreateImagePage(QStackedWidget* book, PropertyPageControls& c) {
    QToolBar* bar = c.tbImage = AddPage(book, "Image", "tbImage");
    c.nbImage = Named(new QStackedWidget(bar), "nbImage");
    // Sub-page "Logo": the file name.
    auto* logo = Named(new QWidget(c.nbImage), "Logo");
    auto* logoRow = new QHBoxLayout(logo);
    logoRow->setContentsMargins(0, 0, 0, 0);
    c.ToolBar3 = Named(new QToolBar(logo), "ToolBar3");
    c.ToolBar3->setIconSize(QSize(16, 16));
    logoRow->addWidget(c.ToolBar3);
    c.laFileNameLabel = AddLabel(c.ToolBar3, "laFileNameLabel", "Filnamn: ");
    c.eFileName = AddEdit(c.ToolBar3, "eFileName", "", 20);
    // The file name is for display only; the button beside it is the way to choose another file.
    c.eFileName->setEnabled(false);
    c.btnOpenFile = AddButton(c.ToolBar3, "btnOpenFile", "Välj bildfil");
    SetButtonImageIndex(c.btnOpenFile, 44);
    // Becomes index 0 of nbImage and, as the first page added, the one shown at the start. "Photo"
    // follows as index 1.
    c.nbImage->addWidget(logo);
    // Sub-page "Photo": kind and data of a dynamic picture.
    auto* photo = Named(new QWidget(c.nbImage), "Photo");
    auto* photoRow = new QHBoxLayout(photo);
    photoRow->setContentsMargins(0, 0, 0, 0);
    c.ToolBar4 = Named(new QToolBar(photo), "ToolBar4");
    c.ToolBar4->setIconSize(QSize(16, 16));
    photoRow->addWidget(c.ToolBar4);
    c.laPhotoType = AddLabel(c.ToolBar4, "laPhotoType", "Typ: ");
    c.btDbImageType = AddButton(c.ToolBar4, "btDbImageType", "");
    c.btDbImageType->setPopupMode(QToolButton::MenuButtonPopup);
    c.laPhotoData = AddLabel(c.ToolBar4, "laPhotoData", "Data: ");
    c.paPhotoData = Named(new QWidget(c.ToolBar4), "paPhotoData");
    auto* dataLayout = new QHBoxLayout(c.paPhotoData);
    dataLayout->setContentsMargins(2, 2, 2, 2);
    c.rePhotoData = Named(new ItemTextEdit(c.paPhotoData), "rePhotoData");
    // No wrapping, no scroll bars and a height of one text line plus 10 pixels make this
    // multi-line editor look like a single-line field.
    c.rePhotoData->setLineWrapMode(QTextEdit::NoWrap);
    c.rePhotoData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.rePhotoData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.rePhotoData->setFixedHeight(c.rePhotoData->fontMetrics().height() + 10);
    c.rePhotoData->setMinimumWidth(160);
    dataLayout->addWidget(c.rePhotoData);
    // Shares the panel with rePhotoData but starts hidden and disabled, so at first only the text
    // editor takes up room.
    c.edPhotoData = Named(new QLineEdit(c.paPhotoData), "edPhotoData");
    c.edPhotoData->setEnabled(false);
    c.edPhotoData->setVisible(false);
    c.ToolBar4->addWidget(c.paPhotoData);
    c.btPhotoData = AddButton(c.ToolBar4, "btPhotoData", "");
    SetButtonImageIndex(c.btPhotoData, 42);
    c.nbImage->addWidget(photo);
    bar->addWidget(c.nbImage);

    c.btPhotoAdjust = AddButton(bar, "btPhotoAdjust", "");
    c.btPhotoAdjust->setPopupMode(QToolButton::MenuButtonPopup);
    SetButtonImageIndex(c.btPhotoAdjust, 24);
    c.btRatio = AddButton(bar, "btRatio", "Behåll propartion", true, "keepratio");
    bar->addSeparator();
    c.laTransparent = AddLabel(bar, "laTransparent", "Genomskinlig färg: ");
    c.cbTransparentColor = Named(new ColorCombo(bar), "cbTransparentColor");
    SetupColorCombo(*c.cbTransparentColor, ColorComboKind::Transparent);
    bar->addWidget(c.cbTransparentColor);
    // The caption includes the value, so showing another tolerance means replacing the whole text.
    c.laTolerance = AddLabel(bar, "laTolerance", "Tolerans: 0");
    c.btTolerance = AddButton(bar, "btTolerance", "");
    SetButtonImageIndex(c.btTolerance, 36);
    c.btTransparentMagic = AddButton(bar, "btTransparentMagic", "Hitta kant", true, "findedge");
    c.edTransparentFeather = AddEdit(bar, "edTransparentFeather", "0", 3);
    c.edTransparentFeather->setToolTip(U("Kantutökning"));
    c.edTransparentFeather->setEnabled(false);
    c.udTransparentFeather = Named(new QSpinBox(bar), "udTransparentFeather");
    // Limits the steps to 0 to 255. The spin box and its edit both start disabled, matching
    // btTransparentMagic, which starts up.
    c.udTransparentFeather->setRange(0, 255);
    c.udTransparentFeather->setWrapping(false);
    c.udTransparentFeather->setFixedWidth(18);
    c.udTransparentFeather->setEnabled(false);
    bar->addWidget(c.udTransparentFeather);
    bar->addSeparator();
    c.btImageFX = AddButton(bar, "btImageFX", "");
    c.btImageFX->setPopupMode(QToolButton::MenuButtonPopup);
    SetButtonImageIndex(c.btImageFX, 45);
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The Text and IF pages both take their sizes from here and therefore agree.
const AnsiStringList& FontSizeItems() {
    static const AnsiStringList items{"8",  "9",  "10", "11", "12", "14", "16", "18",
                                      "20", "22", "24", "26", "28", "36", "48", "72"};
    return items;
}

int ButtonTag(const QWidget* button) {
    // A button that was never tagged gives 0, because an unset property converts to 0. The tag 0
    // of btCardUp therefore cannot be told from a missing tag. The pointer must not be null.
    return button->property("tag").toInt();
}

void SetButtonTag(QWidget* button, int tag) {
    button->setProperty("tag", tag);
}

int ButtonImageIndex(const QWidget* button) {
    // Reads back the number, since an icon cannot be asked which index it came from. It is 0 if
    // none was set.
    return button->property("imageIndex").toInt();
}

void SetButtonImageIndex(QWidget* button, int index) {
    // Keeps number and icon in step, so an image should be changed through this function and not
    // by setIcon alone. On a widget that is not a button the cast gives null and only the number
    // is stored.
    button->setProperty("imageIndex", index);
    if (auto* shown = qobject_cast<QAbstractButton*>(button))
        shown->setIcon(ImageIndexGlyph(index));
}

void CreatePropertyPages(QStackedWidget* nbObjVal, PropertyPageControls& controls) {
    // The notebook must hold exactly the empty page, index 0, when this runs. Text then becomes 1,
    // Logo 2, Shape 3, Card 4, Barcode 5, Photo 6, IF 7 and Image 8, as in PropertyPage. A page
    // added or moved here needs the same change in that enum.
    CreateTextPage(nbObjVal, controls);
    // This page is never chosen, but it must exist to hold index 2; without it Shape and all later
    // pages would move down by one.
    AddPage(nbObjVal, "Logo", nullptr);
    CreateShapePage(nbObjVal, controls);
    CreateCardPage(nbObjVal, controls);
    CreateBarcodePage(nbObjVal, controls);
    controls.tbPhoto = AddPage(nbObjVal, "Photo", "tbPhoto");
    // Photo is likewise only a placeholder, for index 6, with a bar that holds nothing but a
    // separator.
    controls.tbPhoto->addSeparator();
    CreateDataFieldPage(nbObjVal, controls);
    CreateImagePage(nbObjVal, controls);
}

} // namespace lm::editor
