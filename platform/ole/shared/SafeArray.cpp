/*
 * Creates, locks, reads and frees one-dimensional arrays whose element type sits in a hidden field
 * in front of the public structure. SafeArrayCreateVector lays out that block and the zeroed
 * elements; functions that need the type find it again by stepping back from the SAFEARRAY
 * pointer. Element access goes through ElementAt for the bounds check, then copies strings and
 * variants deeply and other types bytewise. While the lock count is above zero, the array can be
 * neither destroyed nor given new elements through SafeArrayPutElement.
 */
#include "platform/ole/shared/SafeArray.h"

#include "platform/ole/shared/Variant.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The array with its element type in front, out of the caller's sight.
struct ArrayBlock {
    VARTYPE vt;
    SAFEARRAY array;
};

// The pointer must come from SafeArrayCreateVector: a SAFEARRAY built by hand has no ArrayBlock
// around it, and this would reach memory that is not part of it.
ArrayBlock* BlockOf(SAFEARRAY* array) {
    return reinterpret_cast<ArrayBlock*>(reinterpret_cast<unsigned char*>(array) -
                                         offsetof(ArrayBlock, array));
}

// Size 0 means the type cannot be an element, which makes SafeArrayCreateVector give null. A type
// that owns memory also needs a case in ClearElements and in both element functions.
std::uint32_t ElementSize(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_R8:
        return 8;
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

// Frees the strings and clears the variants held.
void ClearElements(ArrayBlock* block) {
    SAFEARRAY& a = block->array;
    if (!a.pvData)
        return;
    const std::uint32_t count = a.rgsabound[0].cElements;
    if (block->vt == VT_BSTR) {
        auto* items = static_cast<BSTR*>(a.pvData);
        for (std::uint32_t i = 0; i < count; ++i)
            SysFreeString(items[i]);
    } else if (block->vt == VT_VARIANT) {
        auto* items = static_cast<VARIANT*>(a.pvData);
        for (std::uint32_t i = 0; i < count; ++i)
            VariantClear(&items[i]);
    }
}

// The element at *Index, or null when the index is outside the bounds.
void* ElementAt(SAFEARRAY* array, const std::int32_t* index) {
    // The subtraction is done in 64 bits because bounds may lie far apart: index 2147483647 with
    // lower bound -2147483648 gives 4294967295, which a 32-bit int cannot hold.
    const std::int64_t offset = std::int64_t(*index) - array->rgsabound[0].lLbound;
    if (offset < 0 || offset >= std::int64_t(array->rgsabound[0].cElements))
        return nullptr;
    return static_cast<unsigned char*>(array->pvData) + offset * array->cbElements;
}

} // namespace

extern "C" {

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, std::int32_t lowerBound, std::uint32_t count) {
    const std::uint32_t size = ElementSize(vt);
    if (size == 0)
        return nullptr;
    // The highest index must fit a signed 32-bit integer: lower bound 2147483647 is accepted with
    // one element and refused with two.
    if (count > 0 && std::int64_t(lowerBound) + count - 1 > 0x7FFFFFFF)
        return nullptr;
    // Limits the element data to 2147483647 bytes, so 268435455 VT_R8 elements pass and 268435456
    // do not.
    if (std::uint64_t(count) * size > 0x7FFFFFFFu)
        return nullptr;
    auto* block = static_cast<ArrayBlock*>(std::calloc(1, sizeof(ArrayBlock)));
    if (!block)
        return nullptr;
    // An empty array keeps pvData null, which ClearElements and free both accept.
    if (count > 0) {
        block->array.pvData = std::calloc(count, size);
        if (!block->array.pvData) {
            std::free(block);
            return nullptr;
        }
    }
    block->vt = vt;
    SAFEARRAY& a = block->array;
    a.cDims = 1;
    a.fFeatures = FADF_HAVEVARTYPE;
    if (vt == VT_BSTR)
        a.fFeatures |= FADF_BSTR;
    if (vt == VT_VARIANT)
        a.fFeatures |= FADF_VARIANT;
    a.cbElements = size;
    a.rgsabound[0] = {count, lowerBound};
    // Zero bytes are VT_EMPTY variants and null strings already.
    return &a;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, std::uint32_t dims, const SAFEARRAYBOUND* bounds) {
    if (dims != 1 || !bounds)
        return nullptr;
    return SafeArrayCreateVector(vt, bounds[0].lLbound, bounds[0].cElements);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array)
        return S_OK;
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    ArrayBlock* block = BlockOf(array);
    ClearElements(block);
    std::free(array->pvData);
    std::free(block);
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, std::uint32_t dim, std::int32_t* out) {
    if (!array || !out)
        return E_INVALIDARG;
    if (dim != 1)
        return DISP_E_BADINDEX;
    *out = array->rgsabound[0].lLbound;
    return S_OK;
}

