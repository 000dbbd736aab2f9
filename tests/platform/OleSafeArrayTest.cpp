/*
 * Exercises one-dimensional safe arrays: creation, bounds, locking, element access and conversion
 * to and from byte vectors. Elements are copied on the way in and out, so the tests free their own
 * strings apart from those in the array. Direct access to the data takes a lock, and the array can
 * be neither changed by element nor destroyed until that lock is released.
 */
#include "platform/ole/shared/SafeArray.h"
#include "platform/ole/shared/Variant.h"

#include <gtest/gtest.h>

namespace {

struct VectorCase {
    VARTYPE vt;
    std::int32_t lowerBound;
    std::uint32_t count;
    std::uint32_t elementSize;
};

TEST(OleSafeArray, VectorsHaveTheirBoundsAndElementSize) {
    // The cases cover zero, positive and negative lower bounds, an array without elements, and
    // element types that own memory.
    const VectorCase cases[] = {
        {VT_UI1, 0, 10, 1},
        {VT_UI1, 5, 3, 1},
        {VT_I4, -2, 4, 4},
        {VT_BSTR, 1, 2, sizeof(BSTR)},
        {VT_VARIANT, 0, 0, sizeof(VARIANT)},
        {VT_R8, 0, 1, 8},
    };
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(c.vt);
        SAFEARRAY* array = SafeArrayCreateVector(c.vt, c.lowerBound, c.count);
        ASSERT_NE(array, nullptr);
        // No case has a bound of 99, so an output left unwritten is noticed.
        std::int32_t low = 99, high = 99;
        EXPECT_EQ(SafeArrayGetLBound(array, 1, &low), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(array, 1, &high), S_OK);
        EXPECT_EQ(low, c.lowerBound);
        // The upper bound is inclusive: -2 with four elements gives 1. An empty array starting at
        // 0 gives -1, one below its lower bound.
        EXPECT_EQ(high, c.lowerBound + std::int32_t(c.count) - 1);
        EXPECT_EQ(SafeArrayGetDim(array), 1u);
        EXPECT_EQ(SafeArrayGetElemsize(array), c.elementSize);
        VARTYPE vt = VT_EMPTY;
        EXPECT_EQ(SafeArrayGetVartype(array, &vt), S_OK);
        EXPECT_EQ(vt, c.vt);
        // Dimensions are numbered from 1, and a vector has just that one.
        EXPECT_EQ(SafeArrayGetLBound(array, 2, &low), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    }
}

TEST(OleSafeArray, RefusesUnsupportedShapes) {
    EXPECT_EQ(SafeArrayCreateVector(VT_UNKNOWN, 0, 1), nullptr);
    // The upper bound would be 0x7FFFFFFF + 2 - 1, one more than a signed 32-bit index can hold.
    EXPECT_EQ(SafeArrayCreateVector(VT_UI1, 0x7FFFFFFF, 2), nullptr); // upper bound overflows
    // Each entry gives the element count first and the lower bound second, so this asks for 2 x 3
    // elements.
    const SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_UI1, 2, bounds), nullptr);
    // Destroying null succeeds, so clean-up code needs no test of its own, whereas a query on null
    // is an error.
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
    EXPECT_EQ(SafeArrayGetLBound(nullptr, 1, nullptr), E_INVALIDARG);
}

