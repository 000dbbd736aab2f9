/*
 * Shows the values of the selected objects in the property pages. UpdatePropertyPage picks the
 * page and then has ShowObjectProperties clear the old marks and walk through the selection in
 * order. The first object sets the controls; later ones are compared with what it left there, or
 * with firstAlignment_ and firstShape_, and mark a control as mixed where they differ. Order
 * therefore matters: clear, first object, then the rest. An Updating guard is held while controls
 * are written; the guards nest, since the routines that take one call each other. Nothing here
 * writes to the objects.
 */
#include "editor/properties/PropertyBar.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "editor/document/DataFieldBox.h"
#include "editor/document/Measures.h"
#include "editor/document/RecordItems.h"
#include "engine/common/Colors.h"
#include "engine/common/ControlHelpers.h"
#include "engine/common/FileUtils.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/ui/GraphicImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace lm::editor {

namespace {

// The record item Key of the object's stored text, key without regard to case.
AnsiString ValueCI(const LayoutObject& object, const char* key) {
    return GetTabValueCI(key, object.StoredText());
}

void SetChecked(QAbstractButton* button, bool on) {
    button->setChecked(on);
}

void Mark(ui::IndeterminateToolButton* button) {
    button->SetIndeterminate(true);
}

void Grey(ui::GreyableCheckBox* box) {
    box->SetGrey();
}

// Greying a box makes it tristate in Qt, and it stays so when the state is set back. Without the
// second call a user's click would still pass through the grey state.
void Uncheck(QCheckBox* box) {
    box->setCheckState(Qt::Unchecked);
    box->setTristate(false);
}

// The text need not be an item of the list, so a font or size that the list lacks is still shown.
void SetText(QComboBox* box, const AnsiString& text) {
    box->setEditText(AnsiToQString(text));
}

// The numbers are positions in the alignments array of FillText: left 0, centre 1, right 2. Both
// must keep the same order.
int AlignmentIndex(TAlignment alignment) {
    return alignment == taCenter ? 1 : alignment == taRightJustify ? 2 : 0;
}

// Either key is enough to make a card a back side.
bool IsBackSide(const LayoutObject& object) {
    return SameTextAscii(ValueCI(object, "tpe"), "b") || SameTextAscii(ValueCI(object, "bak"), "1");
}

// A missing chk counts as no check digit, just like "0".
bool HasCheckDigit(const LayoutObject& object) {
    const AnsiString chk = object.StoredValue("chk");
    return !chk.empty() && chk != "0";
}

bool IsDataImage(const LayoutObject& object) {
    return SameTextAscii(ValueCI(object, "knd"), "db");
}

} // namespace

PropertyBar::PropertyBar(LayoutDocument& doc, QStackedWidget* nbObjVal, PropertyBarOutside outside)
    : doc_(doc), nbObjVal_(nbObjVal), outside_(outside) {
    // Fills c_, so it has to come before anything that uses a control, such as the resize call
    // below.
    CreatePropertyPages(nbObjVal_, c_);
    nbObjVal_->setCurrentIndex(0);
    // The height the bars ask for already, so that the window does not change when shown.
    tbLabelResize(c_.tbLabel);
}

PropertyPage PropertyBar::Page() const {
    // The enumerators of PropertyPage must equal the page positions in the stack, as
    // UpdatePropertyPage casts the other way.
    return static_cast<PropertyPage>(nbObjVal_->currentIndex());
}

void PropertyBar::tbLabelResize(QWidget* sender) {
    // The tallest page bar sets the height, so the card below stays where it is when the
    // selection changes the page.
    int height = sender->height();
    for (QToolBar* bar :
         {c_.tbLabel, c_.tbShape, c_.tbCard, c_.tbBar, c_.tbPhoto, c_.tbIF, c_.tbImage})
        height = std::max(height, bar->sizeHint().height());
    // With a sender of 32 pixels and bars that ask for 30 and 34, the stack becomes 38 high.
    height += 4;
    // Setting the height can cause another resize and so another call; nothing is set once the
    // height is right.
    if (nbObjVal_->height() != height)
        nbObjVal_->setFixedHeight(height);
}

void PropertyBar::UpdatePropertyPage(const std::vector<LayoutObject*>& selected,
                                     LayoutObject* current) {
    const int page = static_cast<int>(ChoosePropertyPage(selected, current));
    // Taken before the page is switched, so the switch falls under the guard as well as the
    // filling.
    Updating guard(*this);
    if (nbObjVal_->currentIndex() != page)
        nbObjVal_->setCurrentIndex(page);
    // Runs even when the page stays the same, because other objects may be selected now.
    ShowObjectProperties(selected, current);
}

