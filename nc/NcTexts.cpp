/*
 * Looks up language texts with a fallback to the key, and puts an error in the output list before
 * showing its box.
 */
#include "nc/NcTexts.h"

#include "common/GlobalIni.h"
#include "platform/MessageBox.h"
#include "state/OutputMessages.h"

std::string NcText(const char* section, const char* key) {
    std::string text = g_LangMain.GetValueNoMark(section, key);
    return text.empty() ? std::string(key) : text;
}

void ReportNcError(const std::string& text, int level) {
    AddOutputError(text, 1, level);
    kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONERROR);
}
