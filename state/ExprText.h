#pragma once
// Text steps that the expression evaluator applies to an expression before it parses it.
#include <string>

// The text from its first character that is not a blank (code 32); null for null. Trailing blanks
// stay; an all-blank text gives the empty text.
const char* TrimLeadingBlanks(const char* text);

// Removes every blank (code 32), keeping the order of the other characters.
void RemoveBlanks(std::string& text);

// Rewrites the signs so that every minus reaching the parser is the negation operator and a
// subtraction is the addition of a negated operand. Each rule looks at the character before the
// sign in the text as it was:
//   '-' first: "0+-";  after '(', ',', '*' or '/': "-";  elsewhere: "+-".
//   '+' first, after '(' or ',': "0+";  after '*' or '/': dropped;  elsewhere: "+".
// (5--2 becomes 5+-+-2, which the parser refuses as an operand is missing.)
void NormalizeExprSigns(std::string& text);
