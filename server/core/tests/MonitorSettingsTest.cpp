#include "server/core/ServerDoc.h"

#include "common/SealedText.h"
#include "server/core/ServerPaths.h"
#include "server/core/tests/ServerFixture.h"

namespace {

class MonitorSettingsTest : public ServerFixture {
protected:
    std::string Monitor() const { return InProgram("monitor.ini"); }
    static constexpr unsigned Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
};

TEST_F(MonitorSettingsTest, IntegersReadIntoTheirRanges) {
    struct Case {
        const char* lines;  // [OUTPUT] lines; empty: none
        int warnComm;
        int bufferSize;
        int fullMark;
    } cases[] = {
        {"SCALEWARNCOMM=-5\n", 2, 2000, 100},
        {"SCALEWARNCOMM=35\nBUFFERSIZE=1999\nSCALEFULLMARK=10\n", 20, 2000, 20},
        {"SCALEWARNCOMM=7\nBUFFERSIZE=50000\nSCALEFULLMARK=500\n", 7, 50000, 200},
        {"BUFFERSIZE=\nSCALEFULLMARK=-1\n", 2, 2000, 100},  // an empty value counts as missing
    };
    for (const Case& c : cases) {
        Write(Monitor(), std::string("[OUTPUT]\n") + c.lines);
        CServerDoc doc;
        EXPECT_EQ(doc.m_OperationTest[0], c.warnComm) << c.lines;
        EXPECT_EQ(doc.m_nBufferSize, c.bufferSize) << c.lines;
        EXPECT_EQ(doc.m_OperationTest[6], c.fullMark) << c.lines;
    }
}

TEST_F(MonitorSettingsTest, DefaultsWithoutAFile) {
    CServerDoc doc;
    EXPECT_EQ(doc.m_nBufferSize, 10000);
    EXPECT_EQ(doc.m_OperationTest, (std::array<int, 7>{2, 2, 2, 3, 3, 3, 100}));
    EXPECT_EQ(doc.m_crError, Rgb(192, 0, 0));
    EXPECT_EQ(doc.m_crMessage, Rgb(0, 128, 128));
    EXPECT_EQ(doc.m_nShowCtrlTip, 1);
    EXPECT_EQ(doc.m_nFullMarkForWP, 100);
    EXPECT_EQ(doc.m_WPDeduction, (std::array<double, 4>{2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(doc.m_fWPScoreFactor, 1.0f);
}

TEST_F(MonitorSettingsTest, BlackColoursAndFactorsAndWhatIsWrittenBack) {
    Write(Monitor(), "[GENERAL]\nDIMSCOREFACTOR=12\n[OUTPUT]\nCOLORERROR=0 0 0\nCOLORMONITOR=0 0 0\nBDOPTION=5\n"
                     "[WP]\nSCALEOVERSURF=-1\nSCALEUNDERVOL=30\nSCALEFULLMARKFORWP=5\n");
    {
        CServerDoc doc;
        EXPECT_EQ(doc.m_crError, Rgb(192, 0, 0));
        EXPECT_EQ(doc.m_crMonitor, 0u);
        EXPECT_FLOAT_EQ(doc.m_fWPScoreFactor, 1.0f);
        EXPECT_FLOAT_EQ(doc.m_fDimScoreFactor, 10.0f);
        EXPECT_EQ(doc.m_nBDOption, 2);
        EXPECT_EQ(doc.m_WPDeduction, (std::array<double, 4>{2, 0, 0, 20}));
        EXPECT_EQ(doc.m_nFullMarkForWP, 10);
    }  // written back when the document ends
    CIniFile written(Monitor());
    ASSERT_TRUE(written.ReadFile());
    EXPECT_EQ(written.GetValueRGB("OUTPUT", "COLORERROR"), Rgb(192, 0, 0));
    EXPECT_EQ(written.FindValue(written.FindKey("GENERAL"), "WPSCOREFACTOR"), -1);
    EXPECT_EQ(written.GetValue("GENERAL", "DIMSCOREFACTOR"), "12");  // kept as it stood
    EXPECT_EQ(written.GetValueI("OUTPUT", "SCALEERROROPER"), 3);    // missing keys are created
    EXPECT_EQ(written.GetValueI("CTRL", "ISSHOWCTRLTIP"), 1);
    EXPECT_EQ(written.GetValueI("WP", "SCALEFULLMARKFORWP"), 10);
}

TEST_F(MonitorSettingsTest, PasswordsAreSealedAndPlainOnesStillRead) {
    const std::string sealed = SealText("wp-secret", GetServerKeyPath());
    ASSERT_TRUE(IsSealedText(sealed));
    Write(Monitor(), "[OUTPUT]\nDELPASSWORD=del-plain\nWPPASSWORD=" + sealed + "\n");
    {
        CServerDoc doc;
        EXPECT_EQ(doc.m_strDelPassword, "del-plain");
        EXPECT_EQ(doc.m_strWPPassword, "wp-secret");
    }
    const std::string text = Read(Monitor());
    EXPECT_EQ(text.find("del-plain"), std::string::npos) << text;
    EXPECT_EQ(text.find("wp-secret"), std::string::npos) << text;
    CServerDoc again;
    EXPECT_EQ(again.m_strDelPassword, "del-plain");
    EXPECT_EQ(again.m_strWPPassword, "wp-secret");
}

TEST_F(MonitorSettingsTest, NoKeyForThePasswordsKeepsTheOldFileWhole) {
    const std::string before = "[OUTPUT]\nDELPASSWORD=old\n";
    Write(Monitor(), before);
    CServerDoc doc;
    // A key path that cannot be made: its folder is a file.
    Write(m_root + "/blocked", "");
    SetEnv("XDG_CONFIG_HOME", m_root + "/blocked");
    doc.m_nBDOption = 1;
    EXPECT_FALSE(doc.SaveSettings());
    EXPECT_EQ(Read(Monitor()), before);
}

}  // namespace
