#pragma once
// A throw-away installation for the shell tests: <root>/bin is the program folder, <root>/common
// the data folder. The globals the shell touches are put back afterwards.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/Codepage.h"
#include "state/DataFolder.h"
#include "state/OutputMessageList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
        std::filesystem::copy(KT_DIST_DIR "/common", Common(), std::filesystem::copy_options::recursive);
    }

    std::string m_root;

private:
    int m_language = 0;
};
