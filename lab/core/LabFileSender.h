#pragma once
// The classroom sender as the wiring lab sees it: the folder of the files it takes and the
// hand-over of one of them to the teacher's server. The classroom client installs it while it
// runs; without one the lab is not in a classroom and sends nothing.
#include <string>

class CLabFileSender {
public:
    enum Kind { kFaultFile = 0, kFaultTemplate = 1 };

    virtual ~CLabFileSender() = default;

    // The folder the sender takes its files from, without a trailing separator.
    virtual std::string GetTmpFolder() = 0;
    // Sends the file `name` of that folder. 1 when it was handed to the server's file transfer;
    // 0 when it was not, and the sender has told the user why.
    virtual int SendLabFile(const std::string& name, int kind) = 0;

    // The installed sender or null. Not owned.
    static CLabFileSender* Get();
    static void Install(CLabFileSender* sender);
};
