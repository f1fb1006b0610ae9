// The HNC-21T window's texts in both languages, walked as a student would: every menu and its
// submenus, the pages they open, the mode keys and the emergency stop. Each text shown is the
// language file's (no screen text without its key; no Chinese in the English session but the
// machine's own data) and each of the screens' texts fits its field. A language chosen while the
// window stands turns its texts over.
#include "controllers/hnc21t/tests/HncWindowFixture.h"

#include "controllers/hnc21t/menus/HNC21MngMain.h"
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "ui/ColorStaticST.h"

#include <QFontMetrics>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int F(int n) { return 20315 + n; }
constexpr int kEnter = 20365, kPageDown = 20357, kDown = 20361;

bool HasChinese(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

class HncScreenTextsTest : public HncWindowFixture, public testing::WithParamInterface<int> {
protected:
    void BeforeWindow() override {
        ASSERT_TRUE(UseLanguage(GetParam()));
        hnc21t::ClearMissedScreenTexts();
    }
    void SetUp() override {
        HncWindowFixture::SetUp();
        Write(InBin("HNC21/O1.cnc"), "%O1\nG00 X20 Z2\nM30\n");
        // The shipped machine parameters, whose names the parameter page shows.
        std::filesystem::copy_file(std::string(KT_DIST_DIR) + "/bin/hnc21mt/HNC21T/machine.ini", InData("machine.ini"),
                                   std::filesystem::copy_options::overwrite_existing);
        int index = -1;
        std::string msg;
        ASSERT_EQ(m_hnc->CreateProgram("O1", index, msg), 1) << msg;
        m_window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        g_HncEditProgramPath.clear();
        HncWindowFixture::TearDown();
    }
    // The screen as after switching the NC on: the main menu, every manager at its top, the
    // main menu's basic row (which the power leaves as it was).
    void Reset() {
        m_window->SetNcPower(0);
        m_window->SetNcPower(1);
        if (m_window->MainMenu().Extended()) m_window->OnMdiKey(F(10));
    }
    void Keys(const std::vector<int>& keys) {
        for (int key : keys) {
            if (key > 0) m_window->OnMdiKey(key);
            else m_window->SendCharToMenu(char(-key));
        }
    }
    static std::vector<int> Typed(const std::string& text) {
        std::vector<int> keys;
        for (char c : text) keys.push_back(-int(c));
        return keys;
    }
    // What the screen shows now.
    void Check(const std::string& where) {
        CheckInputLine(where);
        for (CColorStaticST* label : m_window->findChildren<CColorStaticST*>()) {
            if (!label->isVisibleTo(m_window.get())) continue;
            const std::string text = label->GetText();
            if (text.empty()) continue;
            if (GetParam() == 1 && HasChinese(text) && m_told.insert(text).second)
                ADD_FAILURE() << where << ": Chinese in the English screen: " << label->objectName().toStdString() << " \""
                              << kt::Cp936ToUtf8(text) << "\"";
            if (hnc21t::ScreenTextSource(text).empty()) continue;
            const QFontMetrics metrics(label->font());
            const int room = label->contentsRect().width();
            for (const QString& line : label->text().split('\n')) {
                const int width = metrics.horizontalAdvance(line.trimmed());
                if (width > room + 1 && m_told.insert(text).second)
                    ADD_FAILURE() << where << ": \"" << line.toStdString() << "\" needs " << width << " pixels, its field "
                                  << room;
            }
        }
    }
    // A question the input line asks, whole in its width.
    void CheckInputLine(const std::string& where) {
        const CHNC21Edit* input = m_window->InfoPanel()->Input();
        const std::string text = input->Line().Text();
        if (!input->isVisibleTo(m_window.get()) || hnc21t::ScreenTextSource(text).empty()) return;
        const int width = QFontMetrics(*m_window->Fonts().text).horizontalAdvance(kt::FromCp936(text));
        if (width > input->width() - 2 && m_told.insert(text).second)
            ADD_FAILURE() << where << ": \"" << kt::Cp936ToUtf8(text) << "\" needs " << width << " pixels, the input line "
                          << input->width() - 2;
    }
    // A text a page draws itself (a title with its system's number in it, say).
    void CheckDrawn(const std::string& where, const std::string& text) {
        EXPECT_FALSE(text.empty()) << where;
        if (GetParam() == 1) {
            EXPECT_FALSE(HasChinese(text)) << where << ": " << kt::Cp936ToUtf8(text);
        }
    }
    // The path's keys from the main menu, then each soft key, and in each submenu each row.
    void Walk(const std::string& name, const std::vector<int>& path) {
        Reset();
        Keys(path);
        Check(name);
        for (int n = 1; n <= 10; ++n) {
            Reset();
            Keys(path);
            Keys({F(n)});
            const std::string at = name + " F" + std::to_string(n);
            Check(at);
            if (!m_window->Submenu()->isVisible()) continue;
            for (int row = 1; row <= 10; ++row) {
                Reset();
                Keys(path);
                Keys({F(n), F(row)});
                Check(at + " F" + std::to_string(row));
            }
        }
    }

    std::set<std::string> m_told;
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
};

}  // namespace

