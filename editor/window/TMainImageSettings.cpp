// TMain's handlers of the image page, the opacity and the image objects; the work is
// ImageSettings'.
#include "editor/card/ObjectCommands.h"
#include "editor/card/Selection.h"
#include "editor/dialogs/DataFieldEditing.h"
#include "editor/dialogs/dlgDataImageLocation.h"
#include "editor/properties/ImageIndexGlyphs.h"
#include "editor/properties/ImageSettings.h"
#include "editor/properties/InsertFieldMenu.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/ui/GraphicImage.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

namespace lm::editor {

namespace {

// Packs what the handlers need into the action: the image index as its data, plus the hint and tag
// properties. The handlers read these back instead of comparing captions, so captions can change
// freely.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, int imageIndex,
                 const char* hint = "", int tag = 0) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromUtf8(name));
    item->setData(imageIndex);
    item->setIcon(ImageIndexGlyph(imageIndex));
    item->setProperty("hint", QString::fromUtf8(hint));
    item->setProperty("tag", tag);
    return item;
}

} // namespace

// Creates the image settings and connects the image page, its menus and the export commands to
// them. The property bar, the selection, the object commands and pmObject must exist before this
// is called.
void TMain::CreateImageSettings() {
    // Several lambdas below capture c by reference and run long after this method has returned.
    // That works because c names the controls held by the property bar; a local copy here would
    // leave them dangling.
    PropertyPageControls& c = propertyBar_->Controls();
    imageSettings_ = std::make_unique<ImageSettings>(*selection_, *propertyBar_);
    imageSettings_->beginUndo = [this](int kind) { BeginUndo(kind); };
    imageSettings_->endUndo = [this](int kind) { EndUndo(kind); };
    imageSettings_->markChanged = [this] { MarkLayoutChanged(); };
    // Looks up imageSettings_ when called, so the member must still be set whenever a new
    // rendering is asked for.
    reRenderImageObjects = [this] { imageSettings_->RenderAllImageObjects(); };
    objectCommands_->renderImages = [this](LayoutObject* o) { RenderSelectedImageObjects(o); };

    pbDbImageType = new QMenu(this);
    pbDbImageType->setObjectName(QStringLiteral("pbDbImageType"));
    // The last argument is the photo kind passed to ApplyPhotoKind. The values are 0, 1 and 3, so
    // they can't be replaced by the position in the menu.
    miDbImagePhoto = AddItem(pbDbImageType, "miDbImagePhoto", "Foto (3 x4)", 39, "", 0);
    miDbImageSignature =
        AddItem(pbDbImageType, "miDbImageSignature", "Signatur (4 x 1)", 40, "", 1);
    miDbImageData = AddItem(pbDbImageType, "miDbImageData", "Databild", 41, "", 3);
    // Connects the items the menu holds at this point; an item added after the loop would do
    // nothing when chosen.
    for (QAction* item : pbDbImageType->actions())
        connect(item, &QAction::triggered, this, [this, item] { miDbImagePhotoClick(item); });
    c.btDbImageType->setMenu(pbDbImageType);
    // Makes a plain click on the button open its menu, without the user having to aim at the arrow
    // or hold the button down.
    connect(c.btDbImageType, &QToolButton::clicked, c.btDbImageType, &QToolButton::showMenu);

    pmDbImageAdjust = new QMenu(this);
    pmDbImageAdjust->setObjectName(QStringLiteral("pmDbImageAdjust"));
    // "UpperLeft" is the value handed to ApplyPhotoPosition, not text for the user, so it must not
    // be translated along with the caption.
    AddItem(pmDbImageAdjust, "miAlignPhotoUpperLeft", "Justera bild i övre vänstra hörnet", 24,
            "UpperLeft");
    AddItem(pmDbImageAdjust, "miAlignPhotoUpperRight", "Justera bild i övre högra hörnet", 25,
            "UpperRight");
    AddItem(pmDbImageAdjust, "miAlignPhotoCenter", "Centrera bild", 26, "Center");
    AddItem(pmDbImageAdjust, "miAlignPhotoLowerLeft", "Justera bild i nedre vänstra hörnet", 27,
            "LowerLeft");
    AddItem(pmDbImageAdjust, "miAlignPhotoLowerRight", "Justera bild i nedra högra hörnet", 28,
            "LowerRight");
    for (QAction* item : pmDbImageAdjust->actions()) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { cbPhotoTypeChange(item); });
    }
    // These items are checkable but belong to no exclusive group, so choosing one doesn't uncheck
    // another. The handler sets all the check marks afresh each time the menu opens.
    connect(pmDbImageAdjust, &QMenu::aboutToShow, this, [this] { pmDbImageAdjustPopup(); });
    c.btPhotoAdjust->setMenu(pmDbImageAdjust);
    connect(c.btPhotoAdjust, &QToolButton::clicked, c.btPhotoAdjust, &QToolButton::showMenu);

    pmImageFX = new QMenu(this);
    pmImageFX->setObjectName(QStringLiteral("pmImageFX"));
    miImFxNone = AddItem(pmImageFX, "miImFxNone", "(Ingenting)", kEffectNoneImage);
    miImFxGrayscale = AddItem(pmImageFX, "miImFxGrayscale", "Gråskala", kEffectGrayscaleImage);
    miImFxLines = AddItem(pmImageFX, "miImFxLines", "Linjer", kEffectLinesImage);
    for (QAction* item : pmImageFX->actions())
        connect(item, &QAction::triggered, this, [this, item] { miImFxNoneClick(item); });
    c.btImageFX->setMenu(pmImageFX);
    // This button doesn't open its menu directly, because with the line effect chosen a click
    // applies the effect instead; see btImageFXClick.
    connect(c.btImageFX, &QToolButton::clicked, this, [this] { btImageFXClick(); });

    // Appended to the object menu that CreateCommands filled, so the export command comes after
    // the entries already there.
    miExportImageSeparator = pmObject->addSeparator();
    miExportImage = new QAction(QStringLiteral("E&xportera fast bild..."), this);
    miExportImage->setObjectName(QStringLiteral("miExportImage"));
    miExportImage->setIcon(ImageIndexGlyph(33));
    pmObject->addAction(miExportImage);
    connect(miExportImage, &QAction::triggered, this, [this] { miExportImageClick(); });
    pmBg = new QMenu(this);
    pmBg->setObjectName(QStringLiteral("pmBg"));
    Layoutegenskaper1 = pmBg->addAction(QStringLiteral("Layoutegenskaper..."));
    Layoutegenskaper1->setObjectName(QStringLiteral("Layoutegenskaper1"));
    pmBg->setDefaultAction(Layoutegenskaper1);
    connect(Layoutegenskaper1, &QAction::triggered, this, [this] { tLayoutPropertiesClick(); });
    miExportBackground = pmBg->addAction(QStringLiteral("Exportera bakgrundsbild..."));
    miExportBackground->setObjectName(QStringLiteral("miExportBackground"));
    connect(miExportBackground, &QAction::triggered, this, [this] { miExportBackgroundClick(); });
    connect(pmBg, &QMenu::aboutToShow, this, [this] { pmBgPopup(); });

    // The transparent-colour box draws the current picture's corners in its sample items.
    c.cbTransparentColor->SampleColor = [this](int digit) -> std::optional<gfx::Color> {
        // Gives no colour when nothing is selected or the selected object isn't an image. The
        // selection is read at each call, so the samples follow it without a new connection.
        const LayoutObject* current = FCurrentObject();
        const auto* picture = current != nullptr ? current->ControlAs<ui::ImageControl>() : nullptr;
        if (picture == nullptr)
            return std::nullopt;
        const gfx::Color colour = TransparentSampleColor(*picture, digit);
        return colour == kColorNone ? std::nullopt : std::optional<gfx::Color>(colour);
    };
    c.cbTransparentColor->NoneImage = ImageIndexGlyph(kEffectNoneImage).pixmap(QSize(14, 14));

    // activated and clicked are the user's: the filling never applies anything.
    connect(c.cbTransparentColor, &QComboBox::activated, this,
            [this, &c] { cbTransparentColorChange(c.cbTransparentColor); });
    connect(c.btTransparentMagic, &QToolButton::clicked, this,
            [this] { btTransparentMagicClick(); });
    // Unlike the two signals above, valueChanged also fires when code sets the box. The handler
    // therefore has to test FUpdating itself, or filling the page would alter the object.
    connect(c.udTransparentFeather, &QSpinBox::valueChanged, this,
            [this] { udTransparentFeatherClick(); });
    connect(c.btRatio, &QToolButton::clicked, this, [this] { btRatioClick(); });
    connect(c.btnOpenFile, &QToolButton::clicked, this, [this] { btnOpenFileClick(); });
    connect(c.btPhotoData, &QToolButton::clicked, this, [this] { ToolButton30Click(); });
    connect(c.rePhotoData, &QTextEdit::textChanged, this,
            [this, &c] { cbPhotoTypeChange(c.rePhotoData); });

    // The field list is fetched through a callback rather than passed in, so the menu can ask the
    // document for the current fields.
    insertFieldMenu_ = std::make_unique<InsertFieldMenu>(
        this, [this] { return document_->DataFields().GetDataFieldList(); });
    pmInsertField = insertFieldMenu_->pmInsertField;
    // Turns off the text box's built-in context menu, so that a right click raises the signal
    // connected below.
    c.rePhotoData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.rePhotoData, &QWidget::customContextMenuRequested, this, [this, &c](QPoint at) {
        pmInsertFieldPopup(c.rePhotoData);
        // A scrolling text box reports the click in the coordinates of its viewport, so the
        // viewport must do the mapping. The menu is prepared for this box before it is shown.
        pmInsertField->popup(c.rePhotoData->viewport()->mapToGlobal(at));
    });
}

