// Loading and saving the message log "ktcncmsg.log" of the program folder. Between the two the
// log is kept as a journal: every message is in the file as soon as it is reported.
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Paths.h"
#include "state/OutputMessageList.h"
#include "state/OutputMessages.h"

namespace {
std::string LogPath() { return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "ktcncmsg.log")); }
}  // namespace

void CStateParams::LoadMessageLog() {
    std::string path = LogPath();
    if (g_OutputMessages.Load(path) == COutputMessageList::LoadResult::Damaged)
        AddOutputMessage(g_LangMain.GetValueNoMark("Siemens802C", "ERRLOGBREAK"), 0);
    g_OutputMessages.StartJournal(path);
}

void CStateParams::SaveMessageLog() {
    g_OutputMessages.StopJournal();
    g_OutputMessages.Save(LogPath());
    g_OutputMessages.Clear();
}
