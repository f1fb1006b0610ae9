// The document's commands, the about box and the status panes.
#include "server/core/ServerDoc.h"

#include "common/FileVersionInfo.h"
#include "platform/TextFormat.h"
#include "server/admin/UserRegister.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerGlobals.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

enum Command : int {
    ID_OPERATION_TEST_PARAMS = 32784,
    ID_BEGIN_TEST = 32785,
    ID_END_TEST = 32786,
    ID_SCORE_STANDARD = 32798,
    ID_SET_TEACHER = 32800,
    ID_FORCE_OFFLINE = 32801,
    ID_USER_MESSAGES = 32802,
    ID_ABOUT = 32803,
    ID_NOTHING = 32780,
    ID_NOTHING_TOO = 202,
};

// The compiler's date and time of this file, joined by one blank.
const char* const kBuilt = __DATE__ " " __TIME__;

}  // namespace

// Keeps at most one entry for a command: the old one is erased before the new one is added. An
// empty runner therefore only removes, which disables a command that depends on its entry.
void CServerDoc::RegisterCommand(int command, CommandRunner runner) {
    std::erase_if(m_commands, [&](const auto& entry) { return entry.first == command; });
    if (runner) m_commands.emplace_back(command, std::move(runner));
}

bool CServerDoc::IsCommandEnabled(int command) const {
    switch (command) {
    case ID_ABOUT: case ID_NOTHING: case ID_NOTHING_TOO:
        return true;
    case ID_SET_TEACHER: case ID_FORCE_OFFLINE: case ID_USER_MESSAGES:
        // These three have no entry in m_commands; they are enabled exactly while a pane function
        // is set.
        return bool(m_usersPane);
    default:
        break;
    }
    const bool registered = std::any_of(m_commands.begin(), m_commands.end(),
                                        [&](const auto& entry) { return entry.first == command; });
    if (!registered) return false;
    // The standards are not changed under a running test's grading.
    if (command == ID_OPERATION_TEST_PARAMS || command == ID_BEGIN_TEST || command == ID_SCORE_STANDARD)
        return m_bTestRunning == 0;
    if (command == ID_END_TEST) return m_bTestRunning != 0;
    return true;
}

bool CServerDoc::OnCommand(int command) {
    // This check also guards the calls below: m_usersPane is known to be set when it is called.
    if (!IsCommandEnabled(command)) return false;
    switch (command) {
    case ID_ABOUT:
        OnAbout();
        return true;
    case ID_NOTHING: case ID_NOTHING_TOO:
        return true;
    case ID_SET_TEACHER: case ID_FORCE_OFFLINE: case ID_USER_MESSAGES:
        m_usersPane(command);
        return true;
    default:
        break;
    }
    for (const auto& [id, runner] : m_commands) {
        if (id == command) {
            // A copy: the runner may register commands itself.
            CommandRunner run = runner;
            // Registering can erase or move the entries of m_commands, and with them the function
            // being run. The copy outlives that, and the return right after means the loop never
            // touches the changed list again.
            run();
            return true;
        }
    }
    return false;
}

void CServerDoc::SetOperationTestDialogs(StudentSelector selector, OperationTestEditor editor) {
    m_selectStudents = std::move(selector);
    m_editOperationTest = std::move(editor);
    // Both dialogs or none: with either one missing, all three commands are registered empty and
    // so become disabled.
    const bool given = m_selectStudents && m_editOperationTest;
    RegisterCommand(ID_OPERATION_TEST_PARAMS, given ? CommandRunner([this] { OnOperationTestParams(); }) : nullptr);
    RegisterCommand(ID_BEGIN_TEST, given ? CommandRunner([this] { OnBeginTest(); }) : nullptr);
    RegisterCommand(ID_END_TEST, given ? CommandRunner([this] { OnEndTest(); }) : nullptr);
}

