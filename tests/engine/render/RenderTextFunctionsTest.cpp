// The renderer's text functions: check digits, conditions and special texts.
#include "engine/render/RenderTextFunctions.h"
#include "engine/layout/FieldValues.h"

#include <gtest/gtest.h>
#include <map>

namespace lm {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(RenderTextFunctions, Mod10) {
    const TextCase cases[] = {
        {"Nr function_mod10(12345)", "Nr 5"},
        {"Nr function_mod10(+=12345)", "Nr 123455"},
        {"Nr function_mod10(12a45) end", "Nr  end"},
        {"Nr function_mod10() end", "Nr  end"},
        // The ")" that closes the argument ends it, not an earlier one.
        {"(a) function_mod10(12345) b", "(a) 5 b"},
        {"(a) function_mod10(+=7992739871) (c)", "(a) 79927398713 (c)"},
        // Only the first function is evaluated.
        {"function_mod10(1) function_mod10(2)", "8 function_mod10(2)"},
        // The name is recognised in its exact case only.
        {"FUNCTION_MOD10(12345)", "FUNCTION_MOD10(12345)"},
        // Without a closing parenthesis the argument and the rest are gone.
        {"x function_mod10(123", "x "},
        {"no function", "no function"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FunctionMod10(c.input), c.expected) << c.input;
}

TEST(RenderTextFunctions, FunctionIf) {
    const TextCase cases[] = {
        {"<function_if(a=A then yes else no)>", "<yes>"},
        {"<function_if(a=b then yes else no)>", "<no>"},
        {"<function_if(abc then yes else no)>", "<yes>"},
        {"<function_if(a=b then yes)>", "<>"},
        {"<function_if(a=a then yes)>", "<yes>"},
        // An empty else part leaves nothing of itself in the then part.
        {"<function_if(a=a then yes else )>", "<yes>"},
        {"(x) function_if(a=a then y else n) z", "(x) y z"},
        {"function_if(\xC5sa=\xE5sa then same else other)", "same"},
        {"no function here", "no function here"},
        {"function_if(a=a then 1) function_if(a=b then 2 else 3)",
         "1 function_if(a=b then 2 else 3)"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FunctionIf(c.input), c.expected) << c.input;
}

AnsiString Lookup(const AnsiString& name) {
    static const std::map<AnsiString, AnsiString> data = {
        {"Kund", "Andersson"}, {"Ort", "Lund"}, {"Tom", ""}};
    const auto it = data.find(name);
    return it == data.end() ? AnsiString() : it->second;
}

TEST(RenderTextFunctions, SpecialTexts) {
    const AnsiString longText(300, 'x');
    const struct {
        AnsiString input;
        AnsiString expected;
    } cases[] = {
        {"!!special:ft\"Nr \"!kd\"Kund\"!ft\" i \"!kd\"Ort\"!", "Nr Andersson i Lund"},
        {"!!SPECIAL:FT\"A\"!KD\"Ort\"!", "ALund"},
        {"!!special:kd3\"Kund\"!", FormatFieldValue("3", "Andersson")},
        {"!!special:ft\"[\"!kd\"Saknas\"!kd\"Tom\"!ft\"]\"!", "[]"},
        // An item that is neither fixed text nor a field is left out; the rest stays.
        {"!!special:ft\"A\"!xx\"B\"!ft\"C\"!kd\"Ort\"!", "ACLund"},
        {"!!special:ft\"A\"!zz", "A"},
        // Quotes inside fixed text that are not followed by "!".
        {"!!special:ft\"say \"hi\" now\"!", "say \"hi\" now"},
        // Texts are not cut after 250 characters.
        {"!!special:ft\"" + longText + "\"!kd\"Ort\"!", longText + "Lund"},
        {"!!special:ft\"function_if(\"!kd\"Ort\"!ft\"=LUND then south else north)\"!", "south"},
        {"!!special:", ""},
        // A "!" inside the last fixed text starts no items of its own.
        {"!!special:ft\"Hej!ft\"du\"!", "Hej!ft\"du"},
        {"!!special:ft\"Stopp!kd\"Ort\"!", "Stopp!kd\"Ort"},
        {"!!special:kd\"Kund\"!ft\"!kd\"Ort\"!", "Andersson!kd\"Ort"},
        // The items before an unknown one are passed over by their length, a field's format
        // included.
        {"!!special:kddd.mm.yyyy\"Kund\"!ft\"!kd\"Ort\"!zz\"x\"!",
         FormatFieldValue("dd.mm.yyyy", "Andersson") + "!kd\"Ort"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandSpecialText(c.input, Lookup), c.expected) << c.input;
}

} // namespace
} // namespace lm
