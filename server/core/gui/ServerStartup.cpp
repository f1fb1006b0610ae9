#include "server/core/gui/ServerStartup.h"

#include "platform/Codepage.h"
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
    view->KeepHead();
    SetFileServerLog(addLine);
}

void StopServer() {
    StopHttpServer();
    StopFtpServer();
    SetFileServerLog({});
}
