#pragma once
// Compares a picture of a window with a reference PNG kept in the repository, pixel by pixel.
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <string>

class QComboBox;
class QWidget;

namespace lm::test {

// Compares Image with the PNG tests/<Reference> of the source tree (an absolute path is taken as
// it is). Both are compared as 32-bit ARGB, every pixel exactly. On a difference the failure
// gives the number of differing pixels and their bounding box, and names the picture now and a
// diff picture (differing pixels red on a faded copy) written into $LM_GRAB_DIR, else into the
// test's temporary folder. With LM_UPDATE_IMAGE_REFERENCES=1 a differing or missing reference
// is written instead and the comparison passes.
::testing::AssertionResult MatchesImageReference(const QImage& image, const std::string& reference);

// Makes pictures of windows the same from run to run: the text cursor does not blink, menus and
// lists open without animation, and the mouse pointer is off every window (no hover).
void SteadyScreen();

// Window shown (not modal), drawn, taken as a picture, and hidden again. Its timers are stopped
// first, so that the picture is the window as it first appears however slow the machine is.
QImage ShownPicture(QWidget& window);

// The open list of Box as it drops down; the list is closed again. A hidden window of Box is
// shown for it and hidden again.
QImage OpenListPicture(QComboBox& box);

// Paints the area of Part, a widget inside Grabbed (the widget Image was grabbed from), or only
// Area of it (in Part's coordinates), in one flat colour: for what differs from run to run,
// such as a temporary folder's name. A Part that is hidden there is left alone.
void MaskWidget(QImage& image, const QWidget& grabbed, const QWidget& part,
                const QRect& area = QRect());

} // namespace lm::test
