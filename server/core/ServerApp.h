#pragma once
// The application object of the teacher's server: its launch parameters, config.ini, the data
// folder, the language and its texts, and the product texts of general.ini. One instance, made
// right after the QApplication; its constructor reads everything in this order: config.ini, the
// data folder, general.ini, the language file.
#include "common/HTTPCommunicating.h"
#include "common/IniFile.h"

#include <QLockFile>

#include <memory>
#include <string>

class CServerApp {
public:
    CServerApp();
    ~CServerApp();
    CServerApp(const CServerApp&) = delete;
    CServerApp& operator=(const CServerApp&) = delete;

    void ReadConfiguration();
    // general.ini of the data folder; unreadable, the five settings keep their values.
    void ReadGeneralIni(const std::string& dataFolder);
    // The one-server rule: the lock "KorvelSoft CNC Monitor.lock" in the runtime folder (the
    // temporary folder when there is none), held while the server runs; a lock left by a server
    // that died is taken over. False when another running server holds it.
    static std::string MutexPath();
    bool CreateMutex(const std::string& path = MutexPath());
    // The program's name as the window shows it: the title and " Network Server".
    std::string GetServerName() const { return m_strTitle + " Network Server"; }

    CHTTPCommunicating m_HTTPCommunicating;
    // config.ini: the writable folder's copy when there is one, else the program folder's.
    CIniFile m_ConfigIni;
    // The single-instance lock, taken by the start-up.
    std::unique_ptr<QLockFile> m_hMutex;
    // Pause between two download messages to many clients, in units of 10 ms (0..10).
    int m_nBroadcastDelay = 0;
    // config.ini PORT, FTPPORT, HTTPPORT: the classroom port and the file servers' (a value
    // outside 1-65535, or none, keeps 9121, 8082 and 8083), for a machine where those are taken.
    int m_nClassroomPort = 9121, m_nFtpPort = 8082, m_nHttpPort = 8083;
    // config.ini LOGINKEY: the key word of a login whose own key cannot be read (8 characters).
    std::string m_strLoginKey = "KTCNCSRV";
    // general.ini OEM as read; -1 when missing or empty.
    int m_nOemFlag = 0;
    std::string m_strTitle;
    std::string m_strCompany;
    std::string m_strSupportAddress;
    std::string m_strWebAddress;

private:
    void ReadConfigIni();
};

// The one application object while it exists.
CServerApp* GetServerApp();
