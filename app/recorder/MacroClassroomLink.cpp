#include "app/recorder/MacroClassroomLink.h"

#include "common/WinMacroRecorder.h"

bool CMacroClassroomLink::StopForNotice(CWinMacroRecorder& recorder) {
    const bool hooked = recorder.m_journalHook != 0;
    recorder.StopSharing();
    recorder.Stop();
    return hooked;
}

namespace {
int Watch(CWinMacroRecorder& recorder, const std::string& address, int mode) {
    recorder.StopSharing();
    recorder.Stop();
    recorder.m_kind = 0;
    recorder.SetPeerAddress(address);
    recorder.StartPlayback(mode);
    return mode;
}
}  // namespace

int CMacroClassroomLink::WatchTeacher(CWinMacroRecorder& recorder, const std::string& address) {
    return Watch(recorder, address, kMacroTeachIn);
}

int CMacroClassroomLink::AssistStudent(CWinMacroRecorder& recorder, const std::string& address) {
    return Watch(recorder, address, kMacroAssist);
}

void CMacroClassroomLink::StopChildPrograms(CWinMacroRecorder& recorder) { recorder.StopSharing(); }

void CMacroClassroomLink::StopAll(CWinMacroRecorder& recorder) {
    recorder.StopSharing();
    recorder.Stop();
}