TEST_P(HncScreenTextsTest, EveryTextShownIsTheLanguageFilesAndFitsItsField) {
    const std::vector<int> openProgram = {F(2), F(2), F(1), kEnter};
    Walk("main menu", {});
    Walk("extended menu", {F(10)});
    Walk("AUTO", {F(1)});
    Walk("program edit", {F(2)});
    Walk("program edit with a program", openProgram);
    Walk("MDI", {F(4)});
    Walk("MDI run", {F(4), F(6)});
    Walk("PLC", {F(10), F(1)});
    Walk("parameters", {F(10), F(3)});
    std::vector<int> withCode = {F(10), F(3), F(3)};
    for (int key : Typed("961")) withCode.push_back(key);
    withCode.push_back(kEnter);
    Walk("parameters with the access code", withCode);
    // Each parameter group on the parameter page, the axes' groups for each axis.
    for (int group = 1; group <= 6; ++group)
        for (int axis = 1; axis <= 3; ++axis) {
            Reset();
            Keys(withCode);
            // The axis is the highlighted row: down to it, then Enter.
            Keys({F(1), F(group)});
            for (int down = 1; down < axis; ++down) Keys({kDown});
            Keys({kEnter});
            Check("parameter group " + std::to_string(group) + " axis " + std::to_string(axis));
        }
    // The coordinate pages one after the other (their titles drawn from the page), the MDI run
    // page's, the tool tables, the monitor page's modes.
    Reset();
    Keys({F(4), F(4)});
    for (int page = 0; page < 8; ++page, Keys({kPageDown})) {
        Check("coordinate page " + std::to_string(page));
        CheckDrawn("coordinate page " + std::to_string(page), m_window->CoordPage()->Title());
    }
    CheckDrawn("MDI run page", m_window->MdiRunPage()->GetField(hnc21t::CHNC21PageMDIRun::kTitle).text);
    for (int table : {1, 2, 3}) {
        Reset();
        Keys({F(4), F(table)});
        Check("tool table " + std::to_string(table));
    }
    for (int mode : {1, 2, 4}) {
        Reset();
        Keys({F(9), F(1), F(mode)});
        Check("display mode " + std::to_string(mode));
    }
    // The operator panel's modes and the emergency stop name themselves on the summary strip.
    Reset();
    for (int key : {hnc21t::kKeyAuto, hnc21t::kKeyJog, hnc21t::kKeyInc, hnc21t::kKeySingleBlock, hnc21t::kKeyRef}) {
        m_window->ClickPanelKey(key);
        Check("mode key " + std::to_string(key));
    }
    m_window->ClickPanelKey(hnc21t::kKeyEmergencyStop);
    Check("emergency stop");
    m_window->ClickPanelKey(hnc21t::kKeyEmergencyStop);
    // No screen asked for a Chinese text without its key.
    for (const std::string& missed : hnc21t::MissedScreenTexts()) ADD_FAILURE() << "no key for \"" << missed << "\"";
}

INSTANTIATE_TEST_SUITE_P(Languages, HncScreenTextsTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

namespace {

class HncLanguageSwitchTest : public HncWindowFixture {
protected:
    void BeforeWindow() override { ASSERT_TRUE(UseLanguage(0)); }
};

}  // namespace

// The window made in Chinese, English chosen: its fixed texts, the soft keys, the title and the
// pages' texts say it in English at once, with no key pressed; Chinese again turns them back.
TEST_F(HncLanguageSwitchTest, ALanguageChosenWhileTheWindowStandsTurnsItsTextsOver) {
    CHNC21Sys& w = *m_window;
    w.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int key : {20319, 20321}) w.OnMdiKey(key);  // F4 F6: the MDI run page
    const auto chineseShown = [&w] {
        std::vector<std::string> shown;
        for (CColorStaticST* label : w.findChildren<CColorStaticST*>())
            if (label->isVisibleTo(&w) && HasChinese(label->GetText())) shown.push_back(kt::Cp936ToUtf8(label->GetText()));
        return shown;
    };
    ASSERT_FALSE(chineseShown().empty());
    const std::string title = w.InfoPanel()->Title()->GetText();
    ASSERT_TRUE(UseLanguage(1));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);
    EXPECT_EQ(chineseShown(), std::vector<std::string>{});
    EXPECT_EQ(w.InfoPanel()->Title()->GetText(), "MDI run:");
    EXPECT_NE(w.InfoPanel()->Title()->GetText(), title);
    EXPECT_EQ(w.MdiRunPage()->GetField(hnc21t::CHNC21PageMDIRun::kTitle).text, "MDI run");
    EXPECT_EQ(w.SummaryPanel()->Mode()->GetText(), "REF");
    ASSERT_TRUE(UseLanguage(0));
    QCoreApplication::sendEvent(&w, &change);
    EXPECT_EQ(w.InfoPanel()->Title()->GetText(), title);
    EXPECT_EQ(w.SummaryPanel()->Mode()->GetText(), kt::Utf8ToCp936("回零"));
}
