/*
 * Checks how result codes become exceptions: the message format of ComError and the rule by which
 * OleCheck throws or passes a code through.
 */
#include "platform/ole/HResult.h"

#include <gtest/gtest.h>

namespace lm::ole {
namespace {

TEST(OleHResult, ErrorsCarryTheCodeAndText) {
    const ComError known(E_FAIL);
    EXPECT_EQ(known.Code(), E_FAIL);
    EXPECT_STREQ(known.what(), "OLE error 80004005: Unspecified error");
    // Text supplied by the caller replaces the standard description of the code.
    const ComError given(REGDB_E_CLASSNOTREG, "vzW25COM.vzCapture");
    EXPECT_STREQ(given.what(), "OLE error 80040154: vzW25COM.vzCapture");
    // A code without a description ends after its eight hex digits, with no colon.
    EXPECT_STREQ(ComError(MakeHResult(0x8ABC0001u)).what(), "OLE error 8ABC0001");
}

TEST(OleHResult, OleCheckRaisesOnlyFailures) {
    EXPECT_EQ(OleCheck(S_OK), S_OK);
    // S_FALSE is a success code and must come back unchanged, not folded into S_OK.
    EXPECT_EQ(OleCheck(S_FALSE), S_FALSE);
    try {
        OleCheck(E_INVALIDARG);
        FAIL() << "no error raised";
    } catch (const ComError& e) {
        EXPECT_EQ(e.Code(), E_INVALIDARG);
        EXPECT_STREQ(e.what(), "OLE error 80070057: The parameter is incorrect");
    }
    EXPECT_TRUE(FAILED(E_NOINTERFACE));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

} // namespace
} // namespace lm::ole