// The fill routines set marks but do not remove them, so marks of the previous selection would
// remain without this. It covers just the page in view; the pages not named in the switch have no
// buttons to clear.
void PropertyBar::ClearMarks(PropertyPage page) {
    std::vector<ui::IndeterminateToolButton*> buttons;
    switch (page) {
    case PropertyPage::Text:
        buttons = {c_.toBold, c_.toItalic, c_.toJustifyLeft, c_.toJustifyCenter, c_.toJustifyRight};
        break;
    case PropertyPage::Shape:
        buttons = {c_.tShapeRect, c_.tShapeEllips, c_.tShapeHorz,
                   c_.tShapeVert, c_.tShapeDiag1,  c_.tShapeDiag2};
        break;
    case PropertyPage::Card:
        buttons = {c_.btCardFram, c_.btCardBak};
        break;
    case PropertyPage::IF:
        buttons = {c_.btIFBold, c_.btIFItalic};
        break;
    default:
        break;
    }
    for (ui::IndeterminateToolButton* b : buttons)
        b->SetIndeterminate(false);
    if (page == PropertyPage::Barcode)
        Uncheck(c_.ckBarCheck);
    if (page == PropertyPage::IF)
        Uncheck(c_.ckIFLabel);
}

void PropertyBar::ShowObjectProperties(const std::vector<LayoutObject*>& selected,
                                       LayoutObject* current) {
    Updating guard(*this);
    const PropertyPage page = Page();
    const bool single = selected.size() == 1;
    ClearMarks(page);
    // Counted apart from the first object: a selection can mix file pictures and dynamic ones, and
    // the first dynamic one may come later.
    bool firstDynamic = true;
    // An empty selection skips the loop, and single is false then, so selected.front() below is
    // not reached.
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const LayoutObject& object = *selected[i];
        const bool first = i == 0;
        ShowNotPrintState(object, !first);
        // The opacity comes from the first object alone; there is no mark for differing values.
        if (first)
            ShowOpacity(object);
        switch (page) {
        case PropertyPage::Text:
            FillText(object, first, single);
            break;
        case PropertyPage::Shape:
            FillShape(object, first, single);
            break;
        case PropertyPage::Card:
            FillCard(object, first, single);
            break;
        case PropertyPage::Barcode:
            FillBarcode(object, first, single);
            break;
        case PropertyPage::IF:
            FillDataField(object, first, single);
            break;
        case PropertyPage::Image:
            FillImage(object, first, single, firstDynamic);
            if (object.Kind() == ObjectKind::DynamicImage)
                firstDynamic = false;
            break;
        default:
            break;
        }
    }
    if (page == PropertyPage::Image && single) {
        const LayoutObject& object = *selected.front();
        // A picture without rat counts as keeping its ratio; just "0" turns it off.
        c_.btRatio->setChecked(ValueCI(object, "rat") != "0");
        // Lower case first, so that "LOGO.BMP" is found as "bmp". A dynamic picture passes
        // whatever its file name is.
        const AnsiString ext = AsciiLower(FileExtNoDot(ValueCI(object, "fln")));
        const bool transparent =
            object.Kind() == ObjectKind::DynamicImage || ext == "bmp" || ext == "jpg";
        c_.cbTransparentColor->setEnabled(transparent);
        c_.laTransparent->setEnabled(transparent);
        FillTransparency(current);
    }
}

void PropertyBar::ShowNotPrintState(const LayoutObject& object, bool later) {
    ui::GreyableCheckBox* box = outside_.ckNotPrint;
    if (box == nullptr)
        return;
    const bool notPrinted = object.StoredValue("prn") == "0";
    if (!later) {
        Uncheck(box);
        // The first object gives a plain state. If it is not printed and the second one is, the
        // box turns grey, and the test for the partial state below then keeps it grey whatever the
        // third one is.
        if (notPrinted)
            box->setCheckState(Qt::Checked);
    } else if (box->checkState() != Qt::PartiallyChecked &&
               notPrinted != (box->checkState() == Qt::Checked)) {
        Grey(box);
    }
}