void TMain::pmInsertFieldPopup(QTextEdit* box) {
    insertFieldMenu_->Prepare(box);
}

// The sender decides which part of the transparency is applied. A null sender applies nothing and
// only refills the controls from the current object; a sender not listed here is ignored.
void TMain::cbTransparentColorChange(QObject* sender) {
    PropertyPageControls& c = propertyBar_->Controls();
    if (sender == nullptr)
        propertyBar_->FillTransparency(selection_->CurrentObject());
    else if (sender == c.cbTransparentColor)
        imageSettings_->ApplyTransparency(TransparencyControl::Color);
    else if (sender == c.btTransparentMagic)
        imageSettings_->ApplyTransparency(TransparencyControl::EdgeFinding);
    else if (sender == c.btTolerance)
        imageSettings_->ApplyTransparency(TransparencyControl::Tolerance);
    else if (sender == c.btImageFX)
        imageSettings_->ApplyTransparency(TransparencyControl::Effect);
}

void TMain::RenderSelectedImageObjects(LayoutObject* object) {
    imageSettings_->RenderSelectedImageObjects(object);
}

void TMain::btRatioClick() {
    LayoutObject* current = FCurrentObject();
    if (FUpdating() || current == nullptr)
        return;
    // The new state is the opposite of the stored one: "0" turns keeping the ratio on, and any
    // other value, an empty one included, turns it off.
    const bool keep = current->StoredValue("rat") == "0";
    // A click may already have flipped the button, so its state is set from the stored value and
    // not trusted as it stands.
    propertyBar_->Controls().btRatio->setChecked(keep);
    imageSettings_->ApplyRatio(keep);
}

