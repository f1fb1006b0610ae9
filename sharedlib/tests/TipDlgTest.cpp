/*
 * Drives the tip-of-the-day window through its export and checks which tip shows and what is left
 * in general.ini. Run() calls the export, which blocks while the window is open, and a timer
 * firing inside that wait reads the tip, lets the test act and closes the window. The stored
 * position, time stamp and start-up choice carry over from one Run() to the next, so the order of
 * calls within a test matters.
 */
#include "ModalDriver.h"
#include "TestSupport.h"

#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/TipDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

using lumotest::TempDir;
using lumotest::WriteFile;
namespace fs = std::filesystem;

namespace {

// Three tips among lines that must be skipped: a comment, a blank line and lines that begin with a
// space or tab. The byte offsets matter to the FilePos checks: the first tip starts at 11, the
// indented line at 22, the tabbed one at 55.
const char* const kTips = "; comment\n\nFirst tip.\n  indented, skipped\nSecond tip.\r\n\tskipped\nThird tip.\n";

class TipDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(data / "help/tips.tip", kTips);
        Settings("");
        SetLanIniPath(data.Str().c_str());
        SetLUMODllLanguage(0);
    }
    void TearDown() override {
        SetLanIniPath("");
        SetLUMODllLanguage(0);
    }
    // Rewrites the whole file, so a position, time stamp or choice not passed in is forgotten.
    void Settings(const std::string& tipKeys) { WriteFile(data / "general.ini", "[GENERAL]\nOEM=0\n[KTCncTip]\n" + tipKeys); }
    // Reads the file anew on each call, to see what the library really stored.
    std::string Setting(const char* key) {
        lumo::CIniFile ini(data / "general.ini");
        ini.ReadFile();
        return ini.GetValue("KTCncTip", key);
    }
    // Runs the export; when the window shows, the action sees it and closes it. The tip shown, or
    // "" when no window came up.
    std::string Run(int force, std::function<void(CTipDlg&)> act = {}) {
        std::string shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The test on shown makes the action run once, though the timer keeps firing.
            if (auto* dialog = dynamic_cast<CTipDlg*>(QApplication::activeModalWidget()); dialog && shown.empty()) {
                // Taken before the action, so clicks on Next don't change what Run() returns.
                shown = dialog->m_strTip;
                if (act) act(*dialog);
                // The action may have closed the window itself, by Escape or accept(); a reject()
                // after that is left out.
                if (dialog->isVisible()) dialog->reject();
            }
        });
        poll.start(5);
        OnTipOfDay(&force);
        return shown;
    }
    TempDir data;
};

TEST_F(TipDlgTest, EachCallMovesOnOneTipAndWrapsAround) {
    EXPECT_EQ(Run(0), "First tip.\n");
    const std::string stamp = Setting("TimeStamp");
    EXPECT_FALSE(stamp.empty());
    EXPECT_EQ(Run(0), "Second tip.\n");  // the CR of a CR LF line is gone
    EXPECT_EQ(Run(1, [](CTipDlg& dialog) {
        EXPECT_EQ(dialog.m_strTip, "Third tip.\n");
        dialog.NextButton()->click();
        EXPECT_EQ(dialog.m_strTip, "First tip.\n");
        dialog.NextButton()->click();
        EXPECT_EQ(dialog.m_strTip, "Second tip.\n");
    }), "Third tip.\n");
    // Next moves the stored position too. The second tip was the last one shown, so the position
    // is just behind it, at 55.
    EXPECT_EQ(Setting("FilePos"), std::to_string(std::string(kTips).find("\tskipped")));
    EXPECT_EQ(Setting("TimeStamp"), stamp);
}

TEST_F(TipDlgTest, StartUpChoiceDecidesWithoutForce) {
    // A negative position counts as the start of the file: the first tip is passed over and 22 is
    // stored.
    Settings("StartUp=0\nFilePos=-5\n");
    EXPECT_EQ(Run(0), "");  // not shown, but the position moved on
    EXPECT_EQ(Setting("FilePos"), std::to_string(std::string(kTips).find("  indented")));
    EXPECT_EQ(Run(1), "Second tip.\n");  // forced
    // This also drops the stored position, which is why the first tip comes again.
    Settings("StartUp=7\n");
    EXPECT_EQ(Run(0), "First tip.\n");  // any value but 0 counts as 1
}

