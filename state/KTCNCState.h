#pragma once
// The base part of the controller state, shared with the HNC-21T twin: sign-in and candidate
// texts, operation settings, panel words, overrides, branding from "general.ini", the positions
// and the switch words of the panels. Constructing it finds the data folder and reads
// "general.ini".
//
// Members are public data for the panels and pages that share them. What the machining run thread
// writes while the GUI thread reads is atomic, or (the positions) kept behind a lock with
// snapshot accessors.
#include "state/PrgList.h"

class CIniFile;

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// One set of positions; each array holds X, Y, Z first.
struct StatePositions {
    std::array<double, 6> prevRelative{};
    std::array<double, 6> relative{};
    std::array<double, 6> absolute{};
    std::array<double, 6> prevMachine{};
    std::array<double, 6> machine{};
    std::array<double, 6> view{};         // written by the machining view
    std::array<double, 6> latheOrigin{};  // relative-coordinate origin of the FANUC lathe page (X, Z)
    double millValue = 0.0;               // read by the FANUC mill CRT unit
};

// A FANUC program slot as the FANUC program pages keep it.
// (The slot's program number and name are the program numbers and the first program paths.)
struct FanucSlotColumns {
    int32_t word1 = 0;
    std::string comment;
    std::string text2;
    std::string text3;
    int32_t word2 = 0;
};

// The web exam a launch file names (section WEBINFO) and the file's path; written only when the
// launch file is read.
struct WebExamRecord {
    int fileType = 0;
    int check = 0;
    std::string userName;
    int userType = 0;
    std::string server;
    std::string port;
    int itemId = 0;
    std::string itemType;
    int totalPoint = 0;
    int getPoint = 0;
    std::string launchFilePath;
};

class CKTCNCState {
public:
    static constexpr int kFanucSlots = 144;

    // Branding modes of "general.ini".
    enum Oem : int { OEM_OWN = 0, OEM_PARTNER = 1, OEM_COBRANDED = 2 };

    CKTCNCState();
    CKTCNCState(const CKTCNCState&) = delete;
    CKTCNCState& operator=(const CKTCNCState&) = delete;

    // Reads "general.ini" of the data folder (section GENERAL): branding mode, product title,
    // company, web and support addresses, co-branding image. Without the file the defaults hold
    // and the application's language index becomes 0.
    void ReadGeneralSettings();
    // The product title as shown now: the maker's own title in the current language, a partner
    // edition's title as its settings name it.
    std::string Title() const;

    // The operation settings every controller configuration holds: GENERAL UNITSYSTEM (0 or 1,
    // other values 0; handed to the shared library too), ISPRGPROTECT and ISPRGMUTEX (negative:
    // 1), CONTROL and PANEL (negative: 0), ISHAVECTRLTIP (negative: 0), BDOPTION (0 .. 2),
    // MACINDEX (negative: 0), OPERATION CloseDoor (negative: 1). The writer leaves PANEL out.
    void ReadOperationSettings(CIniFile& ini);
    void WriteOperationSettings(CIniFile& ini) const;

    // Positions, read and written whole under the state's lock.
    StatePositions GetPositions() const;
    void SetPositions(const StatePositions& positions);
    void SetMachinePosition(double x, double y, double z);
    void SetViewPosition(double x, double y, double z);
    void SetLatheOrigin(double x, double z);

    std::vector<PRG_LIST> m_prgRecords;

    // Candidate.
    std::string m_spareText, m_seatNumber, m_candidateName, m_candidateUnit, m_candidateNumber, m_candidateInfo;

    // Sign-in: run mode 1 classroom, 2 stand-alone, 3 web exam, 4 outside exam platform.
    int m_runMode = 0;
    int m_webExam = 0;
    WebExamRecord m_webExamRecord;

    // Operation settings (most from the controller configuration).
    int m_toolChangerType = 0;
    int m_machineModelIndex = 0;
    int m_shellWords[2] = {0, 0};
    int m_singleInstance = 0;
    int m_controlTip = 0;
    int m_panelFlag = 1;
    int m_closeDoorRequired = 0;
    int m_programProtect = 0;
    int m_panelSelection = 0;  // PANEL
    int m_bdOption = 0;        // BDOPTION
    // [CLASSROOM] PORT, FTPPORT, HTTPPORT: the teacher's server's ports where they are not
    // 9121, 8082 and 8083; 0 for the usual one.
    int m_classroomPort = 0, m_ftpPort = 0, m_httpPort = 0;
    int m_operationWords[4] = {0, 0, 0, 0};

    // Panel words.
    int m_lathePanelWord = 0;
    std::atomic<uint8_t> m_currentTool{25};
    std::atomic<uint8_t> m_currentEdge{0};  // the tool edge D the run last set (0 none)
    int m_unitSystem = 0;  // 0 metric, 1 inch
    int m_fanucPageWords[2] = {-1, -1};
    int m_parserWord = 6000;
    int m_diameterOffset = 0;
    int m_panelWord = 0;

    // Overrides: the factor multiplies feeds (0.01 ... 1.5), the percent spindle speeds (10 ... 150).
    std::atomic<double> m_feedOverride{1.0};
    std::atomic<int> m_spindleOverride{100};
    int m_serverOption = 0;

    // Login: user name, password, a value of the remembered sign-in data, document folder of the
    // current language.
    std::string m_userName, m_password, m_signInValue, m_docFolder;

    // Branding.
    int m_oem = OEM_OWN;
    bool m_titleOfSettings = false;  // m_title came from general.ini (not the language's own)
    std::string m_title, m_company, m_http, m_support;
    int m_userType = 0;  // 1 allows uploading templates
    std::string m_jointImage;

    int m_toolWord = 8;

    // FANUC program slots of the program pages.
    std::array<FanucSlotColumns, kFanucSlots> m_fanucSlotColumns{};

    // Switch words of the panels and the machining view.
    std::array<std::atomic<int>, 8> m_axisSwitches{};  // X, Y, Z first
    int m_switchOne = 1;
    int m_switchWords[2] = {0, 0};
    int m_g00Dashed = 1;

    std::array<std::string, 11> m_fanucTexts;

protected:
    // Guards the positions and whatever else the run thread writes in groups.
    mutable std::mutex m_shareLock;
    StatePositions m_positions;
};