// The button has to be brought up to date before the last call, which reads the photo kind from
// its tag. Choosing the signature, for example, sets tag 1 and image 40, and ApplyPhotoKind then
// receives 1.
void TMain::miDbImagePhotoClick(QAction* item) {
    QToolButton* button = propertyBar_->Controls().btDbImageType;
    button->setToolTip(item->text());
    SetButtonTag(button, item->property("tag").toInt());
    SetButtonImageIndex(button, item->data().toInt());
    cbPhotoTypeChange(button);
}

// Shared by the kind button, the path box and the position menu. The FUpdating test keeps changes
// made while the page is being filled from being written back to the object.
void TMain::cbPhotoTypeChange(QObject* sender) {
    if (FUpdating())
        return;
    PropertyPageControls& c = propertyBar_->Controls();
    if (sender == c.btDbImageType) {
        imageSettings_->ApplyPhotoKind(ButtonTag(c.btDbImageType));
        ShowObjectProperties();
    } else if (sender == c.rePhotoData) {
        imageSettings_->ApplyPhotoData(QStringToAnsi(c.rePhotoData->toPlainText()));
        // Highlighting can make the box report a text change, which leads straight back into this
        // method. The guard is held so that the check at the top ends that second call.
        PropertyBar::Updating guard(*propertyBar_);
        HighlightDataFields(*c.rePhotoData);
    } else if (auto* item = qobject_cast<QAction*>(sender)) {
        // Choosing the centred position, for example, applies "Center" and puts image 26 on the
        // button. That image is also the record of the choice which pmDbImageAdjustPopup reads.
        imageSettings_->ApplyPhotoPosition(QStringToAnsi(item->property("hint").toString()));
        SetButtonImageIndex(c.btPhotoAdjust, item->data().toInt());
    }
}