void CServerDoc::OnOperationTestParams() {
    if (!m_editOperationTest || !m_selectStudents) return;
    // The shared library is given the data folder and the language before its dialog opens.
    SetLanIniPath(g_szDataFolder.c_str());
    SetLUMODllLanguage(g_nLanguage);
    // The editor works directly on m_OperationTest. Any result but 1 ends here, with nothing saved
    // or sent.
    if (m_editOperationTest(m_OperationTest) != 1) return;
    // Saved before the students are chosen, so the new numbers are kept even when that choice is
    // cancelled.
    SaveSettings();
    // A cancelled choice, or OK with nobody chosen, sends the numbers to nobody.
    if (!m_selectStudents() || g_SelectedUserNames.empty()) return;
    const auto& n = m_OperationTest;
    // Message 24 carries the seven numbers in array order: 1, 2, 3, 4, 5, 6 and 100 go out as
    // "1:2:3:4:5:6:100".
    SendToClients(kt::FormatText("%d:%d:%d:%d:%d:%d:%d", {n[0], n[1], n[2], n[3], n[4], n[5], n[6]}), 24);
}

void CServerDoc::OnBeginTest() {
    if (!m_selectStudents) return;
    // Nobody told, nothing starts: a cancelled choice marked the test running all the same.
    if (!m_selectStudents() || g_SelectedUserNames.empty()) return;
    SendToClients(kt::FormatText(ServerText("CServerDoc", "MSG_BEGINTEST"), {}), 11);
    // A copy of the names, because g_SelectedUserNames is shared with other commands and may hold
    // a different choice by the time the test ends.
    m_testStudents = g_SelectedUserNames;
    m_bTestRunning = 1;
}

void CServerDoc::OnEndTest() {
    // To the students the test began for, without asking again: a paper, an exercise or a fault
    // template sent meanwhile chose others, whose choice stays.
    const std::vector<std::string> chosen = std::exchange(g_SelectedUserNames, m_testStudents);
    // SendToClients takes its receivers from the global list, which is why the test's students
    // stand in it for this one call.
    SendToClients(kt::FormatText(ServerText("CServerDoc", "MSG_ENDTEST"), {}), 12);
    g_SelectedUserNames = chosen;
    // Enables the parameters, the begin command and the score standard again, and disables the end
    // command.
    m_bTestRunning = 0;
}

std::string CServerDoc::AboutText() const {
    CFileVersionInfo info;
    info.LoadFromModule();
    char version[64];
    // Part 3 comes first and the other three follow the dot without separators: 2, 1, 0 and 5 give
    // "2.105". Four ints of at most 11 characters each and the dot fit well within the 64 bytes.
    std::snprintf(version, sizeof version, "%d.%d%d%d", info.GetFileVersion(3), info.GetFileVersion(2),
                  info.GetFileVersion(1), info.GetFileVersion(0));
    return ServerText("CServerDoc", "version") + ":" + version + "\n\n" + ServerText("CServerDoc", "time") + ":" +
           kBuilt;
}

void CServerDoc::OnAbout() {
    const CServerApp* app = GetServerApp();
    // Without an application object there are no product texts to show, so no box opens.
    if (!app) return;
    SetLanIniPath(g_szDataFolder.c_str());
    SetLUMODllLanguage(g_nLanguage);
    OnCncAbout(app->m_strTitle, AboutText(), app->m_strSupportAddress, app->m_strCompany, app->m_strWebAddress);
}

std::string CServerDoc::MessagesPaneText() const {
    // The count is a long long but is shown as an int, so it is capped before the cast: 3000000000
    // shows as 2147483647 and not as a negative number.
    return kt::FormatText(" Messages : %d", {int(std::min<long long>(m_nMessagesReceived, INT32_MAX))});
}

std::string CServerDoc::UsersPaneText() const {
    // A user counts as online while the register entry holds an address: with three users of whom
    // two have one, the pane ends in ": 2".
    const int online = int(std::count_if(g_UserList.begin(), g_UserList.end(),
                                         [](const auto& user) { return !user->m_strAddress.empty(); }));
    return ServerText("CServerDoc", "sTemp") + kt::FormatText(": %d", {online});
}
