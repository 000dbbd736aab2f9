#pragma once
// How an object takes its look from its record: pictures from files and from the image store,
// keeping a picture's aspect, fitting texts to their font, rendering barcode pictures, and the
// texts the object list shows. Every change of an object's size goes through the document, so
// the stored millimetres follow it.
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

namespace lm::editor {

// Loads a picture file (made absolute against the host folder) into Image. A missing file
// reports "Kunde inte hitta <path>" and keeps the picture; undecodable content keeps an empty
// picture. Metafiles stay vector pictures. False when nothing was loaded.
bool LoadImageFile(LayoutDocument& doc, ui::ImageControl& image, const AnsiString& fileName);
// Loads a picture file the user chose (made absolute against the host folder) into Image:
// bmp, jpg/jpeg, ico, wmf and emf, the kinds the engine draws. A missing file reports
// "Kunde inte hitta <path>", one that cannot be read "Kunde inte öppna <path>"; false then.
bool LoadChosenPicture(LayoutDocument& doc, ui::ImageControl& image, const AnsiString& fileName);
// True when the image store holds Name; the picture is then loaded from it by Name's
// extension ("Kunde inte öppna <name>" when it cannot be read).
bool LoadImageFromStore(LayoutDocument& doc, ui::ImageControl& image, const AnsiString& name);
// Loads picture bytes by the extension of Name (bmp, jpg/jpeg, ico, wmf, emf); false for
// another extension or bytes that cannot be read.
bool LoadImageBytes(ui::ImageControl& image, const std::string& bytes, const AnsiString& name);
// A 24-bit bitmap of the vector picture drawn at its own size, on white; empty when it has no
// size or cannot be drawn.
gfx::Bitmap VectorAsBitmap(const ui::VectorPicture& picture);

// A fixed metafile picture drawn again (from the store or its file) at the object's angle.
bool RenderMetafileImage(LayoutDocument& doc, LayoutObject& object);
// Shrinks one side of a fixed or (non-data) dynamic picture to the picture's aspect, unless
// rat is "0". An empty picture changes nothing.
void FitImageToRatio(LayoutDocument& doc, LayoutObject& object);

// Text objects: the line height of the object's font; fitting the text side to it (anchored
// by the angle); widening to the caption.
int TextLineHeight(const LayoutObject& object);
void AutoSizeCurrentText(LayoutDocument& doc, LayoutObject& object);
void AutoSizeText(LayoutDocument& doc, LayoutObject& object);
void GrowTextToWidth(LayoutDocument& doc, LayoutObject& object);
// Font height of a text of Points at Zoom: -nearest(points x 96 / 72 x zoom).
int TextFontHeight(double points, double zoom);

// The leading-zero count after "[DB]" in a data reference ("{Nr[DB]8}" gives 8), else -1.
// Counts above 255 give -1.
int BarcodePadLength(const AnsiString& dat);
// The text a barcode picture draws: test data, check digit, leading zeros.
AnsiString BarcodeDrawText(const AnsiString& stored);
// Draws a barcode picture from its stored text at the control's size.
void RenderBarcode(LayoutObject& object);
// Draws the current barcode picture again when its picture size differs from its size.
void RefreshCurrentBarcode(LayoutObject* object);

// Object list texts.
AnsiString GetObjectDataText(const LayoutObject& object);
AnsiString GetObjectDescription(const LayoutDocument& doc, const LayoutObject& object);

} // namespace lm::editor