TEST(OleSafeArray, AccessLocksTheArrayAgainstDestruction) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 4);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
    ASSERT_NE(data, nullptr);
    // Writes through the raw pointer, where offset 3 matches index 3 because the lower bound is 0.
    static_cast<std::uint8_t*>(data)[3] = 7;
    // The refused call must leave the array intact, since it is read again below.
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    const std::int32_t index = 3;
    // Differs from the stored 7, so a put that went through in spite of the lock would show up in
    // the later read.
    std::uint8_t value = 1;
    EXPECT_EQ(SafeArrayPutElement(array, &index, &value), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
    // Each release needs a matching access; a second one finds no lock to undo.
    EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayGetElement(array, &index, &value), S_OK);
    EXPECT_EQ(value, 7);
    // With the lock gone, the same call that was refused before succeeds.
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(OleSafeArray, ElementsAreCopiedInAndOutWithinTheBounds) {
    SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 1, 2);
    BSTR text = lm::ole::U16ToBstr(u"pad");
    // The valid indices are 1 and 2, so 0 and 3 lie just outside on either side.
    const std::int32_t first = 1, outside = 3, below = 0;
    // A string element is passed as the BSTR itself, while a number such as the byte above is
    // passed by its address.
    EXPECT_EQ(SafeArrayPutElement(strings, &first, text), S_OK);
    SysFreeString(text); // the array keeps its own copy
    BSTR copy = nullptr;
    // Reading hands out a new string that the caller has to free; the array's copy stays in place.
    EXPECT_EQ(SafeArrayGetElement(strings, &first, &copy), S_OK);
    EXPECT_EQ(lm::ole::BstrToU16(copy), u"pad");
    SysFreeString(copy);
    EXPECT_EQ(SafeArrayGetElement(strings, &outside, &copy), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetElement(strings, &below, &copy), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayDestroy(strings), S_OK); // frees the stored string

    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    lm::ole::ScopedVariant item;
    lm::ole::SetVariantBstr(item.Ptr(), u"serial");
    const std::int32_t zero = 0;
    EXPECT_EQ(SafeArrayPutElement(variants, &zero, item.Ptr()), S_OK);
    lm::ole::ScopedVariant read;
    EXPECT_EQ(SafeArrayGetElement(variants, &zero, read.Ptr()), S_OK);
    EXPECT_EQ(read.Get().vt, VT_BSTR);
    // Different pointers show that the string was copied. Sharing it would make both variants free
    // the same memory.
    EXPECT_NE(read.Get().bstrVal, item.Get().bstrVal);
    EXPECT_EQ(lm::ole::BstrToU16(read.Get().bstrVal), u"serial");
    EXPECT_EQ(SafeArrayDestroy(variants), S_OK);
}

TEST(OleSafeArray, ByteArraysCarryTheirBytesFromLowerToUpperBound) {
    // Contains a zero and the highest byte value, so a conversion that stops at zero or treats
    // bytes as signed would be noticed.
    const std::vector<std::uint8_t> bytes = {'B', 'M', 0, 255, 17};
    SAFEARRAY* array = lm::ole::ByteArrayFromBytes(bytes);
    std::vector<std::uint8_t> read;
    EXPECT_EQ(lm::ole::BytesFromByteArray(array, read), S_OK);
    EXPECT_EQ(read, bytes);
    SafeArrayDestroy(array);

    SAFEARRAY* shifted = SafeArrayCreateVector(VT_UI1, 10, 2);
    // With a lower bound of 10, index 11 is the second element. The first is never written and
    // reads as 0, so the result is {0, 42}: the vector starts at the lower bound, not at index 0.
    const std::int32_t index = 11;
    const std::uint8_t value = 42;
    SafeArrayPutElement(shifted, &index, &value);
    EXPECT_EQ(lm::ole::BytesFromByteArray(shifted, read), S_OK);
    EXPECT_EQ(read, (std::vector<std::uint8_t>{0, 42}));
    SafeArrayDestroy(shifted);

    SAFEARRAY* numbers = SafeArrayCreateVector(VT_I4, 0, 1);
    // Filled beforehand to show that a refused element type leaves the output vector untouched.
    read = {1};
    EXPECT_EQ(lm::ole::BytesFromByteArray(numbers, read), DISP_E_BADVARTYPE);
    EXPECT_EQ(read, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(lm::ole::BytesFromByteArray(nullptr, read), E_INVALIDARG);
    SafeArrayDestroy(numbers);
}

} // namespace
