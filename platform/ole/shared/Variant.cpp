/*
 * Clears, copies and converts tagged values, with the vt field deciding which union member counts
 * and what it owns. Clearing frees the string, array or reference; copying clears the target first
 * and then duplicates what the source owns. A conversion reads the source into a neutral Value,
 * parses it if it is text, and writes it out in the wanted type after a range check.
 * VariantChangeType builds its result in a local variant and replaces the target as the last step.
 * Arrays are delegated to the safe array functions, which call back into VariantClear and
 * VariantCopy for variant elements.
 */
#include "platform/ole/shared/Variant.h"

#include "platform/ole/Unknown.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// An array flagged VT_BYREF is not counted as held; it then fails IsHeldScalar too and ends as
// DISP_E_BADVARTYPE.
bool IsArrayType(VARTYPE vt) {
    return (vt & VT_ARRAY) != 0 && (vt & VT_BYREF) == 0;
}

// Decides which non-array types VariantClear and VariantCopy accept. A new type that owns
// something needs more than a case here: both functions must also learn to free and duplicate it.
bool IsHeldScalar(VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_ERROR:
    case VT_BSTR:
    case VT_UNKNOWN:
        return true;
    default:
        return false;
    }
}

// A scalar value on its way from one type to another.
struct Value {
    // Selects the member that counts: Real uses real, Text uses text, and both Integer and Boolean
    // use integer.
    enum Kind { Integer, Real, Text, Boolean } kind = Integer;
    std::int64_t integer = 0;
    double real = 0;
    std::u16string text;
};

// Expects a fresh Value, because the integer cases rely on kind still being Integer. VT_NULL,
// VT_ERROR, VT_UNKNOWN and arrays have no neutral form and give false.
bool ReadValue(const VARIANT& v, Value& out) {
    switch (v.vt) {
    case VT_EMPTY:
        out.kind = Value::Integer;
        out.integer = 0;
        return true;
    case VT_I1:
        out.integer = v.cVal;
        return true;
    case VT_UI1:
        out.integer = v.bVal;
        return true;
    case VT_I2:
        out.integer = v.iVal;
        return true;
    case VT_UI2:
        out.integer = v.uiVal;
        return true;
    case VT_I4:
    case VT_INT:
        out.integer = v.lVal;
        return true;
    case VT_UI4:
    case VT_UINT:
        out.integer = v.ulVal;
        return true;
    case VT_R4:
        out.kind = Value::Real;
        out.real = v.fltVal;
        return true;
    case VT_R8:
        out.kind = Value::Real;
        out.real = v.dblVal;
        return true;
    case VT_BOOL:
        out.kind = Value::Boolean;
        // Any nonzero boolVal becomes -1, so a Boolean stored as 1 converts to the same number as
        // VARIANT_TRUE.
        out.integer = v.boolVal ? -1 : 0;
        return true;
    case VT_BSTR:
        out.kind = Value::Text;
        out.text = lm::ole::BstrToU16(v.bstrVal);
        return true;
    default:
        return false;
    }
}

// Numbers and the true/false words need nothing beyond ASCII, so one other character rejects the
// whole text; ok tells that apart from an empty result.
std::string Narrow(const std::u16string& text, bool& ok) {
    std::string result;
    for (char16_t c : text) {
        if (c > 0x7F) {
            ok = false;
            return {};
        }
        result += static_cast<char>(c);
    }
    ok = true;
    return result;
}

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Folds just the first argument, so the second must be given in lower case.
bool EqualsNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

