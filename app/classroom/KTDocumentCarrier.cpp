// The older socket carrier's receive path.
#include "app/classroom/KTDocument.h"

#include "app/classroom/FilePacking.h"
#include "common/TransferNames.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AppLog.h"

#include <cstdio>
#include <fstream>

namespace {

bool IsDispatcherType(int type) {
    switch (type) {
    case 1: case 4: case 5: case 6: case 11: case 12: case 21: case 22: case 25: case 124: case 125: case 126:
    case 150: case 151: case 152: case 202: case 203: case 204: case 205: case 207: case 208: case 255:
        return true;
    default:
        return false;
    }
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out.flush());
}

int32_t Int32At(const std::string& data, std::size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(data[at + i])) << (8 * i);
    return int32_t(v);
}

}  // namespace

int KTDocument::ProcessPendingRead(std::string& buffer) {
    int handled = 0;
    std::size_t offset = 0;
    CLumoMsg message;
    while (offset < buffer.size() && message.Load(buffer, offset)) {
        ReceiveMsg(message);
        ++handled;
    }
    buffer.erase(0, offset);
    // What is left can only be the start of a message; past every limit it is not one.
    if (buffer.size() > std::size_t(CLumoMsg::kMaxData) + 2 * CLumoMsg::kMaxText + 64) {
        WriteLogLine("classroom: a damaged message of the older carrier was dropped");
        buffer.clear();
    }
    return handled;
}

void KTDocument::ReceiveMsg(const CLumoMsg& message) {
    std::lock_guard lock(m_messageLock);
    const int type = message.m_type;
    const std::string& text = message.m_text;
    const std::string& data = message.m_data;
    IClassroomShell* shell = m_shell;
    if (IsDispatcherType(type)) {
        HandleServerMessage(type, text, data);
        return;
    }
    const std::string tmp = GetTmpDirectory();
    switch (type) {
    case 2:
        if (shell) OnGui([shell, text] { shell->ShowExerciseText(text); });
        return;
    case 201: {
        if (data.size() < 24) return;
        const int32_t sender = Int32At(data, 20);
        if (sender / 10 != g_StationNumber.load() || sender % 10 != 1) return;
        EVENTMSG e;
        e.message = uint32_t(Int32At(data, 0));
        e.paramL = uint32_t(Int32At(data, 4));
        e.paramH = uint32_t(Int32At(data, 8));
        e.time = uint32_t(Int32At(data, 12));
        e.hwnd = uint32_t(Int32At(data, 16));
        QueueInputEvent(e);
        return;
    }
    case 3:
    case 122:
    case 123: {
        const std::string path = type == 123 ? tmp + "/~temp.pap" : tmp + "/" + TimeStampName();
        if (!WriteBytes(path, data)) return;
        if (!shell) return;
        if (type == 3) OnGui([shell, path] { shell->LoadExercise(path, 1); });
        if (type == 122)
            OnGui([shell, path] {
                shell->LoadPaperQuestionList(path);
                std::remove(path.c_str());
            });
        if (type == 123) OnGui([shell, path] { shell->StartPaperViewer(path); });
        return;
    }
    case 120:
    case 133:
    case 140:
    case 121:
    case 163:
    case 164: {
        const bool byFtp = type == 120 || type == 133 || type == 140;
        std::string remote;
        if (!(byFtp ? MakeServerPath(text, remote) : MakeUrlPath(text, remote))) {
            WriteLogLine("classroom: a download of a path outside the server's folders was refused (type " +
                         std::to_string(type) + ")");
            return;
        }
        if (!shell) return;
        ServerDownload download;
        download.byFtp = byFtp;
        download.remote = remote;
        download.local = tmp + "/" + TimeStampName() + (type == 120 ? ".pap" : "");
        const std::string path = download.local;
        // A start sent with the paper waits for it, as on the newer carrier.
        download.paper = type == 120 || type == 121;
        if (type == 120 || type == 121)
            download.done = [shell, path, drop = type == 121](const DownloadContext&) {
                shell->LoadPaperQuestionList(path);
                if (drop) std::remove(path.c_str());
            };
        else if (type == 133 || type == 163)
            download.done = [shell, path](const DownloadContext&) { shell->StartPaperViewer(path); };
        else
            download.done = [shell, path](const DownloadContext&) { shell->LoadExercise(path, 1); };
        QueueDownload(type, std::move(download));
        return;
    }
    default:
        return;
    }
}
