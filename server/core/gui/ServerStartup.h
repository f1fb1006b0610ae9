#pragma once
// The normal start of the teacher's server after its application object: the classroom server,
// the main window at (0, 0) in 800 x 600 with the program's name, the file servers, the menu
// texts and the start-up lines of the log, then what went wrong while loading: a damaged user
// register or exam database is told in the log and in a box; and its end, which stops the file
// servers.
#include <string>
#include <vector>

class CMainFrame;
class CServerApp;
class CServerDoc;

struct ServerStartOptions {
    int port = 9121;
    std::string address = "0.0.0.0";
    // Lines written before the log window was there (what the document found while it loaded).
    std::vector<std::string> earlyLines;
};

void StartServer(CServerApp& app, CServerDoc& doc, CMainFrame& frame, const ServerStartOptions& options = {});
// HTTP first, then FTP.
void StopServer();