// Reads decimal text strictly (the whole text, no blanks); true/false words give -1/0.
HRESULT ParseText(const std::u16string& wide, Value& out) {
    bool ascii = false;
    const std::string text = Narrow(wide, ascii);
    if (!ascii || text.empty())
        return DISP_E_TYPEMISMATCH;
    if (EqualsNoCase(text, "true") || EqualsNoCase(text, "false")) {
        out.kind = Value::Boolean;
        out.integer = EqualsNoCase(text, "true") ? -1 : 0;
        return S_OK;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    std::int64_t integer = 0;
    // The integer is tried first so that large whole numbers keep their exact value instead of
    // passing through a double. "1.5" stops at the point, leaves end short of last and falls
    // through to the real parse. A leading plus sign is not accepted.
    auto [end, error] = std::from_chars(first, last, integer);
    if (error == std::errc() && end == last) {
        out.kind = Value::Integer;
        out.integer = integer;
        return S_OK;
    }
    // Digits alone that exceed 64 bits are an overflow and are not retried as a real.
    if (error == std::errc::result_out_of_range && end == last)
        return DISP_E_OVERFLOW;
    double real = 0;
    auto [realEnd, realError] = std::from_chars(first, last, real);
    if (realError == std::errc::result_out_of_range)
        return DISP_E_OVERFLOW;
    // from_chars also reads words such as "inf" and "nan"; the finite check refuses them.
    if (realError != std::errc() || realEnd != last || !std::isfinite(real))
        return DISP_E_TYPEMISMATCH;
    out.kind = Value::Real;
    out.real = real;
    return S_OK;
}

HRESULT ToInteger(const Value& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (value.kind == Value::Real) {
        // Rounding comes before the range check: for VT_I1, 127.4 becomes 127 and fits, while
        // 127.5 becomes 128 and overflows. In the default rounding mode 2.5 gives 2 and 3.5 gives
        // 4.
        const double r = std::nearbyint(value.real);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // before the cast.
        if (!(r >= double(low) && r <= double(high)))
            return DISP_E_OVERFLOW;
        out = static_cast<std::int64_t>(r);
        return S_OK;
    }
    if (value.integer < low || value.integer > high)
        return DISP_E_OVERFLOW;
    out = value.integer;
    return S_OK;
}

std::u16string ToText(const Value& value) {
    if (value.kind == Value::Boolean)
        return value.integer ? u"True" : u"False";
    char buffer[64];
    std::to_chars_result r;
    // Gives the shortest digits that read back as the same double. A VT_R4 was widened earlier, so
    // 0.1f comes out as 0.10000000149011612. No terminator is written; r.ptr marks the end.
    if (value.kind == Value::Real)
        r = std::to_chars(buffer, buffer + sizeof buffer, value.real);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value.integer);
    return Widen(std::string(buffer, r.ptr));
}

