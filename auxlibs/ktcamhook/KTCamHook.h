#pragma once
// libKTCamHook.so: the screen recorder's input hook. While installed it watches the display's input
// and posts to the target window "WM_USER_RECORDINTERRUPTED_MSG" (27 for Escape, 120 for F9,
// Escape first when both are down) whenever either key is down, and "WM_USER_SAVECURSOR_MSG" (the
// cursor's serial, the message 0x200, 0x201 or 0x202) on pointer motion and left press and
// release, in whichever window of the display they happen. No other key is looked at.
class QObject;

extern "C" {
// One installation at a time: 0 while a target is set or when the display cannot be watched.
int InstallMyHook(QObject* window, unsigned value);
// 0 unless `window` is the target; else the hook is gone when this returns.
int UninstallMyHook(QObject* window);
}