TEST_F(TipDlgTest, OnlyTheCloseButtonStoresTheStartUpChoice) {
    Run(1, [](CTipDlg& dialog) {
        dialog.StartupCheck()->setChecked(false);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Setting("StartUp"), "");
    Run(1, [](CTipDlg& dialog) {
        // Escape stored nothing, so the box is back at its default, checked.
        EXPECT_TRUE(dialog.StartupCheck()->isChecked());
        dialog.StartupCheck()->setChecked(false);
        dialog.accept();
    });
    EXPECT_EQ(Setting("StartUp"), "0");
    EXPECT_EQ(Run(0), "");
}

TEST_F(TipDlgTest, ChangedTipFileStartsAgainAtItsFirstTip) {
    Run(0);
    Run(0);
    auto path = fs::path(data / "help/tips.tip");
    // A different file time no longer matches the stored stamp. Without this step the third call
    // would show the third tip.
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(30));
    EXPECT_EQ(Run(0), "First tip.\n");
}

TEST_F(TipDlgTest, EnglishTipsFromTheDataFolderAndMissingFiles) {
    WriteFile(data / "help/Tips_enu.tip", "English tip.\n");
    SetLUMODllLanguage(1);
    EXPECT_EQ(Run(0), "English tip.\n");

    // No tip file: no window and nothing written.
    fs::remove(data / "help/Tips_enu.tip");
    // Clears what the English run stored, so the two checks below see only what this call writes.
    Settings("");
    EXPECT_EQ(Run(1), "");
    EXPECT_EQ(Setting("FilePos"), "");
    EXPECT_EQ(Setting("TimeStamp"), "");

    // No settings file: the defaults hold and none is made.
    SetLUMODllLanguage(0);
    fs::remove(data / "general.ini");
    EXPECT_EQ(Run(0), "First tip.\n");
    EXPECT_FALSE(fs::exists(data / "general.ini"));
}

TEST_F(TipDlgTest, PositionInsideALineMovesToTheNextLine) {
    // Left by the other language's file, whose time stamp happens to match.
    Run(0);
    // The stamp is read while the argument is built, before Settings() overwrites the file. The
    // position is 17, inside "First tip."; the rest of that line and the indented one are skipped.
    Settings("FilePos=" + std::to_string(std::string(kTips).find("tip.")) + "\nTimeStamp=" + Setting("TimeStamp") + "\n");
    EXPECT_EQ(Run(0), "Second tip.\n");
}

TEST_F(TipDlgTest, FileWithoutTipsDoesNotHang) {
    WriteFile(data / "lang/LanTool.ini", "[LANNUMS]\nICON1=cn\n");
    WriteFile(data / "lang/lang_cn_dll.ini", "[CTIPDLG]\nNOTIPS=No tips.\n");
    SetLUMODllLanguage(0);
    // With no tip to find, the search must not wrap around for ever; the NOTIPS text shows
    // instead.
    for (const char* content : {"; only a comment\n\n  and blanks\n", ""}) {
        WriteFile(data / "help/tips.tip", content);
        EXPECT_EQ(Run(1), "No tips.") << content;
    }
}

TEST(TipDlgScreens, BothLanguagesWithTheShippedTips) {
    TempDir data;
    fs::copy(KT_DIST_DIR "/common/lang", data.Path() / "lang");
    fs::copy(KT_DIST_DIR "/common/help", data.Path() / "help");
    WriteFile(data / "general.ini", "[KTCncTip]\n");
    SetLanIniPath(data.Str().c_str());
    for (int language : {0, 1}) {
        SetLUMODllLanguage(language);
        // Forced, so the window opens whatever the start-up setting says.
        int force = 1;
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = dynamic_cast<CTipDlg*>(QApplication::activeModalWidget()); dialog && !seen) {
                seen = true;
                EXPECT_FALSE(dialog->windowTitle().isEmpty());
                EXPECT_FALSE(dialog->NextButton()->text().isEmpty());
                EXPECT_FALSE(dialog->StartupCheck()->text().isEmpty());
                EXPECT_GT(dialog->m_strTip.size(), 20u);
                lumotest::SaveShot(*dialog, language ? "lumo_tip_en" : "lumo_tip_cn");
                dialog->reject();
            }
        });
        poll.start(5);
        OnTipOfDay(&force);
        EXPECT_TRUE(seen);
    }
    SetLanIniPath("");
    SetLUMODllLanguage(0);
}

}  // namespace
