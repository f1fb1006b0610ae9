/*
 * Keeps the shell's message numbers and fills them in one pass: RegisterShellMessages exchanges
 * each name for the number that kt::RegisterWindowMessage returns. The numbers are run-time
 * values, so they can't serve as case labels, and a comparison made before that call compares
 * against 0.
 */
#include "app/startup/gui/RegisteredMessages.h"

#include "platform/gui/WindowMessage.h"

unsigned g_WMU_HITCAPBUTTON = 0;
unsigned g_WMU_HILIGHTPLINE_MSG = 0;
unsigned g_WM_LOGOCLICK = 0;
unsigned g_WM_USER_RECORDSTART_MSG = 0;
unsigned g_WM_USER_GENERIC_MSG = 0;
unsigned g_WM_USER_SAVECURSOR_MSG = 0;
unsigned g_WM_USER_RECORDINTERRUPTED_MSG = 0;

void RegisterShellMessages() {
    g_WMU_HITCAPBUTTON = kt::RegisterWindowMessage(kHitCapButtonName);
    g_WMU_HILIGHTPLINE_MSG = kt::RegisterWindowMessage(kHilightPlineName);
    g_WM_LOGOCLICK = kt::RegisterWindowMessage(kLogoClickName);
    g_WM_USER_RECORDSTART_MSG = kt::RegisterWindowMessage(kRecordStartName);
    g_WM_USER_GENERIC_MSG = kt::RegisterWindowMessage(kGenericName);
    g_WM_USER_SAVECURSOR_MSG = kt::RegisterWindowMessage(kSaveCursorName);
    g_WM_USER_RECORDINTERRUPTED_MSG = kt::RegisterWindowMessage(kRecordInterruptedName);
}
