/*
 * Turns a command id into its tool tip in two stages. Lab ids are tried first, by range and then
 * by a small table; what is left goes through the general command table, with the macro button
 * handled apart. The tables hold only text keys, and the text itself is fetched on each call, so a
 * tip follows the language files as they are loaded at that moment.
 */
#include "app/frame/CommandTips.h"

#include "common/GlobalIni.h"

#include <map>

namespace {

std::string MainTip(const std::string& key) { return g_LangMain.GetValueNoMark("TIP", key); }

const std::map<int, const char*>& TipKeys() {
    static const std::map<int, const char*> keys = {
        {2183, "OUTPUTSAVE"}, {2184, "OUTPUTPREV"}, {2185, "OUTPUTNEXT"}, {2187, "OUTPUTSAVEALL"},
        {2188, "OUTPUTDEL"}, {2190, "OUTPUTPARM"},
        {30024, "ZOOM"}, {30025, "PAN"}, {30026, "ROTATE"}, {30027, "WINZOOM"}, {30028, "WINFIT"}, {30029, "RETURN"},
        {30074, "WPPARAM"},
        {30076, "ROTATE"}, {30077, "PAN"}, {30078, "ZOOM"},
        {30084, "SHOWSTOCK"}, {30085, "SHOWCOORDINATE"}, {30086, "SHOWTOOL"}, {30088, "SHOWTRACE"},
        {30089, "SHOWWORKPIECE"},
        {30090, "RAPIDSIM"}, {30092, "VIEWDETAIL"}, {30093, "PARAMSET"}, {30097, "MEASURE"}, {30099, "CNCNEW"},
        {30102, "SAVEAS"}, {30103, "SOUND"}, {30104, "SHOWSCRAP"}, {30105, "ZOOMOUT"}, {30106, "ZOOMIN"},
        {30107, "SWITCHWIN"}, {30108, "CLOSEPORT"}, {30109, "SHOWLATHE"}, {30110, "SHOWACT"}, {30111, "EXAMHELP"},
        {30115, "SHOWTOOLNO"}, {30129, "SHOWCOOLANT"}, {30130, "TRANSPARENTTOOL"},
        {30147, "MPOINT"}, {30148, "MLINE"}, {30149, "EXITMEASURE"}, {30152, "MROUGHNESS"},
        {30153, "STAREC"}, {30154, "STPREC"}, {30155, "RECSET"},
        {30181, "PLAYSTOP"}, {30184, "SELECTVIEW"},
        {57601, "FILEOPEN"}, {57603, "FILESAVE"},
    };
    return keys;
}

// Both ends belong to the range.
struct LabRange {
    int first, last;
    const char* section;
};
// The ranges do not overlap, so their order does not matter. An overlapping new one would lose its
// shared ids to the earlier entry.
constexpr LabRange kLabRanges[] = {
    {4000, 4007, "MAC_MILL"},          {4107, 4112, "DEV_SIEMENS_802CM"}, {4660, 4668, "DEV_FANUC_0IMC"},
    {4770, 4778, "DEV_FANUC_0ITC"},    {4880, 4885, "DEV_NORMAL"},        {4150, 4156, "FAULT_SIEMENS_802C"},
    {4901, 4907, "DEV_HNC_21T"},
};

const std::map<int, const char*>& LabTipKeys() {
    static const std::map<int, const char*> keys = {
        {4441, "FILENEW"}, {4442, "FILEOPEN"}, {4443, "FILESAVE"}, {4444, "FILEUPLOAD"},
        {4221, "ZOOMWIN"}, {4328, "ZOOMWIN"}, {4222, "ZOOM"}, {4329, "ZOOM"}, {4223, "PAN"}, {4330, "PAN"},
        {4224, "ROTATE"}, {4225, "FIT"}, {4331, "FIT"},
        {4333, "PUTDEV"}, {4334, "LINK"}, {4335, "PICK"}, {4336, "METER"},
    };
    return keys;
}

}  // namespace

std::string CommandTipKey(int id, int macroMode) {
    // This id is not in the table, because its key depends on the mode. A mode outside the four
    // gives an empty key and so an empty tip.
    if (id == 30180) {
        switch (macroMode) {
        case MACRO_ASSIST: return "ASSIST";
        case MACRO_TEACHIN: return "TEACHIN";
        case MACRO_RECORD: return "RECORD";
        case MACRO_REPLAY: return "REPLAY";
        default: return {};
        }
    }
    auto it = TipKeys().find(id);
    return it == TipKeys().end() ? std::string() : std::string(it->second);
}

bool GetLabToolTip(int id, std::string& text) {
    for (const LabRange& range : kLabRanges) {
        if (id < range.first || id > range.last) continue;
        // Numbering starts at 1: id 4109 in the range from 4107 reads SUB_TEXT3 of
        // DEV_SIEMENS_802CM.
        text = g_LangLab.GetValueNoMark(range.section, "SUB_TEXT" + std::to_string(id - range.first + 1));
        return true;
    }
    auto it = LabTipKeys().find(id);
    // The caller's text is left untouched when the id is no lab id.
    if (it == LabTipKeys().end()) return false;
    text = MainTip(it->second);
    return true;
}

CommandTip GetCommandTip(int id, int macroMode) {
    CommandTip tip;
    // A lab id ends the search even if its text is empty, and keeps showInStatus false. An unknown
    // id goes on and returns empty text with showInStatus true.
    if (GetLabToolTip(id, tip.text)) return tip;
    const std::string key = CommandTipKey(id, macroMode);
    if (!key.empty()) tip.text = MainTip(key);
    tip.showInStatus = true;
    return tip;
}
