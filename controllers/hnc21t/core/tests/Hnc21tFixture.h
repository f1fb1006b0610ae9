#pragma once
// A throw-away program folder for the HNC-21T state, with the language texts its files and log
// name, or a language's whole main file; the shared run values it touches are put back afterwards.
#include "common/IniFile.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "machining/document/MachiningDocument.h"
#include "state/MachiningLink.h"
#include "state/tests/StateFixture.h"

class Hnc21tFixture : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        std::filesystem::create_directories(InBin(CStateParams_HNC21T::kDataFolder));
        g_LangMain.SetValue("APPMSG", "LOGOUT", "Logged out");
        g_LangMain.SetValue("FILE", "LOGFILEERR", "The message log file is damaged and cannot be read.");
        m_pointsPerFrame = g_PointsPerFrame.load();
    }
    void TearDown() override {
        g_PointsPerFrame = m_pointsPerFrame;
        g_RunFlag = 0;
        StateFixture::TearDown();
    }
    // The session in language 0 (Chinese) or 1 (English), with the HNC-21T screens' texts of that
    // language's main language file of the installation tree (the file's other texts not taken).
    bool UseLanguage(int index) {
        g_LanguageIndex = index;
        CIniFile file(std::string(KT_DIST_DIR) + (index ? "/common/lang/lang_en_main.ini" : "/common/lang/lang_cn_main.ini"));
        if (!file.ReadFile()) return false;
        const std::string section = hnc21t::kScreenTextSection;
        g_LangMain.DeleteKey(section);
        const int k = file.FindKey(section);
        for (int i = 0; i < file.GetNumValues(section); ++i) {
            const std::string name = file.GetKeyName(k, i);
            g_LangMain.SetValue(section, name, file.GetValue(section, name));
        }
        return k >= 0;
    }
    std::string InData(const std::string& name) const { return InBin(std::string(CStateParams_HNC21T::kDataFolder) + "/" + name); }
    void WriteHncConfig(const std::string& text) { Write(InData("config.ini"), text); }

private:
    int m_pointsPerFrame = 0;
};
