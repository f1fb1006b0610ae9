#pragma once
// How the controllers send a classroom message to the teacher server without knowing the
// classroom connection: the program installs the sender; without one nothing is sent.
#include <string_view>

using ClassroomSendHook = void (*)(std::string_view text, int type);
void SetClassroomSendHook(ClassroomSendHook hook);
// One message of the type byte followed by the text.
void SendClassroomText(std::string_view text, int type);
