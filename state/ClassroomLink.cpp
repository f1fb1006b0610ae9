/*
 * Passes classroom messages to an installed hook and drops them without one.
 */
#include "state/ClassroomLink.h"

namespace {
ClassroomSendHook g_sendHook = nullptr;
}

void SetClassroomSendHook(ClassroomSendHook hook) { g_sendHook = hook; }

void SendClassroomText(std::string_view text, int type) {
    if (g_sendHook) g_sendHook(text, type);
}