void PropertyBar::ShowOpacity(const LayoutObject& object) {
    int opacity = 100;
    // Labels and shapes hold their opacity in the control; for other objects it is read from opa,
    // and a missing or unreadable value counts as 100.
    if (const auto* label = object.ControlAs<TjuRotateLabel>()) {
        opacity = label->Opacity();
    } else if (const auto* shape = object.ControlAs<TExShape>()) {
        opacity = shape->Opacity();
    } else {
        const AnsiString opa = object.StoredValue("opa");
        opacity = opa.empty() ? 100 : DecimalInt(opa).value_or(100);
    }
    if (outside_.btOpacity != nullptr)
        SetButtonTag(outside_.btOpacity, opacity);
    if (outside_.laOpacity != nullptr)
        outside_.laOpacity->setText(AnsiToQString(Format("%d %%", opacity)));
}

void PropertyBar::FillText(const LayoutObject& object, bool first, bool single) {
    const auto* label = object.ControlAs<TjuRotateLabel>();
    if (label == nullptr)
        return;
    // Extra spacing can be edited for one text only; with several selected the edit keeps the
    // first one's value, disabled.
    c_.edExtraSpace->setEnabled(single);
    const gfx::Font& font = label->Font();
    ui::IndeterminateToolButton* alignments[] = {c_.toJustifyLeft, c_.toJustifyCenter,
                                                 c_.toJustifyRight};
    const int alignment = AlignmentIndex(label->Alignment());
    if (first) {
        SetText(c_.cbFontName, font.Name());
        // The size is shown from fsp as it was typed, since the font holds only a height worked
        // out from rounded points.
        SetText(c_.cbFontSize, ValueCI(object, "fsp"));
        SetChecked(c_.toBold, font.Bold());
        SetChecked(c_.toItalic, font.Italic());
        SetChecked(alignments[alignment], true);
        // Kept for the later texts, which need to know which of the three buttons the first one
        // checked.
        firstAlignment_ = alignment;
        c_.edExtraSpace->setText(QString::number(label->ExtraSpace()));
        return;
    }
    if (font.Bold() != c_.toBold->isChecked())
        Mark(c_.toBold);
    if (font.Italic() != c_.toItalic->isChecked())
        Mark(c_.toItalic);
    // The mark goes on the button of the first text: left first and right second marks the left
    // button.
    if (alignment != firstAlignment_)
        Mark(alignments[firstAlignment_]);
}

void PropertyBar::FillShape(const LayoutObject& object, bool first, bool single) {
    const auto* shape = object.ControlAs<TExShape>();
    if (shape == nullptr)
        return;
    c_.seShapeLine->setEnabled(single);
    c_.udShapeLine->setEnabled(single);
    // Enumerators and buttons do not correspond by name: stSquare belongs to tShapeHorz, stCircle
    // to tShapeVert, and the two round types to the diagonal buttons. A type without a case of its
    // own falls to the rectangle.
    auto buttonOf = [this](TShapeType type) {
        switch (type) {
        case stEllipse:
            return c_.tShapeEllips;
        case stSquare:
            return c_.tShapeHorz;
        case stCircle:
            return c_.tShapeVert;
        case stRoundSquare:
            return c_.tShapeDiag1;
        case stRoundRect:
            return c_.tShapeDiag2;
        default:
            return c_.tShapeRect;
        }
    };
    if (first) {
        c_.seShapeLine->setText(AnsiToQString(object.StoredValue("psz")));
        // A clear brush or pen can still hold an earlier colour, so the style is tested first and
        // "none" is shown for it.
        SetColorComboColor(*c_.cbShapeBrushColor, shape->Brush().Style() == gfx::BrushStyle::Clear
                                                      ? kColorNone
                                                      : shape->Brush().Color());
        SetColorComboColor(*c_.cbShapePenColor, shape->Pen().Style() == gfx::PenStyle::Clear
                                                    ? kColorNone
                                                    : shape->Pen().Color());
        SetChecked(buttonOf(shape->Shape()), true);
        firstShape_ = shape->Shape();
        return;
    }
    // Here the mark goes on the button of the differing shape: a rectangle first and an ellipse
    // second leaves the rectangle checked and marks the ellipse.
    if (shape->Shape() != firstShape_)
        Mark(buttonOf(shape->Shape()));
}

