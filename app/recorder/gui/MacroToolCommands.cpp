#include "app/recorder/gui/MacroToolCommands.h"

#include "app/recorder/ScreenRecording.h"
#include "app/recorder/gui/RecordingFileDialog.h"
#include "app/startup/AppFolders.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <filesystem>
#include <system_error>

bool CMacroToolCommands::OnCommand(int id, int macroMode) {
    if (id == kStart) OnStart(macroMode);
    else if (id == kStop) OnStop(macroMode);
    else return false;
    if (journalChanged) journalChanged();
    return true;
}

bool CMacroToolCommands::IsEnabled(int id) const {
    const bool running = m_recorder.IsBusy() || m_recorder.IsActive() || !m_unsaved.empty();
    return id == kStart ? !running : running;
}

std::string CMacroToolCommands::AskPath(bool open) {
    if (askMacroPath) return askMacroPath(open);
    const QString filter = kt::FromCp936(kt::FormatText("%s (*.rec)", {g_LangMain.GetValueNoMark("FILE", "RECFILE")})) +
                           ";;All File (*.*)";
    return AskRecordingFile(!open, QString(), QString(), filter, "rec");
}

void CMacroToolCommands::OnStart(int macroMode) {
    if (!IsEnabled(kStart)) return;
    switch (macroMode) {
    case kMacroAssist:
    case kMacroTeachIn:
        if (isClassroom && isClassroom()) {
            m_recorder.m_kind = 0;
            m_recorder.StartRecord(macroMode);
        } else {
            kt::MessageBox(g_LangMain.GetValueNoMark("APPMSG", "NETWORKVERSION"));
        }
        break;
    case kMacroRecord: {
        const std::string name = MakeTemporaryName(GetTmpDirectory(), "~temp", ".rec");
        if (name.empty()) return;
        m_recorder.m_macroFileName = name;
        m_recorder.m_kind = 1;
        m_recorder.StartRecord(macroMode);
        if (m_recorder.IsActive()) m_unsaved = name;
        break;
    }
    case kMacroReplay: {
        const std::string path = AskPath(true);
        if (path.empty()) return;
        m_recorder.m_kind = 1;
        m_recorder.m_macroFileName = path;
        m_recorder.StartPlayback(macroMode);
        break;
    }
    default: break;
    }
}

void CMacroToolCommands::OnStop(int macroMode) {
    // A recording the Pause key ended has stopped already; it is saved whatever the mode box
    // says by now, else it would stay in the temporary folder with no way to keep it.
    if (macroMode != kMacroRecord && m_unsaved.empty()) {
        m_recorder.StopSharing();
        m_recorder.Stop();
        return;
    }
    m_recorder.m_kind = 1;
    m_recorder.Stop();
    SaveRecording();
}

void CMacroToolCommands::SaveRecording() {
    const std::string temp = m_unsaved.empty() ? m_recorder.m_macroFileName : m_unsaved;
    m_unsaved.clear();
    const std::string chosen = AskPath(false);
    std::error_code ec;
    if (!chosen.empty()) {
        std::filesystem::copy_file(temp, chosen, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            kt::MessageBox("File Creation Error. Unable to rename/copy file.", {}, kt::MB_OK | kt::MB_ICONWARNING);
            return;
        }
    }
    std::filesystem::remove(temp, ec);
}
