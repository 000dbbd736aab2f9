#pragma once
// The pages of the property notebook nbObjVal after its empty page: one tool bar per object
// kind with the form's controls (objectName = component name). Tool bars hold tool buttons,
// boxes and labels in a row, which Qt Designer does not lay out outside a main window, so the
// pages are built here. The pages show values only; the handlers that apply a change are
// connected by their own concern.
#include "editor/properties/ColorCombo.h"
#include "platform/ui/GreyableCheckBox.h"
#include "platform/ui/IndeterminateToolButton.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QWidget;

namespace lm::editor {

struct PropertyPageControls {
    // Text
    QToolBar* tbLabel = nullptr;
    QComboBox* cbFontSize = nullptr;
    QComboBox* cbFontName = nullptr;
    ui::IndeterminateToolButton* toBold = nullptr;
    ui::IndeterminateToolButton* toItalic = nullptr;
    QToolButton* btFontColor = nullptr;
    ui::IndeterminateToolButton* toJustifyLeft = nullptr;
    ui::IndeterminateToolButton* toJustifyCenter = nullptr;
    ui::IndeterminateToolButton* toJustifyRight = nullptr;
    QToolButton* btWordWrap = nullptr;
    QLabel* laSpacing = nullptr;
    QLineEdit* edExtraSpace = nullptr;
    QToolButton* btTillRiktUp = nullptr;
    QToolButton* btTillRiktDown = nullptr;
    // Shape
    QToolBar* tbShape = nullptr;
    QLabel* Label4 = nullptr;
    ui::IndeterminateToolButton* tShapeRect = nullptr;
    ui::IndeterminateToolButton* tShapeEllips = nullptr;
    ui::IndeterminateToolButton* tShapeHorz = nullptr;
    ui::IndeterminateToolButton* tShapeVert = nullptr;
    ui::IndeterminateToolButton* tShapeDiag1 = nullptr;
    ui::IndeterminateToolButton* tShapeDiag2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* seShapeLine = nullptr;
    QSpinBox* udShapeLine = nullptr;
    ColorCombo* cbShapePenColor = nullptr;
    QLabel* Label3 = nullptr;
    ColorCombo* cbShapeBrushColor = nullptr;
    // Card object
    QToolBar* tbCard = nullptr;
    QLabel* laCardTypeLabel = nullptr;
    QComboBox* cbCardType = nullptr;
    ui::IndeterminateToolButton* btCardFram = nullptr;
    ui::IndeterminateToolButton* btCardBak = nullptr;
    QToolButton* btCardUp = nullptr;
    QToolButton* btCardRight = nullptr;
    QToolButton* btCardDown = nullptr;
    QToolButton* btCardLeft = nullptr;
    // Barcode
    QToolBar* tbBar = nullptr;
    QLabel* laBarTypeLabel = nullptr;
    QComboBox* cbBarType = nullptr;
    QToolButton* btBarcodeText = nullptr;
    ui::GreyableCheckBox* ckBarCheck = nullptr;
    QComboBox* cbBarCheckType = nullptr;
    QWidget* paBarCodeDatamatrix = nullptr;
    QAction* paBarCodeDatamatrixItem = nullptr; // its place on tbBar: shows and hides it
    QLabel* Label6 = nullptr;
    QComboBox* cbBarCodeDatamatrixType = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cbBarCodeDatamatrixSize = nullptr;
    // Photo (separators only)
    QToolBar* tbPhoto = nullptr;
    // Data field
    QToolBar* tbIF = nullptr;
    QComboBox* cbIFFontSize = nullptr;
    QComboBox* cbIFFontName = nullptr;
    ui::IndeterminateToolButton* btIFBold = nullptr;
    ui::IndeterminateToolButton* btIFItalic = nullptr;
    QToolButton* btIFFontColor = nullptr;
    QToolButton* btIFFillColor = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cbIFDatafield = nullptr;
    QCheckBox* ckIFLabel = nullptr;
    QCheckBox* ckIFFreeHeight = nullptr;
    QLabel* laIFFixedText = nullptr;
    QLineEdit* edIFFixedText = nullptr;
    // Image
    QToolBar* tbImage = nullptr;
    QStackedWidget* nbImage = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QLabel* laFileNameLabel = nullptr;
    QLineEdit* eFileName = nullptr;
    QToolButton* btnOpenFile = nullptr;
    QToolBar* ToolBar4 = nullptr;
    QLabel* laPhotoType = nullptr;
    QToolButton* btDbImageType = nullptr;
    QLabel* laPhotoData = nullptr;
    QWidget* paPhotoData = nullptr;
    QTextEdit* rePhotoData = nullptr;
    QLineEdit* edPhotoData = nullptr;
    QToolButton* btPhotoData = nullptr;
    QToolButton* btPhotoAdjust = nullptr;
    QToolButton* btRatio = nullptr;
    QLabel* laTransparent = nullptr;
    ColorCombo* cbTransparentColor = nullptr;
    QLabel* laTolerance = nullptr;
    QToolButton* btTolerance = nullptr;
    QToolButton* btTransparentMagic = nullptr;
    QLineEdit* edTransparentFeather = nullptr;
    QSpinBox* udTransparentFeather = nullptr;
    QToolButton* btImageFX = nullptr;
};

// Appends the pages "Text", "Logo", "Shape", "Card", "Barcode", "Photo", "IF" and "Image" to
// NbObjVal (which holds the empty page "Nada" already) and fills Controls.
void CreatePropertyPages(QStackedWidget* nbObjVal, PropertyPageControls& controls);

// The font sizes of the size boxes.
const AnsiStringList& FontSizeItems();

// Values kept on tool buttons (the form's Tag and image index). A button shows the glyph of
// its image index, and no picture for an index without one.
int ButtonTag(const QWidget* button);
void SetButtonTag(QWidget* button, int tag);
int ButtonImageIndex(const QWidget* button);
void SetButtonImageIndex(QWidget* button, int index);

} // namespace lm::editor
