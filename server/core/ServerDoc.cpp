#include "server/core/ServerDoc.h"

#include "server/admin/UserRegister.h"
#include "server/core/ServerPaths.h"

CServerDoc::CServerDoc() {
    LoadSettings();
    m_strTeacherAddress.clear();
    m_strAssistAddress.clear();
    LoadUsers();
    m_bTestRunning = 0;
}

CServerDoc::~CServerDoc() {
    SaveSettings();
    g_UserList.clear();
}

bool CServerDoc::LoadUsers() { return LoadUserFile(GetUserFilePath()) == UserFileRead::Read; }
