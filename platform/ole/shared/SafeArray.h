#pragma once
// Safe arrays: one-dimensional arrays with a lower bound and an element count, made and freed
// by this shared library so that host, plug-in and runtime share one allocator.
//
// Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_BOOL, VT_I4, VT_UI4, VT_INT, VT_UINT, VT_R4,
// VT_R8, VT_ERROR, VT_BSTR, VT_VARIANT. New elements are zero (empty strings, VT_EMPTY
// variants). Destroying an array frees its strings and clears its variants.
#include "platform/ole/HResult.h"
#include "platform/ole/shared/Bstr.h"
#include "platform/ole/shared/VarType.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

struct SAFEARRAYBOUND {
    std::uint32_t cElements;
    std::int32_t lLbound;
};

struct SAFEARRAY {
    std::uint16_t cDims;      // always 1
    std::uint16_t fFeatures;  // FADF_* flags
    std::uint32_t cbElements; // bytes per element
    std::uint32_t cLocks;     // outstanding SafeArrayLock / SafeArrayAccessData calls
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

enum : std::uint16_t {
    FADF_BSTR = 0x0100,
    FADF_VARIANT = 0x0800,
    FADF_HAVEVARTYPE = 0x0080,
};

extern "C" {
// A new array of Count elements of type Vt, indexes LowerBound .. LowerBound + Count - 1; null
// for an unsupported type or when memory runs out.
LM_OLE_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, std::int32_t lowerBound,
                                            std::uint32_t count);
// Only one dimension is supported: other counts give null.
LM_OLE_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, std::uint32_t dims, const SAFEARRAYBOUND* bounds);
// Frees the array and its elements. S_OK for a null array; DISP_E_ARRAYISLOCKED while it is
// locked or accessed (nothing is freed then).
LM_OLE_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
// Dimension counts from 1; DISP_E_BADINDEX for another dimension, E_INVALIDARG for a null
// array or out. The upper bound of an empty array is LowerBound - 1.
LM_OLE_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, std::uint32_t dim, std::int32_t* out);
LM_OLE_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, std::uint32_t dim, std::int32_t* out);
LM_OLE_API std::uint32_t SafeArrayGetDim(SAFEARRAY* array);
LM_OLE_API std::uint32_t SafeArrayGetElemsize(SAFEARRAY* array);
LM_OLE_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* out);
// Locks the array and gives its element block (null for an empty array); every successful
// call needs one SafeArrayUnaccessData.
LM_OLE_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
// E_UNEXPECTED when the array is not locked.
LM_OLE_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
LM_OLE_API HRESULT SafeArrayLock(SAFEARRAY* array);
LM_OLE_API HRESULT SafeArrayUnlock(SAFEARRAY* array);
// Copies the element at *Index into *Out: a new BSTR for VT_BSTR (caller frees), a copy made
// with VariantCopy for VT_VARIANT (caller clears). DISP_E_BADINDEX outside the bounds.
LM_OLE_API HRESULT SafeArrayGetElement(SAFEARRAY* array, const std::int32_t* index, void* out);
// Stores a copy of *Value (a BSTR itself, not a pointer to it, for VT_BSTR; a VARIANT* for
// VT_VARIANT), freeing what the element held.
LM_OLE_API HRESULT SafeArrayPutElement(SAFEARRAY* array, const std::int32_t* index,
                                       const void* value);
}

namespace lm::ole {

// A new VT_UI1 array with lower bound 0 holding Bytes; null when memory runs out or the span
// is larger than an array can be.
inline SAFEARRAY* ByteArrayFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > 0x7FFFFFFFu)
        return nullptr;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<std::uint32_t>(bytes.size()));
    void* data = nullptr;
    if (!array || FAILED(SafeArrayAccessData(array, &data)))
        return array;
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(array);
    return array;
}

// The bytes of a one-dimensional VT_UI1 (or VT_I1) array from its lower to its upper bound.
// Fails with E_INVALIDARG for a null array, DISP_E_BADVARTYPE for another element type, or the
// error of SafeArrayAccessData; Out is then unchanged.
inline HRESULT BytesFromByteArray(SAFEARRAY* array, std::vector<std::uint8_t>& out) {
    if (!array)
        return E_INVALIDARG;
    VARTYPE vt = VT_EMPTY;
    HRESULT hr = SafeArrayGetVartype(array, &vt);
    if (FAILED(hr))
        return hr;
    if (vt != VT_UI1 && vt != VT_I1)
        return DISP_E_BADVARTYPE;
    std::int32_t low = 0, high = -1;
    if (FAILED(hr = SafeArrayGetLBound(array, 1, &low)) ||
        FAILED(hr = SafeArrayGetUBound(array, 1, &high)))
        return hr;
    void* data = nullptr;
    if (FAILED(hr = SafeArrayAccessData(array, &data)))
        return hr;
    const std::int64_t count = std::int64_t(high) - low + 1;
    const auto* first = static_cast<const std::uint8_t*>(data);
    if (count > 0 && first)
        out.assign(first, first + count);
    else
        out.clear();
    SafeArrayUnaccessData(array);
    return S_OK;
}

} // namespace lm::ole
