#include "lab/devices/params/FnAlertMsg.h"

#include "common/IniFile.h"
#include "platform/TextFormat.h"

void CFnAlertMsg::RemoveAt(int i) {
    if (i >= 0 && size_t(i) < m_codes.size()) m_codes.erase(m_codes.begin() + i);
}

std::string CFnAlertMsg::GetText(int index) const {
    if (index >= 0 && index < kShownCodes && size_t(index) < m_codes.size())
        return kt::FormatText("%d-a%02d", {index, m_codes[size_t(index)]});
    return std::to_string(index) + "-" + m_placeholder;
}

void CFnAlertMsg::Save(CIniFile& ini) const {
    ini.SetValueI("FN_PARAM", "FN_ALERTMSG_NUM", int(m_codes.size()), true);
    for (size_t i = 0; i < m_codes.size(); ++i) ini.SetValueI("FN_PARAM", "FN_ALERTMSG_" + std::to_string(i), m_codes[i], true);
}