void PropertyBar::FillCard(const LayoutObject& object, bool first, bool single) {
    for (QToolButton* b : {c_.btCardUp, c_.btCardRight, c_.btCardDown, c_.btCardLeft})
        b->setEnabled(single);
    SetComboEnabled(c_.cbCardType, single);
    c_.laCardTypeLabel->setEnabled(single);
    const bool back = IsBackSide(object);
    if (first) {
        const double zoom = doc_.Zoom();
        // The same sizes in the same order as in PropertyApply::ApplyCardSize; the position found
        // here is the item that is passed there.
        const std::pair<const char*, const char*> sizes[] = {
            {"100", "82"}, {"164", "50"}, {"54", "85,6"}, {"85,6", "54"}};
        // The entry after the four sizes, kept when none of them fits.
        int item = 4;
        for (int i = 0; i < 4; ++i) {
            // Both sides are compared in pixels at the current zoom, so the table goes through the
            // same rounding as a measure that is entered. Width and height must both fit: 54 by
            // 85.6 is item 2, and turned round it is item 3.
            if (object.Control().Width() == MmTextToPixels(sizes[i].first, zoom) &&
                object.Control().Height() == MmTextToPixels(sizes[i].second, zoom)) {
                item = i;
                break;
            }
        }
        c_.cbCardType->setCurrentIndex(item);
        SetChecked(back ? c_.btCardBak : c_.btCardFram, true);
        const AnsiString ang = object.StoredValue("ang");
        // A card without ang stands upright. A value outside the four leaves the direction buttons
        // as they are.
        if (ang == "0" || ang.empty())
            SetChecked(c_.btCardUp, true);
        else if (ang == "90")
            SetChecked(c_.btCardRight, true);
        else if (ang == "180")
            SetChecked(c_.btCardDown, true);
        else if (ang == "270")
            SetChecked(c_.btCardLeft, true);
        return;
    }
    // The first card has checked one of the two buttons; a later card on the other side marks the
    // button of its own side.
    if (back && c_.btCardFram->isChecked())
        Mark(c_.btCardBak);
    if (!back && c_.btCardBak->isChecked())
        Mark(c_.btCardFram);
}

void PropertyBar::FillBarcode(const LayoutObject& object, bool first, bool single) {
    SetComboEnabled(c_.cbBarType, single);
    c_.laBarTypeLabel->setEnabled(single);
    c_.cbBarCheckType->setCurrentIndex(0);
    // Done for every object, not just the first: with several barcodes selected, the second one
    // hides the panel again that a DataMatrix code in first place had opened.
    c_.paBarCodeDatamatrixItem->setVisible(false);
    const bool check = HasCheckDigit(object);
    if (first) {
        const AnsiString btp = object.StoredValue("btp");
        static const char* const fixed[] = {"Code39", "Interleaved2of5", "EAN128", "Code128"};
        // Stays 0, Code39, for an empty or unknown type.
        int item = 0;
        for (int i = 0; i < 4; ++i) {
            if (SameTextAscii(btp, fixed[i]))
                item = i;
        }
        c_.cbBarType->setCurrentIndex(item);
        // These two have no fixed position in the list, so they are looked up by their text.
        if (SameTextAscii(btp, "Plessey") || SameTextAscii(btp, "DataMatrix"))
            SelectComboItem(c_.cbBarType, btp, 0);
        if (SameTextAscii(btp, "DataMatrix")) {
            c_.paBarCodeDatamatrixItem->setVisible(true);
            // A dxt that is missing, no number or outside the list selects entry 3.
            const std::optional<int> dxt = DecimalInt(object.StoredValue("dxt"));
            c_.cbBarCodeDatamatrixType->setCurrentIndex(
                dxt && *dxt >= 0 && *dxt < c_.cbBarCodeDatamatrixType->count() ? *dxt : 3);
            // Puts together again what ApplyDataMatrixSize split: "16" and "48" look for the item
            // "16 x 48". Without a number in dxw the automatic size, item 0, is shown.
            const AnsiString dxw = object.StoredValue("dxw");
            if (DecimalInt(dxw))
                SelectComboItem(c_.cbBarCodeDatamatrixSize, dxw + " x " + object.StoredValue("dxh"),
                                0);
            else
                c_.cbBarCodeDatamatrixSize->setCurrentIndex(0);
        }
        Uncheck(c_.ckBarCheck);
        if (check)
            c_.ckBarCheck->setCheckState(Qt::Checked);
        c_.cbBarCheckType->setEnabled(check);
        if (check) {
            const AnsiString chk = object.StoredValue("chk");
            // The stored number is one above the index: "3" selects index 2. Unreadable text
            // counts as 1, and a number past the end of the list falls back to index 0.
            const int n = chk == "1" ? 1 : DecimalInt(chk).value_or(1);
            c_.cbBarCheckType->setCurrentIndex(
                n - 1 >= 0 && n - 1 < c_.cbBarCheckType->count() ? n - 1 : 0);
        }
        return;
    }
    // Once grey the box stays grey; otherwise a later barcode that agrees with the first could
    // hide the difference.
    if (c_.ckBarCheck->checkState() != Qt::PartiallyChecked &&
        check != (c_.ckBarCheck->checkState() == Qt::Checked))
        Grey(c_.ckBarCheck);
    c_.cbBarCheckType->setEnabled(false);
}