void TMain::pmDbImageAdjustPopup() {
    const int image = ButtonImageIndex(propertyBar_->Controls().btPhotoAdjust);
    // Compares each item's image index with the one on the button, so 26 checks the centre item
    // and unchecks the rest. If no index matches, nothing is checked.
    for (QAction* item : pmDbImageAdjust->actions())
        item->setChecked(item->data().toInt() == image);
}

void TMain::ToolButton30Click() {
    QTextEdit* edit = propertyBar_->Controls().rePhotoData;
    AnsiString path = QStringToAnsi(edit->toPlainText());
    // The path is edited in place and written back only if the call returns true. Setting the text
    // raises textChanged, which applies it through cbPhotoTypeChange, so no separate apply is
    // needed.
    if (EditDataImagePath(path, document_->DataFields().GetDataFieldList()))
        edit->setPlainText(AnsiToQString(path));
}

void TMain::btnOpenFileClick() {
    imageSettings_->ChoosePictureFile();
}

void TMain::btTransparentMagicClick() {
    imageSettings_->ToggleEdgeFinding();
}

void TMain::udTransparentFeatherClick() {
    // The feather has no branch of its own: it passes the edge-finding button as sender and is
    // applied as part of that setting.
    if (!FUpdating())
        cbTransparentColorChange(propertyBar_->Controls().btTransparentMagic);
}

void TMain::btImageFXClick() {
    QToolButton* button = propertyBar_->Controls().btImageFX;
    // The button's image tells which effect is chosen. With the line effect the click applies the
    // transparency settings again; with any other image it opens the menu.
    if (ButtonImageIndex(button) == kEffectLinesImage)
        cbTransparentColorChange(button);
    else
        button->showMenu();
}

void TMain::miImFxNoneClick(QAction* item) {
    // The item's image index doubles as the identifier of the effect, so the icon can't be changed
    // without changing what is chosen.
    imageSettings_->ChooseEffect(item->data().toInt());
}

// Reads the value from the button's tag, which tbFloatingChange sets just before calling this. A
// tag of 50 shows "50 %" and applies 50; the slider runs from 1 to 100, so it never gives 0.
void TMain::ApplyOpacity() {
    const int value = ButtonTag(btOpacity);
    laOpacity->setText(AnsiToQString(Format("%d %%", value)));
    imageSettings_->ApplyOpacity(value);
}

void TMain::miExportImageClick() {
    imageSettings_->ExportImage();
}

void TMain::miExportBackgroundClick() {
    imageSettings_->ExportBackground(layoutProperties_->imBG(),
                                     document_->Header().FBackgroundName);
}

void TMain::pmBgPopup() {
    // Checked at each opening because the background can change with the layout; without a
    // background name there is nothing to export.
    miExportBackground->setEnabled(!document_->Header().FBackgroundName.empty());
}

} // namespace lm::editor
