#pragma once
// The server's one document: the settings of monitor.ini and the user register it loads at its
// construction, in this order, and the settings it writes back when it is destroyed.
#include "common/IniFile.h"

#include <array>
#include <string>

class CServerDoc {
public:
    CServerDoc();
    ~CServerDoc();
    CServerDoc(const CServerDoc&) = delete;
    CServerDoc& operator=(const CServerDoc&) = delete;

    // Binds m_MonitorIni to the writable folder's monitor.ini and reads every setting into its
    // range; a file that cannot be read leaves the defaults.
    void LoadSettings();
    // Writes every setting that is kept back (creating missing keys), the two passwords sealed
    // under the server's key file. False, and the old file whole, when the file cannot be written
    // or a password cannot be sealed.
    bool SaveSettings();
    // Reloads g_UserList from the register file. False when the file held not even its count (no
    // file, or a refused one).
    bool LoadUsers();

    CIniFile m_MonitorIni;
    // [GENERAL] TEACHER: the user who logs in with the teacher's role.
    std::string m_strTeacherName;
    std::string m_strTeacherAddress;
    std::string m_strAssistAddress;
    // Colours 0x00BBGGRR.
    unsigned m_crMessage = 0;
    unsigned m_crError = 0;
    unsigned m_crWarning = 0;
    unsigned m_crMonitor = 0;
    int m_nBufferSize = 10000;
    // SCALEWARNCOMM, SCALEWARNPRGM, SCALEWARNOPER, SCALEERRORCOMM, SCALEERRORPRGM, SCALEERROROPER,
    // SCALEFULLMARK.
    std::array<int, 7> m_OperationTest{};
    float m_fWPScoreFactor = 1.0f;
    float m_fDimScoreFactor = 1.0f;
    // SCALEOVERSURF, SCALEUNDERSURF, SCALEOVERVOL, SCALEUNDERVOL.
    std::array<double, 4> m_WPDeduction{};
    int m_nFullMarkForWP = 100;
    int m_nBDOption = 0;
    int m_nShowCtrlTip = 1;
    // The two passwords the teacher sets, in plain while the server runs.
    std::string m_strDelPassword;
    std::string m_strWPPassword;
    std::string m_strLoginUser;
    std::string m_strLoginPassword;
    std::array<std::string, 2> m_strStdWPFileName;
    int m_bTestRunning = 0;

private:
    void SetDefaults();
};
