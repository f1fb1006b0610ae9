#include "state/ExprText.h"

const char* TrimLeadingBlanks(const char* text) {
    if (text == nullptr) return nullptr;
    while (*text == ' ') ++text;
    return text;
}

void RemoveBlanks(std::string& text) { std::erase(text, ' '); }

void NormalizeExprSigns(std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char before = i > 0 ? text[i - 1] : '\0';
        // A comma opens the second argument of POW and LOG, so a sign after it is unary as after '('.
        bool opens = before == '(' || before == ',';
        if (c == '-') {
            if (i == 0) out += "0+-";
            else if (opens || before == '*' || before == '/') out += '-';
            else out += "+-";
        } else if (c == '+') {
            if (i == 0 || opens) out += "0+";
            else if (before == '*' || before == '/') continue;
            else out += '+';
        } else {
            out += c;
        }
    }
    text.swap(out);
}
