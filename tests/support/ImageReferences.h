#pragma once
// Compares a picture of a window with a reference PNG kept in the repository, pixel by pixel.
#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace lm::test {

// Compares Image with the PNG tests/<Reference> of the source tree (an absolute path is taken as
// it is). Both are compared as 32-bit ARGB, every pixel exactly. On a difference the failure
// gives the number of differing pixels and their bounding box, and names the picture now and a
// diff picture (differing pixels red on a faded copy) written into $LM_GRAB_DIR, else into the
// test's temporary folder. With LM_UPDATE_IMAGE_REFERENCES=1 a differing or missing reference
// is written instead and the comparison passes.
::testing::AssertionResult MatchesImageReference(const QImage& image, const std::string& reference);

} // namespace lm::test
