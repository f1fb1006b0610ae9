/*
 * Opens the about box, the help file and the tip of the day in the language of one process-wide
 * flag. The flag is read while a dialog is prepared or a help file is looked up, so SetLanguage
 * acts on later openings and not on texts already set. HelpFileFor and TipSourceFor work only from
 * the folders and flag passed to them; OpenHelp and ShowTipOfDay supply the library's real folders
 * and the current flag.
 */
#include "auxlibs/aboutel/AboutelCore.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/AboutDlg.h"
#include "sharedlib/dialogs/ModuleState.h"
#include "state/MakerDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace aboutel {

namespace {

std::atomic<int> g_language{0};

QString Builtin(const char* chinese, const char* english) { return QString::fromUtf8(g_language.load() == 0 ? chinese : english); }

// The shared about box with this library's own labels.
class CAboutelDlg : public AboutDlg {
protected:
    // The base class runs first so that its own set-up cannot overwrite the labels set here. A
    // control that is absent or of another type makes the cast null and is skipped.
    bool OnInitDialog() override {
        AboutDlg::OnInitDialog();
        if (auto* support = dynamic_cast<QLabel*>(GetDlgItem(1668))) support->setText(Builtin("技术支持:", "Support:"));
        if (auto* company = dynamic_cast<QLabel*>(GetDlgItem(1669)))
            company->setText(Builtin(kt::kMakerCompanyChineseUtf8, kt::kMakerCompany));
        if (auto* ok = dynamic_cast<QPushButton*>(GetDlgItem(1))) ok->setText(Builtin("确定", "OK"));
        return true;
    }
};

}  // namespace

int Language() { return g_language.load(); }
void SetLanguage(int flag) { g_language.store(flag); }

std::string HelpFileFor(const std::string& programFolder, const std::string& commonFolder, int flag) {
    if (!programFolder.empty()) {
        const std::string builder = kt::ResolvePath(kt::JoinPath(programFolder, "help/ktcncbuilder.htm"));
        if (kt::PathExists(builder)) return builder;
    }
    if (commonFolder.empty()) return {};
    // One language does not stand in for the other: with flag 0 and only ktcnc_en.htm present, the
    // result is empty.
    const std::string help = kt::ResolvePath(kt::JoinPath(commonFolder, flag == 0 ? "help/ktcnc_cn.htm" : "help/ktcnc_en.htm"));
    return kt::PathExists(help) ? help : std::string();
}

std::string ProfilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_CONFIG_HOME counts as unset; with HOME=/home/u the profile is then
    // /home/u/.config/KTMAC/Aboutel.ini.
    const std::string base = config && *config ? config : kt::JoinPath(home ? home : "", ".config");
    return kt::JoinPath(kt::JoinPath(base, "KTMAC"), "Aboutel.ini");
}

CTipDlg::Source TipSourceFor(const std::string& programFolder, const std::string& commonFolder, int flag) {
    CTipDlg::Source source;
    source.settingsPath = ProfilePath();
    source.tipPath = kt::ResolvePath(kt::JoinPath(programFolder, "help/tips.tip"));
    // The common file is not checked for existence, so tipPath can be empty or name a missing
    // file; the dialog then reports missingFileTip as its tip.
    if (programFolder.empty() || !kt::PathExists(source.tipPath))
        source.tipPath = commonFolder.empty() ? std::string() : kt::ResolvePath(kt::JoinPath(commonFolder, "help/tips.tip"));
    const bool chinese = flag == 0;
    source.caption = QString::fromUtf8(chinese ? "今日提示" : "Tip of the Day");
    source.startupCheck = QString::fromUtf8(chinese ? "启动时显示" : "Show tips at startup");
    source.nextButton = QString::fromUtf8(chinese ? "下一条" : "Next Tip");
    source.closeButton = QString::fromUtf8(chinese ? "关闭" : "Close");
    source.missingFileTip = "Tips file does not exist in the prescribed directory";
    source.troubleReading = "Trouble reading the tips file";
    source.nextId = 1007;
    source.startupId = 1008;
    return source;
}

void ShowAbout(const char* caption, const char* text) {
    // Declared before the dialog so that it is destroyed after it.
    CModuleState state;
    CAboutelDlg dialog;
    dialog.m_strTitle = caption ? caption : "";
    dialog.m_strBody = text ? text : "";
    dialog.m_strMail = kt::kMakerSupport;
    dialog.m_strWeb = kt::kMakerHttp;
    lumo::RunModal(dialog);
}

void OpenHelp() {
    const std::string help = HelpFileFor(lumo::GetLibProgramFolder(), lumo::GetCommonFolder(), Language());
    // Nothing to open: the user hears it rather than a path under the root being tried.
    if (help.empty()) {
        QApplication::beep();
        return;
    }
    lumo::ShellOpen(help);
}

void ShowTipOfDay(const int* force) {
    CModuleState state;
    const CTipDlg::Source source = TipSourceFor(lumo::GetLibProgramFolder(), lumo::GetCommonFolder(), Language());
    std::error_code error;
    // The folder must exist before the dialog is constructed, because the constructor already
    // writes to the profile. With the error code a failure does not throw, and the dialog is still
    // built.
    std::filesystem::create_directories(std::filesystem::path(source.settingsPath).parent_path(), error);
    CTipDlg dialog(source);
    // A null force counts as not forced. The start-up setting is known only once the dialog is
    // constructed, so construction takes a tip even when nothing is shown.
    if ((force && *force != 0) || dialog.m_bStartup == 1) dialog.DoModal();
}

}  // namespace aboutel
