#include "state/TextLines.h"

int ReadTextLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = EOF;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(char(c));
    }
    if (!any) return -1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
}

bool IsNotSingleChar(std::string_view text, char c) { return !(text.size() == 1 && text[0] == c); }
