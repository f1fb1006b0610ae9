#pragma once
// A throw-away installation for the shell tests: <root>/bin is the program folder, <root>/common
// the data folder. The globals the shell touches are put back afterwards.
#include "common/AppGlobals.h"
#include "app/tests/ShippedData.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/Codepage.h"
#include "state/DataFolder.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(Bin());
        std::filesystem::create_directories(Common());
        SetAppDirectory(Bin());
        SetDataDirectory(Common());
        m_language = g_LanguageIndex;
        g_OutputMessages.StopJournal();
        g_OutputMessages.Clear();
    }
    void TearDown() override {
        for (auto& [name, value] : m_savedEnv) {
            if (value.first) {
                setenv(name.c_str(), value.second.c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        g_OutputMessages.StopJournal();
        g_OutputMessages.Clear();
        for (CIniFile* f : {&g_LangMain, &g_LangStart, &g_LangLab, &g_LangCnc}) f->Reset();
        SetAppDirectory("");
        SetDataDirectory("");
        SetCurrentMachineKind(MACHINE_NONE);
        g_LanguageIndex = m_language;
        std::filesystem::remove_all(m_root);
    }

    std::string Bin() const { return m_root + "/bin"; }
    std::string Common() const { return m_root + "/common"; }

    // Writes a file below the root; the text is UTF-8 and stored as CP936, as the build does.
    void Write(const std::string& relative, const std::string& utf8) {
        std::string path = m_root + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(kt::WriteWholeFile(path, kt::Utf8ToCp936(utf8)));
    }
    // The shipped data folder of the build, copied into the installation.
    void UseShippedData() {
        std::filesystem::remove_all(Common());
        CopyShippedCommon(Common());
    }

    // The user's configuration and data folders inside the installation, put back afterwards.
    void UsePrivateXdg() {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            m_savedEnv[name] = {v != nullptr, v ? v : ""};
        }
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/share").c_str(), 1);
    }
    std::string ReadRaw(const std::string& relative) {
        std::string data;
        kt::ReadWholeFile(m_root + "/" + relative, data);
        return data;
    }

    std::string m_root;

private:
    std::map<std::string, std::pair<bool, std::string>> m_savedEnv;
    int m_language = 0;
};
