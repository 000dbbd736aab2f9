/*
 * Checks ownership and conversion of variants: clearing frees what a value owns, copying
 * duplicates it down to nested elements, and changing the type converts strictly. A conversion
 * that fails must leave the destination as it was. ScopedVariant objects look after their own
 * values; plain VARIANTs are cleared by hand when they hold a string or an array.
 */
#include "platform/ole/shared/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lm::ole::BstrToU16;
using lm::ole::ScopedVariant;

TEST(OleVariant, ClearFreesWhatTheValueOwns) {
    VARIANT value;
    VariantInit(&value);
    EXPECT_EQ(value.vt, VT_EMPTY);
    lm::ole::SetVariantBstr(&value, u"text");
    EXPECT_EQ(VariantClear(&value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);

    // The array flag is combined with the element type, which must match the type the array is
    // created with.
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = SafeArrayCreateVector(VT_UI1, 0, 8);
    void* data = nullptr;
    SafeArrayAccessData(value.parray, &data);
    // Clearing fails while the array is locked, and the variant keeps its pointer, which the next
    // line needs to release the lock.
    EXPECT_EQ(VariantClear(&value), DISP_E_ARRAYISLOCKED);
    SafeArrayUnaccessData(value.parray);
    EXPECT_EQ(VariantClear(&value), S_OK);

    // A tag outside the supported types is refused, because clearing cannot know what such a value
    // owns.
    value.vt = 0x0FFE;
    EXPECT_EQ(VariantClear(&value), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(OleVariant, CopyIsDeep) {
    ScopedVariant source;
    source.Get().vt = VT_ARRAY | VT_VARIANT;
    // Two elements with indices 2 and 3. The unusual lower bound makes it visible whether a copy
    // keeps the bounds or starts again at 0.
    source.Get().parray = SafeArrayCreateVector(VT_VARIANT, 2, 2);
    ScopedVariant item;
    lm::ole::SetVariantBstr(item.Ptr(), u"model");
    const std::int32_t index = 2;
    SafeArrayPutElement(source.Get().parray, &index, item.Ptr());

    ScopedVariant copy;
    // The destination already holds a number, which the copy has to replace, type included.
    lm::ole::SetVariantI4(copy.Ptr(), 5);
    ASSERT_EQ(VariantCopy(copy.Ptr(), source.Ptr()), S_OK);
    ASSERT_EQ(copy.Get().vt, VT_ARRAY | VT_VARIANT);
    // Both variants destroy their array at the end of the test, so they must not share one.
    ASSERT_NE(copy.Get().parray, source.Get().parray);
    ScopedVariant read;
    ASSERT_EQ(SafeArrayGetElement(copy.Get().parray, &index, read.Ptr()), S_OK);
    EXPECT_EQ(BstrToU16(read.Get().bstrVal), u"model");
    std::int32_t low = 0;
    SafeArrayGetLBound(copy.Get().parray, 1, &low);
    EXPECT_EQ(low, 2);
}

VARIANT MakeI4(std::int32_t v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}
VARIANT MakeR8(double v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_R8;
    x.dblVal = v;
    return x;
}
// VARIANT_TRUE is -1 with all bits set, not 1, which is why the table below expects -1 after
// conversion to an integer.
VARIANT MakeBool(bool v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BOOL;
    x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return x;
}
// Allocates a string owned by the returned variant, so the receiver has to clear it. The helpers
// for numbers and booleans return values that own nothing.
VARIANT MakeText(const char16_t* v) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BSTR;
    x.bstrVal = SysAllocString(v);
    return x;
}

// Which expectation counts depends on the target type: number for VT_I4 and text for VT_BSTR. On
// failure neither is looked at. The source is owned by the table entry.
struct ChangeCase {
    const char* name;
    VARIANT source;
    VARTYPE to;
    HRESULT result;
    std::int64_t number; // when converting to an integer type
    std::u16string text; // when converting to VT_BSTR
};

TEST(OleVariant, ChangeTypeConvertsNumbersAndTextStrictly) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and the text 7.5 gives 8. An
    // integer above 255 overflows a byte, and text must be a number from start to end, so 12.5abc
    // is refused instead of being read as 12.5.
    ChangeCase cases[] = {
        {"int to text", MakeI4(-42), VT_BSTR, S_OK, 0, u"-42"},
        {"text to int", MakeText(u"20240001"), VT_I4, S_OK, 20240001, u""},
        {"real halves to even (down)", MakeR8(2.5), VT_I4, S_OK, 2, u""},
        {"real halves to even (up)", MakeR8(3.5), VT_I4, S_OK, 4, u""},
        {"boolean is -1", MakeBool(true), VT_I4, S_OK, -1, u""},
        {"boolean text", MakeBool(false), VT_BSTR, S_OK, 0, u"False"},
        {"real text", MakeR8(0.25), VT_BSTR, S_OK, 0, u"0.25"},
        {"byte range", MakeI4(300), VT_UI1, DISP_E_OVERFLOW, 0, u""},
        {"trailing junk", MakeText(u"12.5abc"), VT_I4, DISP_E_TYPEMISMATCH, 0, u""},
        {"not a number", MakeText(u"nan"), VT_R8, DISP_E_TYPEMISMATCH, 0, u""},
        {"empty text", MakeText(u""), VT_I4, DISP_E_TYPEMISMATCH, 0, u""},
        {"real text to int", MakeText(u"7.5"), VT_I4, S_OK, 8, u""},
    };
    for (ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVariant out;
        // A known value in the destination lets the failure branch see whether anything was
        // changed.
        lm::ole::SetVariantI4(out.Ptr(), 99);
        EXPECT_EQ(VariantChangeType(out.Ptr(), &c.source, 0, c.to), c.result);
        if (c.result == S_OK) {
            // Must hold before a union member is read, since reading the number as a string
            // pointer would be invalid.
            ASSERT_EQ(out.Get().vt, c.to);
            if (c.to == VT_BSTR) {
                EXPECT_EQ(BstrToU16(out.Get().bstrVal), c.text);
            } else if (c.to == VT_I4) {
                EXPECT_EQ(out.Get().lVal, c.number);
            }
        } else {
            EXPECT_EQ(out.Get().vt, VT_I4); // left as it was
            EXPECT_EQ(out.Get().lVal, 99);
        }
        // Frees the strings made by MakeText; a converted result has its own storage and is
        // released by out.
        VariantClear(&c.source);
    }
}

TEST(OleVariant, ChangeTypeInPlace) {
    VARIANT value = MakeText(u"15");
    // Source and destination are the same variant, so the text must be read before the old string
    // is freed.
    EXPECT_EQ(VariantChangeType(&value, &value, 0, VT_I4), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 15);
    VARIANT empty;
    VariantInit(&empty);
    // An empty variant converts to a string of length zero and not to an error. The number 15 in
    // the destination is replaced.
    EXPECT_EQ(VariantChangeType(&value, &empty, 0, VT_BSTR), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(SysStringLen(value.bstrVal), 0u);
    VariantClear(&value);
}

} // namespace
