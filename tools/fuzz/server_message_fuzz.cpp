// LINK: server_core server_admin
// What a student program sends the server: the message forms, the login text and the replies of
// the document, from one connection with a user logged in and one without.
#include "common/AppGlobals.h"
#include "platform/DiagnosticLog.h"
#include "server/admin/UserRegister.h"
#include "server/core/ClientConnections.h"
#include "server/core/LoginText.h"
#include "server/core/ServerDoc.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdlib>
#include <string>

namespace {

class NoConnections : public IClientConnections {
public:
    void Send(int, std::string) override {}
    void Disconnect(int) override {}
};

CServerDoc& Document() {
    static CServerDoc* doc = [] {
        // The document's folder is a scratch folder of this process.
        std::string folder = "/tmp/kt_fuzz_server_" + std::to_string(getpid());
        std::system(("mkdir -p " + folder).c_str());
        FuzzRemoveAtExit(folder);
        SetAppDirectory(folder);
        kt::SetDiagnosticSink([](const std::string&) {});
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        auto* d = new CServerDoc();
        static NoConnections none;
        d->SetConnections(&none);
        d->SetBroadcastDelay(0);
        d->SetLogHook([](const std::string&) {});
        auto user = std::make_unique<CEkcncUser>();
        user->Set({"ann", "ann", "pw", "", "", "", "", ""});
        g_UserList.push_back(std::move(user));
        d->HandlerConnect(1, "10.0.0.5");
        d->HandlerConnect(2, "10.0.0.6");
        return d;
    }();
    return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoginText login;
    SplitLoginText(bytes, login);
    CServerDoc& doc = Document();
    // Logged in on connection 1 for every input; connection 2 stays nobody.
    g_UserList[0]->m_strAddress = "10.0.0.5";
    g_UserList[0]->m_nConnection = 1;
    g_UserList[0]->m_Messages.clear();
    doc.m_MessageList.clear();
    for (int connection : {1, 2}) {
        // Uploads of type 127 would fill the scratch folder: only their parse runs.
        if (!bytes.empty() && uint8_t(bytes[0]) == 127) {
            doc.ParseMessage(2, bytes);
            continue;
        }
        doc.HandlerServerMessage(connection, bytes);
    }
    return 0;
}
