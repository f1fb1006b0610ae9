/*
 * Wraps the library's dialogs in plain functions. The exports with results check their pointers,
 * copy the arguments into the dialog's members, run it and write back only on success, so a
 * cancelled call leaves the caller's values alone. The module state is created ahead of each
 * dialog and therefore outlives it. The workpiece dialog is reached through a replaceable runner
 * instead of a class.
 */
#include "sharedlib/dialogs/DialogExports.h"

#include "sharedlib/dialogs/ModuleState.h"

#include "platform/Codepage.h"
#include "sharedlib/dialogs/AboutDlg.h"
#include "sharedlib/dialogs/EdgeFinderDlg.h"
#include "sharedlib/dialogs/PasswordSetDlg.h"
#include "sharedlib/dialogs/SettingStcikDlg.h"
#include "sharedlib/dialogs/TipDlg.h"
#include "sharedlib/dialogs/TThreadToolDlg.h"

#include <QApplication>

#include <cstring>

namespace {

// Modal dialogs need the program's widget application.
bool CanShowDialogs() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// A local static is built on first use, so a runner can be installed even while other static
// objects are still being initialised.
lumo::WorkpieceDialogRunner& WorkpieceRunner() {
    static lumo::WorkpieceDialogRunner runner;
    return runner;
}

constexpr size_t kPasswordMax = 256;

}  // namespace

int GetUserPassword(char* buffer) {
    if (!buffer) return 0;
    CModuleState state;
    CPasswordSetDlg dialog;
    // Reads at most 256 bytes, so a preset lacking a terminator in that range does not run
    // further.
    dialog.m_strPassword.assign(buffer, strnlen(buffer, kPasswordMax));
    if (!lumo::RunModal(dialog)) return 0;
    std::string text = dialog.m_strPassword;
    if (text.size() > kPasswordMax) {
        // Never leave the first half of a double-byte character at the end.
        size_t cut = 0;
        // Advances by whole characters. With 255 single bytes followed by a double-byte character,
        // the step from 255 would reach 257, so the cut stays at 255.
        while (cut < kPasswordMax) {
            size_t step = kt::IsCp936LeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
            if (cut + step > kPasswordMax) break;
            cut += step;
        }
        text.resize(cut);
    }
    std::memcpy(buffer, text.data(), text.size());
    // After 256 bytes of text the terminator goes to index 256, which is why the buffer needs 257
    // bytes.
    buffer[text.size()] = '\0';
    return 1;
}

int GetTrapezoidThreadInsertParam(std::string& name, double* L, double* t, double* S, double* b, double* e) {
    if (!L || !t || !S || !b || !e) return 0;
    CModuleState state;
    CTThreadToolDlg dialog;
    dialog.m_strName = name;
    dialog.m_dL = *L;
    dialog.m_dt = *t;
    dialog.m_dS = *S;
    dialog.m_db = *b;
    dialog.m_de = *e;
    if (!lumo::RunModal(dialog)) return 0;
    name = dialog.m_strName;
    *L = dialog.m_dL;
    *t = dialog.m_dt;
    *S = dialog.m_dS;
    *b = dialog.m_db;
    *e = dialog.m_de;
    return 1;
}

// Failure is -1 here, for null pointers as for Cancel, unlike the neighbouring exports that return
// 0.
int SetMillingStick(int* stick, int* feeler) {
    if (!stick || !feeler) return -1;
    CModuleState state;
    CSettingStcikDlg dialog;
    dialog.m_nStick = *stick;
    dialog.m_nFeeler = *feeler;
    if (!lumo::RunModal(dialog)) return -1;
    *stick = dialog.m_nStick;
    *feeler = dialog.m_nFeeler;
    return 1;
}

void OnCncAbout(std::string title, std::string body, std::string mailAddress, std::string companyText,
                std::string webAddress) {
    CModuleState state;
    AboutDlg dialog;
    dialog.m_strTitle = std::move(title);
    dialog.m_strBody = std::move(body);
    dialog.m_strMail = std::move(mailAddress);
    dialog.m_strCompany = std::move(companyText);
    dialog.m_strWeb = std::move(webAddress);
    lumo::RunModal(dialog);
}

int GetEdgeFinder(int* index) {
    if (!index) return 0;
    CModuleState state;
    CEdgeFinderDlg dialog;
    dialog.m_nIndex = *index;
    if (!lumo::RunModal(dialog)) return 0;
    *index = dialog.m_nIndex;
    return 1;
}

void OnTipOfDay(int* force) {
    CModuleState state;
    CTipDlg dialog;
    // The start-up setting is read from the dialog itself, so the dialog has to exist before the
    // decision. A null pointer counts as not forced.
    if ((force && *force != 0) || dialog.m_bStartup == 1) dialog.DoModal();
}

void TestDll() {
    double length = 100, diameter = 200, inner = 50;
    CModuleState state;
    // The runner takes references, but the values it may change are locals and are dropped
    // afterwards.
    if (WorkpieceRunner() && CanShowDialogs()) WorkpieceRunner()(length, diameter, inner);
}

namespace lumo {

WorkpieceDialogRunner SetWorkpieceDialogRunner(WorkpieceDialogRunner runner) {
    // The swap leaves the former runner in the parameter, so the caller gets it back and can
    // reinstall it. Passing an empty function uninstalls the current one.
    std::swap(runner, WorkpieceRunner());
    return runner;
}

}  // namespace lumo
