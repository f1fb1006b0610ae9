#pragma once
// The journal procedures of the input-macro recorder (g_pMacroRecorder). The windowing system
// calls a record procedure with HC_ACTION for every input event, and a playback procedure with
// HC_GETNEXT for the event to deliver (the result is the delay in milliseconds before it is due;
// the same event is asked for again until the delay is 0) and HC_SKIP once it took that event.
// Other codes are passed on to the next hook.
#include "common/InputEvent.h"

// Writes each event to the macro file (mode 1) or sends it to the server (mode 0), its time made
// relative to the start of the recording. The Pause key held down stops the recording.
long JournalRecordProc(int code, EVENTMSG* event);
// Plays the recorder's macro file, then 'repeat count' more times from the events kept in memory.
long JournalPlaybackProc(int code, EVENTMSG* event);
// Ends playback and makes the procedures ready for the next one.
void StopPlayback();
// Plays the events received from the network until playback stops or the Pause key is held.
long TeachInPlaybackProc(int code, EVENTMSG* event);
// The message hook for the platform's journal-cancel message: stops playback or recording.
long CancelJournalProc(int code, uint32_t message);
