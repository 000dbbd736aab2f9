#pragma once
// Small layouts written as the editor writes them, for the document tests.
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <string>

namespace lm::editor::test {

// A document whose host folder is a private temporary folder holding logo/a.bmp (8 x 4) and
// logo/b.bmp (3 x 3); the decimal separator is "."; messages are collected.
class DocumentFixture {
public:
    DocumentFixture();
    ~DocumentFixture();
    LayoutDocument doc;
    lm::test::TempFolder folder;
    AnsiStringList messages;

    std::filesystem::path Write(const std::string& name, const AnsiStringList& lines) const;
    static std::string Bmp(int width, int height, gfx::Color colour);
};

inline const char* kHeader = "typcsz\tver4.12\twid85.60\thei53.98\t";

} // namespace lm::editor::test
