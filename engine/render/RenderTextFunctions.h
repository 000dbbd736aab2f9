#pragma once
// The text functions of the renderer: the expansion of special texts, "function_if(" and
// "function_mod10(".
#include "platform/text/AnsiString.h"

#include <functional>

namespace lm {

// The value of a card data field by name.
using CardValueLookup = std::function<AnsiString(const AnsiString& name)>;

// The items of a special text joined: fixed texts as they are, fields looked up (and
// formatted when the item has a format); an item that is neither is left out and the items
// after it are still taken. A result holding "function_if(" is passed through FunctionIf.
AnsiString ExpandSpecialText(const AnsiString& text, const CardValueLookup& lookup);

// The first "function_if(COND then A else B)" in Text replaced by A when COND (X=Y) holds
// without regard to case, else by B. Text without the function is returned unchanged.
AnsiString FunctionIf(const AnsiString& text);

// The first "function_mod10(DIGITS)" in Text replaced by the Luhn check digit of DIGITS,
// or with "+=DIGITS" by the digits followed by their check digit; an argument that is not
// an integer gives nothing. Text without the function is returned unchanged.
AnsiString FunctionMod10(const AnsiString& text);

} // namespace lm
