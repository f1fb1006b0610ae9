#include "app/startup/ClassroomStart.h"

#include "app/startup/LanguageTexts.h"
#include "platform/MessageBox.h"

namespace {
IClassroomStart* g_client = nullptr;
}

IClassroomStart* GetClassroomStart() { return g_client; }
void SetClassroomStart(IClassroomStart* client) { g_client = client; }

int LogInToClassroom(const std::string& server) {
    if (g_client) return g_client->LogInToServer(server);
    kt::MessageBox(GetMainLangText("STARTUP", "NOCLASSROOM"), {}, kt::MB_OK | kt::MB_ICONWARNING);
    return 0;
}
