#pragma once
// A throw-away program folder for the HNC-21T state, with the language texts its files and log
// name; the shared run values it touches are put back afterwards.
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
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
    std::string InData(const std::string& name) const { return InBin(std::string(CStateParams_HNC21T::kDataFolder) + "/" + name); }
    void WriteHncConfig(const std::string& text) { Write(InData("config.ini"), text); }

private:
    int m_pointsPerFrame = 0;
};