void PropertyBar::FillDataField(const LayoutObject& object, bool first, bool single) {
    const auto* box = object.ControlAs<DataFieldBox>();
    if (box == nullptr)
        return;
    if (first) {
        // The data-field names, sorted.
        AnsiStringList names = SplitTabItems(doc_.DataFields().GetDataFieldList());
        // Empty items would sort to the top and show as blank rows.
        std::erase(names, AnsiString());
        std::sort(names.begin(), names.end());
        // Clearing the list and adding to it also changes the edit text of a combo box, so the
        // object's own field name is set after this, further down.
        c_.cbIFDatafield->clear();
        for (const AnsiString& name : names)
            c_.cbIFDatafield->addItem(AnsiToQString(name));
    }
    // These belong to one box and are disabled for several. The list's type is spelled out because
    // the controls are of different widget classes.
    for (QWidget* w : std::initializer_list<QWidget*>{c_.cbIFDatafield, c_.edIFFixedText,
                                                      c_.laIFFixedText, c_.ckIFLabel})
        w->setEnabled(single);
    const gfx::Font& font = box->Font();
    if (first) {
        SetChecked(c_.btIFBold, font.Bold());
        SetChecked(c_.btIFItalic, font.Italic());
        SetText(c_.cbIFFontName, font.Name());
        // Without a stored size the points are worked out backwards from the font height.
        SetText(c_.cbIFFontSize, object.HasStoredValue("fsp")
                                     ? object.StoredValue("fsp")
                                     : AnsiString(std::to_string(FontHeightToPoints(font))));
        SetText(c_.cbIFDatafield, object.StoredValue("dat"));
        c_.ckIFLabel->setCheckState(object.StoredValue("lon") == "1" ? Qt::Checked : Qt::Unchecked);
        c_.ckIFFreeHeight->setChecked(object.StoredValue("mul") == "1");
        c_.edIFFixedText->setText(AnsiToQString(object.StoredValue("lfx")));
        return;
    }
    if (font.Bold() != c_.btIFBold->isChecked())
        Mark(c_.btIFBold);
    if (font.Italic() != c_.btIFItalic->isChecked())
        Mark(c_.btIFItalic);
}

void PropertyBar::FillImage(const LayoutObject& object, bool /*first*/, bool single,
                            bool firstDynamic) {
    if (object.Kind() == ObjectKind::DynamicImage) {
        // The last object of a mixed selection decides which of the two picture pages is in view.
        c_.nbImage->setCurrentIndex(1);
        c_.btDbImageType->setEnabled(single);
        c_.laPhotoType->setEnabled(single);
        // The data text can be edited only for a single picture whose knd is "db"; for that kind
        // the ratio button is disabled below.
        const bool data = single && IsDataImage(object);
        SetEditEnabled(c_.rePhotoData, data);
        c_.laPhotoData->setEnabled(data);
        c_.btPhotoData->setEnabled(data);
        c_.btRatio->setEnabled(single && !IsDataImage(object));
        // The contents come from the first dynamic picture; later ones change just what is
        // enabled.
        if (firstDynamic) {
            const AnsiString knd = object.StoredValue("knd");
            struct Kind {
                int tag;
                int image;
                const char* hint;
            };
            // An empty or unknown knd falls to the last case, tag 0.
            const Kind kind = knd == "41"           ? Kind{1, 40, "Signatur (4 x 1)"}
                              : IsDataImage(object) ? Kind{3, 41, "Databild"}
                                                    : Kind{0, 39, "Foto (3 x4)"};
            SetButtonTag(c_.btDbImageType, kind.tag);
            SetButtonImageIndex(c_.btDbImageType, kind.image);
            c_.btDbImageType->setToolTip(QString::fromUtf8(kind.hint));
            c_.rePhotoData->setPlainText(AnsiToQString(object.StoredValue("dat")));
            HighlightDataFields(*c_.rePhotoData);
            const AnsiString pos = object.StoredValue("pos");
            // Remains 24 for an empty pos and for one that is not compared below.
            int image = 24;
            if (SameTextAscii(pos, "UpperRight"))
                image = 25;
            else if (SameTextAscii(pos, "Center"))
                image = 26;
            else if (SameTextAscii(pos, "LowerLeft"))
                image = 27;
            else if (SameTextAscii(pos, "LowerRight"))
                image = 28;
            SetButtonImageIndex(c_.btPhotoAdjust, image);
        }
        return;
    }
    c_.nbImage->setCurrentIndex(0);
    c_.btRatio->setEnabled(single);
    c_.btnOpenFile->setEnabled(single);
    c_.laFileNameLabel->setEnabled(single);
    // With several objects the path is empty, which also clears the name and the tool tip.
    const AnsiString hint = single ? ValueCI(object, "fln") : AnsiString();
    c_.eFileName->setToolTip(AnsiToQString(hint));
    // The full path is kept here and in the tool tip, because the visible text may be shortened to
    // the width of the control.
    c_.eFileName->setProperty("hint", AnsiToQString(hint));
    c_.eFileName->setText(hint.empty() ? QString()
                                       : AnsiToQString(ShortenPath(hint, c_.laFileNameLabel->font(),
                                                                   c_.eFileName->width() - 4)));
}

