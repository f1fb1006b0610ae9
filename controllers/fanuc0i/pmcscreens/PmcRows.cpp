#include "controllers/fanuc0i/pmcscreens/PmcRows.h"

#include <cstdio>

namespace fanuc0i {

std::string PmcFormat(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::vector<PmcRow> PmcMenuRows() {
    return {{"SELECT ONE", "", "FOLLOWING SOFT KEYS"},
            {},
            {"PMCLAD", ":", "DYNAMIC LADDER DISPLAY"},
            {"PMCDGN", ":", "DIAGNOSIS FUNCTION"},
            {"PMCPRM", ":", "PARAMETER(T/C/K/D)"},
            {},
            {"I/O", ":", "I/O SEQUENCE PROGRAM"}};
}

std::vector<PmcRow> PmcEditRows() {
    return {{"SELECT ONE", "", "FOLLOWING SOFT KEYS"},
            {},
            {"TITLE", ":", "TITLE DATA"},
            {"LADDER", ":", "LADDER DIAGRAM"},
            {"SYMBOL", ":", "SYMBOL & COMMENT DATA"},
            {"MESSAGE", "", "MESSAGE DATA"},
            {"CLEAR", ":", "CLEAR DATA"},
            {"CROSS", ":", "CROSS REFERENCE"}};
}

std::vector<PmcRow> PmcTitleRows() {
    return {{"PMC PROGRAM NO. ", ":", "000000"},
            {"EDITION NO.", ":", "000"},
            {"PMC CONTROL PROGRAM", ":", " "},
            {"SERIES:00000B", ":", "EDITION:00"},
            {"(SERIES:00000B", "", "EDITION:00)"},
            {"PMC TYPE CONTROL", ":", "SA1 PROGRAM :SA1"},
            {"  MEMORY USED", ":", "00000.0KB"},
            {"LADDER ", ":", "000000.0KB"},
            {"SYMBOL  ", ":", "000000.0KB"},
            {"MESSAGE ", ":", "000000.0KB"}};
}

}  // namespace fanuc0i
