// The about box's title and labels by the language flag, the help the library opens, and the tip
// dialog's own profile and tip file.
#include "auxlibs/aboutel/AboutelCore.h"
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/AboutDlg.h"
#include "sharedlib/dialogs/HyperLinkMailMe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A temporary directory that lives as long as the object. The process id keeps test programs
// running side by side apart, since an unseeded rand gives each the same numbers; rand separates
// the folders within one process. Don't copy it: the first copy destroyed removes the directory
// for both.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("aboutel-" + std::to_string(std::rand()) + "-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        // The parents are made first because ofstream creates the file but not its directories, as
        // with "help/tips.tip".
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << text;
    }
};

// The exports as KTMAC opens them: by name from the library itself (the shared library, linked
// here too, has exports of the same names).
template <class F>
F* Export(const char* name) {
    // Opened once, on first use. dladdr turns the address of ProfilePath into the file it was
    // loaded from, so no path is written down here. Opening a library that is already loaded
    // yields the same instance, so a flag set through an export is the one the aboutel functines
    // see.
    static void* library = [] {
        Dl_info info{};
        ::dladdr(reinterpret_cast<void*>(&aboutel::ProfilePath), &info);
        return info.dli_fname ? ::dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL) : nullptr;
    }();
    return library ? reinterpret_cast<F*>(::dlsym(library, name)) : nullptr;
}
// Within this namespace the wrapper hides the global declaration from Aboutel.h, so the tests
// below reach the export through dlsym and not through the linker's choice.
int SetAbHlpLang(int flag) { return Export<int(int)>("SetAbHlpLang")(flag); }
void OnCncAbout(const char* caption, const char* text) { Export<void(const char*, const char*)>("OnCncAbout")(caption, text); }
void OnOpenChmHelp() { Export<void()>("OnOpenChmHelp")(); }

// Runs the call; once a dialog of the class is modal, the action sees it and ends it.
template <class Dialog, class Call>
bool WhenModal(const std::function<void(Dialog&)>& act, Call call) {
    // The call blocks in the dialog's own event loop, so the check has to come from a timer that
    // this loop serves. The action must end the dialog, or the call does not return. The result
    // stays false when the call returns without such a dialog having been modal.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget()); dialog && !seen) {
            // Set before the action runs, so a timer tick during the action cannot start it a
            // second time.
            seen = true;
            act(*dialog);
        }
    });
    poll.start(5);
    call();
    return seen;
}


class AboutelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ProfilePath reads this variable at each call, so the tests use a profile in the
        // fixture's own folder and leave the user's alone.
        setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
        SetAbHlpLang(0);
    }
    // The flag belongs to the whole process and would otherwise carry over into the next test.
    void TearDown() override { SetAbHlpLang(0); }
    Folder config;
};

