// The main frame's recorders: the screen recorder's window, made at its first command, and the
// macro bar's start and stop commands on the input-macro recorder of the shell globals.
#include "app/frame/FrameWorkspace.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/recorder/gui/MacroToolCommands.h"
#include "app/recorder/gui/ScreenRecorderCommands.h"
#include "app/recorder/gui/VscapWnd.h"
#include "app/startup/ShellGlobals.h"
#include "state/StateParams.h"

bool CMainFrame::OnRecorderCommand(int id) {
    if (id >= CScreenRecorderCommands::kStart && id <= CScreenRecorderCommands::kSettings) {
        if (!m_screenRecorder) {
            auto recorder = std::make_unique<CVscapWnd>();
            if (!recorder->Create()) return true;
            recorder->statusSink = [](const std::string& text, int mode) { ::SetStatusText(text, mode); };
            recorder->titleSource = [this] { return windowTitle(); };
            m_screenRecorder = std::move(recorder);
        }
        CScreenRecorderCommands::OnCommand(*m_screenRecorder, id, this);
        return true;
    }
    if (id == CMacroToolCommands::kStart || id == CMacroToolCommands::kStop) {
        CShellGlobals* globals = CShellGlobals::Instance();
        auto* recorder = globals ? globals->GetAs<CWinMacroRecorder>(ShellGlobal::MacroRecorder) : nullptr;
        if (!recorder) return true;
        CMacroToolCommands commands(*recorder);
        commands.isClassroom = [] { return g_pStateParams && g_pStateParams->m_runMode == 1; };
        commands.OnCommand(id, g_MacroMode.load());
        return true;
    }
    return false;
}
