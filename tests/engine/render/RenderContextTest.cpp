// The record a rendering is drawing, as its context gives it.
#include "engine/render/RenderContext.h"
#include "engine/layout/LayoutReadingState.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// One call: whether the context has lines at all, the index it is given, and the record expected
// back.
struct RecordCase {
    bool withLines;
    int recordIndex;
    const char* record;
};

// The list has three lines, so indexes 0 to 2 give a record, the header included. Index 3, just
// past the end, and -1 give an empty text instead of reading outside the list, and so does any
// index tried while the lines pointer is null.
TEST(RenderContext, CurrentRecordIsTheLineAtTheRecordIndexOrEmpty) {
    const AnsiStringList lines = {"header\t", "typtxt\tdatEtt\t", "typtxt\tdatTre\t"};
    const RecordCase cases[] = {
        {true, 1, "typtxt\tdatEtt\t"},
        {true, 2, "typtxt\tdatTre\t"},
        {true, 0, "header\t"},
        {true, -1, ""},
        {true, 3, ""},
        {false, -1, ""},
        {false, 0, ""},
        {false, 1, ""},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.withLines ? "lines, " : "no lines, ") << "index " << c.recordIndex);
        LayoutReadingState state;
        RenderContext ctx{state};
        ctx.lines = c.withLines ? &lines : nullptr;
        ctx.recordIndex = c.recordIndex;
        EXPECT_EQ(ctx.CurrentRecord(), c.record);
    }
}

} // namespace
} // namespace lm
