/*
 * Decides whether a feeding device has power, drives or clears its outputs accordingly, and words
 * the warning when a foreign value sits on one of them. UpdatePowerState has to run before
 * UpdateOutputSocket and CheckOutputShort, since both rely on the powered flag it leaves. The
 * helpers in general_devices keep no state and also serve the main switches.
 */
#include "lab/devices/general/OutputSource.h"

#include "common/GlobalIni.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <strings.h>

namespace general_devices {

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The order matters to callers: input rules take the first two or three entries as the supply
// conductors.
std::vector<CEDeviceLinkSocket*> PrimaryTerminals(const CLibElem& element) {
    std::vector<CEDeviceLinkSocket*> primaries;
    for (CEDeviceLinkSocket* s : element.GetSockets())
        if (s->IsLinkState0() && !s->IsSignalKind5()) primaries.push_back(s);
    return primaries;
}

// With no active model the wiring check alone decides; with one, CarriesSamePotential can still
// excuse a terminal that is not correctly wired.
bool HasShortedOutput(const CLibElem& element) {
    const CEDeviceLabModel* model = CEDeviceLabModel::GetActive();
    for (const CEDeviceLinkSocket* s : element.GetSockets())
        if (s->IsLinkState1() && s->IsSignalKind0or1() && !s->IsKindAbove7() && !s->IsCorrectlyWired() &&
            !(model && model->CarriesSamePotential(*s)))
            return true;
    return false;
}

std::string OutputShortText(const char* key, const char* modelWord) {
    return g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", key) + modelWord +
           g_LangMain.GetValueNoMark("EDeviceCheckWarningInfo", "OUTPUTSHORT");
}

void WriteParam(const std::string& section, CIniFile& file, const char* value) { file.SetValue(section, "PARAM", value, true); }

}  // namespace general_devices

void CEDeviceOutputSource::UpdatePowerState() {
    m_powered = 0;
    if (IsInputSupplied()) m_powered = 1;
}

int CEDeviceOutputSource::UpdateOutputSocket(CEDeviceLinkSocket* socket) {
    if (!socket->IsLinkState1()) return 0;
    if (!IsWorking()) {
        socket->Reset(0);
        return 0;
    }
    if (IsPowered()) return socket->Initialize();
    if (socket->MatchesExpected()) socket->Reset(0);
    return 0;
}

int CEDeviceOutputSource::WriteData(const std::string& section, CIniFile& file) {
    CLibElem::WriteData(section, file);
    if (m_param) general_devices::WriteParam(section, file, m_param);
    return 1;
}

int CEDeviceOutputSource::CheckOutputShort(std::string& text) const {
    // The null test comes first because OutputShortText appends the model word to a std::string,
    // which a null pointer must not reach.
    if (!m_modelWord || !IsPowered() || !general_devices::HasShortedOutput(*this)) return 0;
    text += general_devices::OutputShortText(m_warningKey, m_modelWord);
    return 1;
}

int CEDeviceOutputSource::GetAlarmText(std::string& text) {
    text.clear();
    return CheckOutputShort(text);
}
