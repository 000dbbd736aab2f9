// The handles of a selection frame: which one lies under a point, and the cursor each shows.
#include "editor/card/FrameDrag.h"

#include <gtest/gtest.h>

namespace lm::editor {
namespace {

TEST(FrameHandles, EachCornerAndSideMiddleHasAHandleFivePixelsDeep) {
    // A 40 x 30 frame: the middles lie at 20 and 15.
    struct Case {
        int x, y, handle;
    };
    const Case cases[] = {
        {0, 0, 1},   {4, 4, 1},   {5, 0, 0},   {0, 5, 0},               // top left
        {19, 0, 2},  {21, 4, 2},  {18, 0, 0},  {22, 0, 0},  {20, 5, 0}, // top middle
        {36, 0, 3},  {39, 4, 3},  {35, 0, 0},  {36, 5, 0},              // top right
        {0, 14, 4},  {4, 16, 4},  {0, 13, 0},  {0, 17, 0},  {5, 15, 0}, // left middle
        {36, 14, 5}, {39, 16, 5}, {35, 15, 0}, {36, 17, 0},             // right middle
        {0, 26, 6},  {4, 29, 6},  {0, 25, 0},  {5, 29, 0},              // bottom left
        {19, 26, 7}, {21, 29, 7}, {20, 25, 0}, {22, 29, 0},             // bottom middle
        {36, 26, 8}, {39, 29, 8}, {35, 29, 0}, {39, 25, 0},             // bottom right
        {20, 15, 0}, {10, 10, 0},                                       // inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameDrag::HandleAt(c.x, c.y, 40, 30), c.handle) << c.x << "," << c.y;
}

TEST(FrameHandles, TheCursorFollowsTheHandlesDirection) {
    const Qt::CursorShape cursors[] = {
        Qt::DragMoveCursor,  Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
    for (int handle = 0; handle <= 8; ++handle)
        EXPECT_EQ(FrameDrag::HandleCursor(handle), cursors[handle]) << handle;
}

} // namespace
} // namespace lm::editor
