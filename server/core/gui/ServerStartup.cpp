#include "server/core/gui/ServerStartup.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/core/FileServers.h"
#include "server/core/ServerApp.h"
#include "server/core/ServerDoc.h"
#include "server/core/gui/MainFrame.h"

#include <vector>

void StartServer(CServerApp& app, CServerDoc& doc, CMainFrame& frame, const ServerStartOptions& options) {
    CServerView* view = frame.LogView();
    auto addLine = [view](const std::string& line) { view->AppendLine(line); };
    doc.SetLogHook(addLine);
    // A port that cannot be had is told, and the window stays.
    doc.OnNewDocument(options.port, options.address);
    frame.setWindowTitle(kt::FromCp936(app.GetServerName()));
    frame.move(0, 0);
    frame.resize(800, 600);
    frame.show();
    // What the file servers tell at their start follows the start-up lines, so that the
    // fingerprint stays the fourth line.
    std::vector<std::string> fileServerLines;
    SetFileServerLog([&fileServerLines](const std::string& line) { fileServerLines.push_back(line); });
    StartHttpServer();
    StartFtpServer();
    frame.ActivateLogPane();
    frame.TranslateServerMenu();
    doc.AddLogLine(app.GetServerName());
    doc.AddLogLine(" ");
    doc.AddLogLine(" ");
    // The students pin this certificate; the teacher reads it out to them.
    if (const std::string line = doc.FingerprintLine(); !line.empty()) doc.AddLogLine(line);
    for (const std::string& line : fileServerLines) doc.AddLogLine(line);
    SetFileServerLog(addLine);
    for (const std::string& line : options.earlyLines) doc.AddLogLine(line);
    // A damaged register leaves every student outside; the teacher must learn it now.
    doc.CheckExamDatabases();
    std::string notices;
    for (const std::string& notice : doc.StartNotices()) {
        doc.AddLogLine(notice);
        notices += (notices.empty() ? "" : "\n\n") + notice;
    }
    view->KeepHead();
    if (!notices.empty()) kt::MessageBox(notices, {}, kt::MB_OK | kt::MB_ICONWARNING);
}

void StopServer() {
    StopHttpServer();
    StopFtpServer();
    SetFileServerLog({});
}