void PropertyBar::FillTransparency(LayoutObject* current) {
    // Without a picture control the page keeps what it showed before.
    if (current == nullptr || current->ControlAs<ui::ImageControl>() == nullptr)
        return;
    Updating guard(*this);
    const LayoutObject& object = *current;
    // Everything is disabled and set to zero first, so the branches below need only turn on what
    // this picture has.
    c_.btTransparentMagic->setEnabled(false);
    c_.udTransparentFeather->setEnabled(false);
    c_.edTransparentFeather->setEnabled(false);
    c_.udTransparentFeather->setValue(0);
    c_.edTransparentFeather->setText(QStringLiteral("0"));
    c_.btTolerance->setEnabled(false);
    SetButtonTag(c_.btTolerance, 0);
    const AnsiString trp = object.StoredValue("trp");
    if (trp.empty() || trp == "0") {
        c_.cbTransparentColor->setCurrentIndex(0);
    } else if (const std::optional<int> digit = DecimalInt(trp); digit && trp.size() < 3) {
        SelectColorComboSample(*c_.cbTransparentColor, *digit);
        c_.btTransparentMagic->setEnabled(true);
    } else {
        SetColorComboColor(*c_.cbTransparentColor, static_cast<gfx::Color>(HexToColor(trp)));
    }
    c_.cbTransparentColor->update(); // its samples are this picture's corners
    if (c_.btTransparentMagic->isEnabled()) {
        const std::optional<int> tpf = DecimalInt(object.StoredValue("tpf"));
        // The presence of tpf is what counts, so a stored "0" also checks the button.
        c_.btTransparentMagic->setChecked(tpf.has_value());
        if (tpf) {
            c_.edTransparentFeather->setEnabled(true);
            c_.udTransparentFeather->setEnabled(true);
            c_.udTransparentFeather->setValue(*tpf);
            // Read back from the control, so that the text agrees with it if the control limited
            // the value.
            c_.edTransparentFeather->setText(QString::number(c_.udTransparentFeather->value()));
        }
    }
    // Index 0 stands for no transparent colour, where a tolerance has no use. This has to follow
    // the selection made above.
    const bool tolerance = c_.cbTransparentColor->currentIndex() > 0;
    c_.btTolerance->setEnabled(tolerance);
    if (tolerance)
        SetButtonTag(c_.btTolerance, DecimalInt(object.StoredValue("tpt")).value_or(0));
    c_.laTolerance->setEnabled(tolerance);
    // The number comes from the button's tag, which is 0 if the tolerance is disabled; a stored
    // "12" shows as ": 12" after the word.
    c_.laTolerance->setText(AnsiToQString(Translate("Tolerance", "Tolerans") +
                                          Format(": %d", ButtonTag(c_.btTolerance))));
    const AnsiString effect = object.StoredValue("ImFx=");
    // "GrayScale" is found in any case, "Line" only as written here; everything else, an empty
    // value too, gives image 45.
    SetButtonImageIndex(c_.btImageFX, SameTextAscii(effect, "GrayScale") ? 38
                                      : effect == "Line"                 ? 46
                                                                         : 45);
}

} // namespace lm::editor