TEST_F(AboutelTest, AboutBoxTakesTheCaptionAsItIsAndItsLabelsByTheFlag) {
    // Flags 1 and 2 both expect English, which pins the rule that only 0 means Chinese.
    const struct {
        int flag;
        const char* caption;
        const char* support;
        const char* company;
    } cases[] = {{0, "", "技术支持:", "科沃软件技术有限公司"},
                 {2, "", "Support:", "KorvelSoft Technology Co., Ltd."},
                 {1, "KTCNC", "Support:", "KorvelSoft Technology Co., Ltd."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(SetAbHlpLang(c.flag), c.flag);
        // The title starts as "unset" so that the empty title expected for the first two cases can
        // only have come from the dialog.
        QString title = "unset", support, company, mail;
        const bool shown = WhenModal<AboutDlg>(
            [&](AboutDlg& d) {
                // The texts are copied out while the box is open, because the dialog is a local of
                // ShowAbout and is gone once the call returns.
                title = d.windowTitle();
                support = qobject_cast<QLabel*>(d.GetDlgItem(1668))->text();
                company = qobject_cast<QLabel*>(d.GetDlgItem(1669))->text();
                mail = d.MailLink()->text();
                d.grab().save(QString("/tmp/aboutel_about_%1.png").arg(c.flag));
                d.accept();
            },
            [&] { OnCncAbout(c.caption, "body"); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(title.toStdString(), c.caption);
        EXPECT_EQ(support.toStdString(), c.support);
        EXPECT_EQ(company.toStdString(), c.company);
        EXPECT_EQ(mail.toStdString(), "support@korvelsoft.com");
    }
}

TEST_F(AboutelTest, HelpIsTheBuildersElseTheCommonFoldersOfTheLanguageElseNone) {
    // The bare folder exists but holds no help, so it tests a missing file, as distinct from an
    // empty folder name.
    Folder program, common, bare;
    program.Write("help/ktcncbuilder.htm", "builder");
    common.Write("help/ktcnc_cn.htm", "cn");
    common.Write("help/ktcnc_en.htm", "en");
    // The first case has flag 1 and an English file in the common folder, yet expects the
    // program's file: that one wins whatever the language.
    const struct {
        std::string program, common;
        int flag;
        std::string expected;
    } cases[] = {
        {program.path.string(), common.path.string(), 1, program / "help/ktcncbuilder.htm"},
        {bare.path.string(), common.path.string(), 0, common / "help/ktcnc_cn.htm"},
        {bare.path.string(), common.path.string(), 3, common / "help/ktcnc_en.htm"},
        {bare.path.string(), "", 0, ""},
        {bare.path.string(), bare.path.string(), 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(aboutel::HelpFileFor(c.program, c.common, c.flag), c.expected) << c.program << " " << c.common;
    // Beside the test program there is neither: nothing is opened.
    std::vector<std::string> opened;
    auto previous = lumo::SetShellOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    OnOpenChmHelp();
    lumo::SetShellOpener(previous);
    EXPECT_TRUE(opened.empty());
}

TEST_F(AboutelTest, TipsComeFromTheProgramsFileElseTheCommonOneWithTheCaptionsOfTheFlag) {
    Folder program, common, bare;
    program.Write("help/tips.tip", "Program tip.\n");
    common.Write("help/tips.tip", "Common tip.\n");
    EXPECT_EQ(aboutel::TipSourceFor(program.path.string(), common.path.string(), 0).tipPath, program / "help/tips.tip");
    EXPECT_EQ(aboutel::TipSourceFor(bare.path.string(), common.path.string(), 0).tipPath, common / "help/tips.tip");
    // Neither folder offers a tip file here, so tipPath is empty; the captions depend on the flag
    // alone. The Chinese source serves again below as the one without tips.
    const CTipDlg::Source chinese = aboutel::TipSourceFor(bare.path.string(), "", 0);
    const CTipDlg::Source english = aboutel::TipSourceFor(bare.path.string(), "", 1);
    EXPECT_EQ(chinese.caption.toStdString(), "今日提示");
    EXPECT_EQ(chinese.closeButton.toStdString(), "关闭");
    EXPECT_EQ(english.startupCheck.toStdString(), "Show tips at startup");
    EXPECT_EQ(english.nextButton.toStdString(), "Next Tip");
    EXPECT_EQ(english.settingsPath, config / "KTMAC/Aboutel.ini");

    // Without a tip file the dialog says so in its tip and is not shown; its Next button and
    // check box are controls 1007 and 1008.
    CTipDlg missing(chinese);
    EXPECT_EQ(missing.m_strTip, "Tips file does not exist in the prescribed directory");
    // DoModal returns 0 at once in this state, so no timer is needed to end it.
    EXPECT_EQ(missing.DoModal(), 0);
    EXPECT_EQ(missing.GetDlgItem(1007), missing.NextButton());
    EXPECT_EQ(missing.GetDlgItem(1008), missing.StartupCheck());
}

// One profile runs through the whole test, and each step relies on what the one before stored, so
// the blocks can't be reordered.
TEST_F(AboutelTest, TipDialogKeepsItsStateInItsOwnProfileStartUpInverted) {
    Folder program;
    program.Write("help/tips.tip", "First tip.\nSecond tip.\n");
    // These dialogs are constructed directly, without ShowTipOfDay, which would otherwise create
    // the profile's folder.
    fs::create_directories(config.path / "KTMAC");
    const CTipDlg::Source source = aboutel::TipSourceFor(program.path.string(), "", 1);
    // Reads the file afresh at each call, so the checks see what was written to disk and not what
    // a dialog holds in memory.
    auto setting = [&](const char* key) {
        lumo::CIniFile ini(source.settingsPath);
        ini.ReadFile();
        return ini.GetValue("KTCncTip", key);
    };
    {
        // No profile yet: tips show at start-up; it is made with the file's stamp.
        CTipDlg dialog(source);
        EXPECT_EQ(dialog.m_bStartup, 1);
        EXPECT_EQ(dialog.m_strTip.substr(0, 10), "First tip.");
        // The stamp is there before DoModal, which shows that the constructor writes it.
        EXPECT_FALSE(setting("TimeStamp").empty());
        const bool shown = WhenModal<CTipDlg>(
            [&](CTipDlg& d) {
                EXPECT_EQ(d.windowTitle().toStdString(), "Tip of the Day");
                EXPECT_TRUE(d.StartupCheck()->isChecked());
                EXPECT_EQ(d.StartupCheck()->text().toStdString(), "Show tips at startup");
                d.grab().save("/tmp/aboutel_tip_en.png");
                // The box shows the opposite of the stored value: clearing it and accepting writes
                // StartUp as 1, which the next dialog reads back as m_bStartup 0.
                d.StartupCheck()->setChecked(false);
                d.accept();
            },
            [&] { dialog.DoModal(); });
        ASSERT_TRUE(shown);
    }
    // Unchecked is stored as 1; the next tip follows.
    EXPECT_EQ(setting("StartUp"), "1");
    {
        CTipDlg dialog(source);
        EXPECT_EQ(dialog.m_bStartup, 0);
        EXPECT_EQ(dialog.m_strTip.substr(0, 11), "Second tip.");
    }
    // The file is read before the one key is set, so that writing it back keeps the other keys.
    auto store = [&](const char* key, const char* value) {
        lumo::CIniFile ini(source.settingsPath);
        ini.ReadFile();
        ini.SetValue("KTCncTip", key, value, true);
        ini.WriteFile();
    };
    // Past the end: from the first tip again.
    store("FilePos", "5000");
    // The two tips take 11 and 12 bytes, 23 in all, so 5000 lies well past the end. Constructing
    // this temporary also moves the position on, which is why the next one gets the second tip.
    EXPECT_EQ(CTipDlg(source).m_strTip.substr(0, 10), "First tip.");
    // A changed tip file starts again at 0.
    EXPECT_EQ(CTipDlg(source).m_strTip.substr(0, 11), "Second tip.");
    store("TimeStamp", "changed");
    EXPECT_EQ(CTipDlg(source).m_strTip.substr(0, 10), "First tip.");
}

}  // namespace