HRESULT Convert(const VARIANT& source, VARTYPE vt, VARIANT& out) {
    Value value;
    if (!ReadValue(source, value))
        return DISP_E_TYPEMISMATCH;
    if (vt == VT_BSTR) {
        // Switching to the still empty text member makes VT_EMPTY give "" rather than "0".
        if (source.vt == VT_EMPTY)
            value.kind = Value::Text;
        const std::u16string text = value.kind == Value::Text ? value.text : ToText(value);
        out.vt = VT_BSTR;
        out.bstrVal = lm::ole::U16ToBstr(text);
        return out.bstrVal ? S_OK : E_OUTOFMEMORY;
    }
    if (value.kind == Value::Text) {
        // The text passed in is a member of the Value being filled, so ParseText must leave
        // out.text alone.
        const HRESULT hr = ParseText(value.text, value);
        if (FAILED(hr))
            return hr;
    }
    std::int64_t n = 0;
    HRESULT hr = S_OK;
    // The type is set before the value is known to fit. On a failed range check n is still 0, and
    // the caller discards the result.
    out.vt = vt;
    switch (vt) {
    // Reals are compared with zero without rounding, so 0.4 is true.
    case VT_BOOL:
        out.boolVal = (value.kind == Value::Real ? value.real != 0 : value.integer != 0)
                          ? VARIANT_TRUE
                          : VARIANT_FALSE;
        return S_OK;
    case VT_R4:
    case VT_R8: {
        const double r = value.kind == Value::Real ? value.real : double(value.integer);
        if (vt == VT_R8) {
            out.dblVal = r;
            return S_OK;
        }
        // 1e39 is too large for a float and is refused; NaN compares false and is passed on.
        if (std::fabs(r) > std::numeric_limits<float>::max())
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<float>(r);
        return S_OK;
    }
    case VT_I1:
        hr = ToInteger(value, -128, 127, n);
        out.cVal = static_cast<std::int8_t>(n);
        return hr;
    case VT_UI1:
        hr = ToInteger(value, 0, 255, n);
        out.bVal = static_cast<std::uint8_t>(n);
        return hr;
    case VT_I2:
        hr = ToInteger(value, -32768, 32767, n);
        out.iVal = static_cast<std::int16_t>(n);
        return hr;
    case VT_UI2:
        hr = ToInteger(value, 0, 65535, n);
        out.uiVal = static_cast<std::uint16_t>(n);
        return hr;
    case VT_I4:
    case VT_INT:
        hr = ToInteger(value, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max(), n);
        out.lVal = static_cast<std::int32_t>(n);
        return hr;
    case VT_UI4:
    case VT_UINT:
        hr = ToInteger(value, 0, std::numeric_limits<std::uint32_t>::max(), n);
        out.ulVal = static_cast<std::uint32_t>(n);
        return hr;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

} // namespace

extern "C" {

void VariantInit(VARIANT* value) {
    if (!value)
        return;
    std::memset(value, 0, sizeof(VARIANT));
    value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
    if (!value)
        return E_INVALIDARG;
    if (IsArrayType(value->vt)) {
        // A locked array stops the clear here, before the reset, so the variant keeps its pointer
        // to the array.
        const HRESULT hr = SafeArrayDestroy(value->parray);
        if (FAILED(hr))
            return hr;
    } else if (value->vt == VT_BSTR) {
        SysFreeString(value->bstrVal);
    } else if (value->vt == VT_UNKNOWN) {
        if (value->punkVal)
            value->punkVal->Release();
    } else if (!IsHeldScalar(value->vt)) {
        return DISP_E_BADVARTYPE;
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
    if (!dest || !source)
        return E_INVALIDARG;
    // Without this test, clearing the target would destroy the source before it is read.
    if (dest == source)
        return S_OK;
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr))
        return hr;
    if (IsArrayType(source->vt)) {
        SAFEARRAY* from = source->parray;
        SAFEARRAY* copy = nullptr;
        if (from) {
            VARTYPE vt = VT_EMPTY;
            SafeArrayGetVartype(from, &vt);
            const std::int32_t low = from->rgsabound[0].lLbound;
            const std::uint32_t count = from->rgsabound[0].cElements;
            // The target is already VT_EMPTY and receives the array after the last element has
            // succeeded, so a failure leaves no partial copy in it.
            copy = SafeArrayCreateVector(vt, low, count);
            if (!copy)
                return E_OUTOFMEMORY;
            for (std::uint32_t i = 0; i < count && SUCCEEDED(hr); ++i) {
                const std::int32_t index = low + static_cast<std::int32_t>(i);
                const void* item = static_cast<const unsigned char*>(from->pvData) +
                                   std::size_t(i) * from->cbElements;
                // SafeArrayPutElement takes a string itself but other elements by address, hence
                // the extra dereference for VT_BSTR. Nested variants come back through
                // VariantCopy.
                hr = SafeArrayPutElement(copy, &index,
                                         vt == VT_BSTR ? *static_cast<const BSTR*>(item) : item);
            }
            if (FAILED(hr)) {
                SafeArrayDestroy(copy);
                return hr;
            }
        }
        dest->vt = source->vt;
        dest->parray = copy;
        return S_OK;
    }
    if (!IsHeldScalar(source->vt))
        return DISP_E_BADVARTYPE;
    *dest = *source;
    // After the plain assignment both variants hold the same pointer, so a string must be replaced
    // by its own copy and an interface needs one more reference; otherwise two clears would
    // release one ownership.
    if (source->vt == VT_BSTR && source->bstrVal) {
        dest->bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!dest->bstrVal) {
            VariantInit(dest);
            return E_OUTOFMEMORY;
        }
    } else if (source->vt == VT_UNKNOWN && source->punkVal) {
        source->punkVal->AddRef();
    }
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, std::uint16_t /*flags*/,
                          VARTYPE vt) {
    if (!dest || !source)
        return E_INVALIDARG;
    VARIANT result;
    // The zeroed union matters on failure: Convert may already have set vt to VT_UNKNOWN or an
    // array type, and VariantClear must then find a null pointer.
    VariantInit(&result);
    // An equal type is copied, which lets VT_NULL, arrays and references succeed although Convert
    // refuses them.
    HRESULT hr = source->vt == vt ? VariantCopy(&result, source) : Convert(*source, vt, result);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // The target is cleared after the result is complete, so it may be the source itself. The
    // assignment below hands over ownership, which is why result is not cleared on success.
    if (FAILED(hr = VariantClear(dest))) {
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}

} // extern "C"
