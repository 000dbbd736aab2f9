#pragma once
// VARIANT values, allocated and cleared by this shared library. Held types: VT_EMPTY, VT_NULL,
// VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT, VT_UINT, VT_R4, VT_R8, VT_BOOL,
// VT_ERROR, VT_BSTR, VT_UNKNOWN, and VT_ARRAY combined with a safe array element type.
#include "platform/ole/HResult.h"
#include "platform/ole/shared/Bstr.h"
#include "platform/ole/shared/SafeArray.h"
#include "platform/ole/shared/VarType.h"

#include <cstdint>

namespace lm::ole {
class IUnknown;
}

struct VARIANT {
    VARTYPE vt;
    std::uint16_t wReserved1, wReserved2, wReserved3;
    union {
        std::int8_t cVal;
        std::uint8_t bVal;
        std::int16_t iVal;
        std::uint16_t uiVal;
        std::int32_t lVal;
        std::uint32_t ulVal;
        std::int32_t intVal;
        std::uint32_t uintVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        lm::ole::IUnknown* punkVal;
        SAFEARRAY* parray;
    };
};

extern "C" {
// Sets VT_EMPTY without looking at the old content.
LM_OLE_API void VariantInit(VARIANT* value);
// Frees what the value owns (string, array, reference) and sets VT_EMPTY. E_INVALIDARG for a
// null value, DISP_E_BADVARTYPE for a type this library does not hold (left as it was),
// DISP_E_ARRAYISLOCKED for a locked array (left as it was).
LM_OLE_API HRESULT VariantClear(VARIANT* value);
// Clears *Dest, then makes it a deep copy of *Source (new string, new array, added
// reference). On failure *Dest is VT_EMPTY.
LM_OLE_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);
// Converts *Source to type Vt into *Dest (Dest may equal Source). Scalars convert among each
// other (Booleans as -1/0, reals to integers halves to even, range checked: DISP_E_OVERFLOW);
// to VT_BSTR numbers give decimal text ("True"/"False" for Booleans); from VT_BSTR decimal
// text is read strictly. VT_EMPTY gives 0 or "". Anything else: DISP_E_TYPEMISMATCH, *Dest
// unchanged.
LM_OLE_API HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, std::uint16_t flags,
                                     VARTYPE vt);
}

namespace lm::ole {

// Sets *Value (cleared first) to a 32-bit integer, a Boolean or a new string.
inline void SetVariantI4(VARIANT* value, std::int32_t number) {
    VariantClear(value);
    value->vt = VT_I4;
    value->lVal = number;
}
inline void SetVariantBool(VARIANT* value, bool flag) {
    VariantClear(value);
    value->vt = VT_BOOL;
    value->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}
inline void SetVariantBstr(VARIANT* value, const std::u16string& text) {
    VariantClear(value);
    value->vt = VT_BSTR;
    value->bstrVal = U16ToBstr(text);
}

// Clears the value it holds when it goes.
class ScopedVariant {
public:
    ScopedVariant() { VariantInit(&v_); }
    ~ScopedVariant() { VariantClear(&v_); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    VARIANT* Ptr() { return &v_; }
    VARIANT& Get() { return v_; }
    const VARIANT& Get() const { return v_; }

private:
    VARIANT v_;
};

} // namespace lm::ole
