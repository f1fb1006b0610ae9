#pragma once
// A throw-away installation of the server: <root>/dist/bin/server is the program folder,
// <root>/dist/common the data folder (with the language list and both server language files),
// <root>/config and <root>/data the user's XDG folders. The environment and the globals the
// server touches are put back afterwards.
#include "common/AppGlobals.h"
#include "common/tests/TestFolder.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_folder.Path();
        std::filesystem::create_directories(Program() + "/UserLogIn");
        SetAppDirectory(Program());
        SetEnv("XDG_CONFIG_HOME", m_root + "/config");
        SetEnv("XDG_DATA_HOME", m_root + "/data");
        SetEnv("LC_ALL", "C");
        for (const char* name : {"LC_MESSAGES", "LANG"}) SetEnv(name, std::nullopt);
        m_language = g_nLanguage;
    }
    void TearDown() override {
        for (auto& [name, value] : m_savedEnv) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        SetAppDirectory("");
        g_szDataFolder.clear();
        g_nLanguage = m_language;
        g_LangIni.Reset();
        g_UserList.clear();
    }

    std::string Program() const { return m_root + "/dist/bin/server"; }
    std::string Common() const { return m_root + "/dist/common"; }
    std::string InProgram(const std::string& rel) const { return Program() + "/" + rel; }

    // Sets (or, with nullopt, removes) a variable for this test only.
    void SetEnv(const std::string& name, std::optional<std::string> value) {
        if (!m_savedEnv.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

    // Files by their full paths below the root.
    void Write(const std::string& path, const std::string& data) { m_folder.Write(Below(path), data); }
    std::string Read(const std::string& path) const { return m_folder.Read(Below(path)); }
    // The data folder with a list of two languages, as the installation ships it.
    void WriteLanguages() {
        Write(Common() + "/lang/LanTool.ini",
              "[LANNUMS]\nNUM=2\nNAME1=Chinese\nNAME2=English\n[CHINESE]\nFILENAME4=cn_server.ini\n"
              "[ENGLISH]\nFILENAME4=en_server.ini\n");
        Write(Common() + "/lang/cn_server.ini", "[CUserManagement]\nERR_ADDUSER=cn-text\n");
        Write(Common() + "/lang/en_server.ini",
              "[CUserManagement]\nERR_ADDUSER=en-text\n[CServerDoc]\nMSG_NOLOGIN=nologin %s\nMSG_USERERR=usererr %s\n"
              "MSG_PWDERR=pwderr %s\nMSG_LOGINFAILED=loginfailed\nMSG_LOGINWAIT=loginwait %d\n"
              "LOG_LOGINFAILED=failed from %s as %s #%d\nLOG_LOGINWAIT=wait %s %s %d\nLOG_LOGINCLOSED=closed %s %d\n"
              "MSG_FAILREQUEST=failrequest\nMSG_NOTEACHER=noteacher\n"
              "MSG_SETTEACHER=setteacher\nMSG_NOTTEACHER=notteacher\nMSG_FAILSETTEACHER=failsetteacher\n"
              "MSG_HASASS=hasass %s\nMSG_REQUESTASS=requestass %s IP:%s\nMSG_FAILASS=failass%s\nMSG_NOASS=noass\n"
              "LeftTime=left %s\nMSG_OFFLINE=offline\nMSG_LISTENFAIL=listenfail %d %s\n[SERVERDOC]\nExerciseAnswer=answer\n");
    }

    std::string m_root;

private:
    std::string Below(const std::string& path) const { return path.substr(m_root.size() + 1); }

    TestFolder m_folder;
    int m_language = 1;
    std::map<std::string, std::optional<std::string>> m_savedEnv;
};