// Adds in 64 bits before narrowing: lower bound 5 with 3 elements gives 5 + 3 - 1 = 7.
HRESULT SafeArrayGetUBound(SAFEARRAY* array, std::uint32_t dim, std::int32_t* out) {
    if (!array || !out)
        return E_INVALIDARG;
    if (dim != 1)
        return DISP_E_BADINDEX;
    *out = static_cast<std::int32_t>(std::int64_t(array->rgsabound[0].lLbound) +
                                     array->rgsabound[0].cElements - 1);
    return S_OK;
}

std::uint32_t SafeArrayGetDim(SAFEARRAY* array) {
    return array ? array->cDims : 0;
}

std::uint32_t SafeArrayGetElemsize(SAFEARRAY* array) {
    return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* out) {
    if (!array || !out)
        return E_INVALIDARG;
    *out = BlockOf(array)->vt;
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
    if (!array)
        return E_INVALIDARG;
    // Wrapping round to 0 would make a locked array look unlocked and let it be destroyed.
    if (array->cLocks == 0xFFFFFFFFu)
        return E_UNEXPECTED;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (!array || !data)
        return E_INVALIDARG;
    // The lock comes before the pointer is handed out, so the data cannot be freed by
    // SafeArrayDestroy while the caller uses it.
    const HRESULT hr = SafeArrayLock(array);
    if (FAILED(hr))
        return hr;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
    return SafeArrayUnlock(array);
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const std::int32_t* index, void* out) {
    if (!array || !index || !out)
        return E_INVALIDARG;
    void* item = ElementAt(array, index);
    if (!item)
        return DISP_E_BADINDEX;
    switch (BlockOf(array)->vt) {
    case VT_BSTR: {
        const BSTR text = *static_cast<BSTR*>(item);
        // A null string is copied as null and is not an error; taking the length from the prefix
        // keeps characters after an embedded 0.
        BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        if (text && !copy)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(out) = copy;
        return S_OK;
    }
    case VT_VARIANT: {
        auto* target = static_cast<VARIANT*>(out);
        // The target is treated as raw memory, so anything it already owned is not released here.
        VariantInit(target);
        return VariantCopy(target, static_cast<VARIANT*>(item));
    }
    default:
        std::memcpy(out, item, array->cbElements);
        return S_OK;
    }
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const std::int32_t* index, const void* value) {
    if (!array || !index)
        return E_INVALIDARG;
    void* item = ElementAt(array, index);
    if (!item)
        return DISP_E_BADINDEX;
    // Even a lock held by the caller blocks the store, so this cannot be called between
    // SafeArrayAccessData and SafeArrayUnaccessData.
    if (array->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    switch (BlockOf(array)->vt) {
    case VT_BSTR: {
        const auto text = static_cast<BSTR>(const_cast<void*>(value));
        // The copy is made before the old string is freed, so running out of memory leaves the
        // element as it was, and storing an element's own string back into it works.
        BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        if (text && !copy)
            return E_OUTOFMEMORY;
        auto* slot = static_cast<BSTR*>(item);
        SysFreeString(*slot);
        *slot = copy;
        return S_OK;
    }
    case VT_VARIANT:
        if (!value)
            return E_INVALIDARG;
        return VariantCopy(static_cast<VARIANT*>(item), static_cast<const VARIANT*>(value));
    default:
        if (!value)
            return E_INVALIDARG;
        std::memcpy(item, value, array->cbElements);
        return S_OK;
    }
}

} // extern "C"
