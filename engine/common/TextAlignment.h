#pragma once
// Horizontal alignment and vertical layout of a label's text.

namespace lm {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

} // namespace lm
