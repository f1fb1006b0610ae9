/*
 * Holds the controller state's logic for branding, operation settings and shared positions.
 * Construction picks the data folder first and then reads "general.ini" from it, which settles the
 * title, the addresses and, when the file can't be read, the language index. The operation
 * settings go through an ini object the caller owns, and the reader passes the unit on to the
 * shared library. The position accessors share one lock, so a reader gets a consistent copy.
 */
#include "state/KTCNCState.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"
#include "state/MachiningLink.h"
#include "state/MakerDefaults.h"

#include <algorithm>

namespace {
// The maker's own texts, used unless a partner edition names its own.
const char* const kTitleEnglish = "KTCNC Machine Simulation v1.0";
const char* const kTitleChineseUtf8 = "KTCNC数控机床仿真系统 v1.0";
const char* const kTitleNoSettings = "KorvelSoft CNC";

// Index 0 selects the Chinese title, converted from UTF-8 to code page 936; every other index
// gives the English one.
std::string DefaultTitle() { return g_LanguageIndex != 0 ? kTitleEnglish : kt::Utf8ToCp936(kTitleChineseUtf8); }
}  // namespace

CKTCNCState::CKTCNCState() {
    SetDataDirectory(FindDataFolder(GetAppDirectory()));
    ReadGeneralSettings();
}

void CKTCNCState::ReadGeneralSettings() {
    // Every branding field goes back to its default first, so a second call keeps nothing of an
    // earlier partner edition.
    m_company = kt::kMakerCompany;
    m_http = kt::kMakerHttp;
    m_support = kt::kMakerSupport;
    m_jointImage.clear();
    m_oem = OEM_OWN;
    m_titleOfSettings = false;

    std::string dataFolder = GetDataDirectory();
    CIniFile ini(kt::JoinPath(dataFolder, "general.ini"));
    if (dataFolder.empty() || !ini.ReadFile()) {
        m_title = kTitleNoSettings;
        // Marks the fixed title as coming from the settings; otherwise Title() would replace it
        // with the language's own title.
        m_titleOfSettings = true;
        g_LanguageIndex = 0;
        return;
    }
    int oem = ini.GetValueI("GENERAL", "OEM");
    // A mode outside 0 .. 2 counts as the maker's own edition: OEM=5 gives OEM_OWN, and the
    // partner keys below are then not read.
    m_oem = (oem >= OEM_OWN && oem <= OEM_COBRANDED) ? oem : OEM_OWN;
    m_title = DefaultTitle();
    if (m_oem == OEM_OWN) return;
    // An empty value leaves the default in place, so a partner file may name just the texts it
    // changes.
    auto take = [&](const char* key, std::string& member) {
        std::string value = ini.GetValue("GENERAL", key);
        if (!value.empty()) member = value;
    };
    const std::string own = m_title;
    take("TITLE", m_title);
    // Where TITLE is absent or equals the default, the flag stays false and Title() goes on
    // following the language.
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

// Replaces all arrays at once: a copy taken with GetPositions and handed back here overwrites
// whatever was stored in between. The setters below touch just their own axes and leave elements 3
// .. 5 alone.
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

void CKTCNCState::ReadOperationSettings(CIniFile& ini) {
    // Replaces negative values alone: CloseDoor=-1 becomes 1, while 0 and 7 stay as read.
    auto get = [&](const char* section, const char* key, int negative) {
        int v = ini.GetValueI(section, key);
        return v < 0 ? negative : v;
    };
    m_unitSystem = ini.GetValueI("GENERAL", "UNITSYSTEM") == 1 ? 1 : 0;
    HandUnitToLumoDll(m_unitSystem);
    m_programProtect = get("GENERAL", "ISPRGPROTECT", 1);
    m_singleInstance = get("GENERAL", "ISPRGMUTEX", 1);
    g_ControlVariant = get("GENERAL", "CONTROL", 0);
    m_panelSelection = get("GENERAL", "PANEL", 0);
    m_controlTip = get("GENERAL", "ISHAVECTRLTIP", 0);
    m_bdOption = std::clamp(ini.GetValueI("GENERAL", "BDOPTION"), 0, 2);
    m_machineModelIndex = get("GENERAL", "MACINDEX", 0);
    m_closeDoorRequired = get("OPERATION", "CloseDoor", 1);
    // A port outside 1 .. 65535 becomes 0, the mark for the usual port: 70000 gives 0, 9200 stays.
    // The first pair spells out its type because the bare braces after it take theirs from it.
    for (auto [key, port] : {std::pair{"PORT", &m_classroomPort}, {"FTPPORT", &m_ftpPort}, {"HTTPPORT", &m_httpPort}}) {
        const int read = ini.GetValueI("CLASSROOM", key);
        *port = read > 0 && read <= 65535 ? read : 0;
    }
}

// Writes the values as the reader corrected them, so a CloseDoor of -1 goes back as 1. The
// CLASSROOM ports are read but not set here.
void CKTCNCState::WriteOperationSettings(CIniFile& ini) const {
    ini.SetValueI("GENERAL", "ISPRGPROTECT", m_programProtect);
    ini.SetValueI("GENERAL", "ISPRGMUTEX", m_singleInstance);
    ini.SetValueI("GENERAL", "UNITSYSTEM", m_unitSystem);
    ini.SetValueI("GENERAL", "CONTROL", g_ControlVariant);
    ini.SetValueI("GENERAL", "ISHAVECTRLTIP", m_controlTip);
    ini.SetValueI("OPERATION", "CloseDoor", m_closeDoorRequired);
    ini.SetValueI("GENERAL", "BDOPTION", m_bdOption);
    ini.SetValueI("GENERAL", "MACINDEX", m_machineModelIndex);
}
