/*
 * Looks a program word up in a fixed name table by a linear, case-sensitive scan.
 */
#include "state/SpecialGCode.h"

// A name removed without lowering kSpecialGCodeCount would leave an empty entry, which an empty
// word matches.
const std::array<std::string_view, kSpecialGCodeCount> g_SpecialGCodeNames = {
    "G02.2", "G03.2", "G02.3", "G03.3", "G02.4", "G03.4", "G05.1", "G05.4", "G06.2", "G07.1",
    "G10.6", "G12.1", "G13.1", "G30.1", "G31.8", "G31.9", "G41.2", "G41.3", "G42.2", "G40.1",
    "G41.1", "G42.1", "G50.1", "G51.1", "G54.1", "G54.2", "G72.1", "G72.2", "G80.5", "G81.1",
    "G81.5", "G92.1", "G150",  "G151",  "G152",  "G107",  "G160",  "G161",
};

int FindSpecialGCode(std::string_view word) {
    for (int i = 0; i < kSpecialGCodeCount; ++i)
        if (g_SpecialGCodeNames[size_t(i)] == word) return i;
    return -1;
}
