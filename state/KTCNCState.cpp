#include "state/KTCNCState.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"
#include "state/ProductDefaults.h"

namespace {
// The maker's own texts, used unless a partner edition names its own.
const char* const kTitleEnglish = "KTCNC Machine Simulation v1.0";
const char* const kTitleChineseUtf8 = "KTCNC数控机床仿真系统 v1.0";
const char* const kTitleNoSettings = "KorvelSoft CNC";
using kt_product::kCompany;
using kt_product::kHttp;
using kt_product::kSupport;

std::string DefaultTitle() { return g_LanguageIndex != 0 ? kTitleEnglish : kt::Utf8ToCp936(kTitleChineseUtf8); }
}  // namespace

CKTCNCState::CKTCNCState() {
    SetDataDirectory(FindDataFolder(GetAppDirectory()));
    ReadGeneralSettings();
}

void CKTCNCState::ReadGeneralSettings() {
    m_company = kCompany;
    m_http = kHttp;
    m_support = kSupport;
    m_jointImage.clear();
    m_oem = OEM_OWN;
    m_titleOfSettings = false;

    std::string dataFolder = GetDataDirectory();
    CIniFile ini(kt::JoinPath(dataFolder, "general.ini"));
    if (dataFolder.empty() || !ini.ReadFile()) {
        m_title = kTitleNoSettings;
        m_titleOfSettings = true;
        g_LanguageIndex = 0;
        return;
    }
    int oem = ini.GetValueI("GENERAL", "OEM");
    m_oem = (oem >= OEM_OWN && oem <= OEM_COBRANDED) ? oem : OEM_OWN;
    m_title = DefaultTitle();
    if (m_oem == OEM_OWN) return;
    auto take = [&](const char* key, std::string& member) {
        std::string value = ini.GetValue("GENERAL", key);
        if (!value.empty()) member = value;
    };
    const std::string own = m_title;
    take("TITLE", m_title);
    m_titleOfSettings = m_title != own;
    take("COMPANY", m_company);
    take("HTTP", m_http);
    take("SUPPORT", m_support);
    if (m_oem == OEM_COBRANDED) take("JOINTIMAGE", m_jointImage);
}

std::string CKTCNCState::Title() const { return m_titleOfSettings ? m_title : DefaultTitle(); }

StatePositions CKTCNCState::GetPositions() const {
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_positions;
}

void CKTCNCState::SetPositions(const StatePositions& positions) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_positions = positions;
}

void CKTCNCState::SetMachinePosition(double x, double y, double z) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_positions.machine[0] = x;
    m_positions.machine[1] = y;
    m_positions.machine[2] = z;
}

void CKTCNCState::SetViewPosition(double x, double y, double z) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_positions.view[0] = x;
    m_positions.view[1] = y;
    m_positions.view[2] = z;
}

void CKTCNCState::SetLatheOrigin(double x, double z) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_positions.latheOrigin[0] = x;
    m_positions.latheOrigin[2] = z;
}
