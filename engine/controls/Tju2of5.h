#pragma once
// The Interleaved 2 of 5 barcode control: bars of whole pixels (a thin and a thick width), an
// optional quiet zone, an optional check digit, zeros in front up to a fixed number of digits,
// horizontal or vertical, its length following from these settings.
#include "engine/layout/FieldDataLink.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicControl.h"

#include <functional>
#include <stdexcept>

namespace lm {

enum TBarCodeOrientation { bcHorizontal, bcVertical };

class Tju2of5;

// Called before every drawing; may change Text.
using TBarCodeDrawEvent =
    std::function<void(Tju2of5& sender, AnsiString& text, int atTop, int atLeft, gfx::Canvas& yta)>;

// A text with more digits than the control holds.
class BarcodeTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Tju2of5 : public ui::GraphicControl {
public:
    Tju2of5();
    ~Tju2of5() override;

    TBarCodeOrientation Orientation() const { return orientation_; }
    void SetOrientation(TBarCodeOrientation orientation);
    int ThinBar() const { return thinBar_; }
    void SetThinBar(int value);
    int ThickBar() const { return thickBar_; }
    void SetThickBar(int value);
    int MaxSiffror() const { return maxSiffror_; }
    void SetMaxSiffror(int value);
    const AnsiString& Text() const { return text_; }
    // Throws BarcodeTextError for more than MaxSiffror characters (Text unchanged).
    void SetText(const AnsiString& value);
    bool NollUtfyll() const { return nollUtfyll_; }
    void SetNollUtfyll(bool on);
    bool Check() const { return check_; }
    void SetCheck(bool on);
    bool QuietZone() const { return quietZone_; }
    void SetQuietZone(bool on);

    FieldDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(FieldDataSource* source) { link_.SetDataSource(source); }
    const AnsiString& DataField() const { return link_.FieldName(); }
    void SetDataField(const AnsiString& name) { link_.SetFieldName(name); }
    // The data source's notice of a new current record.
    void DataChange() { link_.RecordChanged(); }

    TBarCodeDrawEvent OnBarCodeDraw;

    // While set the control is being read: setters store without adjusting each other.
    bool Loading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

    // The symbol's length in pixels for the current settings.
    int SymbolLength() const;
    // The digits drawn for Text: the check digit appended when Check is on and a "0" put in
    // front of an odd count. Empty when Text is empty or holds a character that is not a digit.
    AnsiString SymbolDigits() const;

    // Draws with the origin at (0, 0); a text that is not all digits draws nothing.
    void Paint(gfx::Canvas& canvas) override;

private:
    void PadText();
    void UpdateSize();

    FieldDataLink link_;
    TBarCodeOrientation orientation_ = bcHorizontal;
    int thinBar_ = 2;
    int thickBar_ = 6;
    int maxSiffror_ = 8;
    AnsiString text_;
    bool nollUtfyll_ = true;
    bool check_ = true;
    bool quietZone_ = true;
    bool loading_ = false;
};

// Check digit of the control: from the first digit the values are taken doubled and single in
// turn (a doubled value above 9 less 9); the digit is (10 - sum mod 10) mod 10. -1 when Digits
// holds a character that is not a digit.
int TwoOfFiveCheckDigit(const AnsiString& digits);

} // namespace lm
