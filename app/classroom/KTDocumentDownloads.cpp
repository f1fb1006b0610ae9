// Downloads from the teacher's servers: each runs on the download worker, outside the message
// lock, and hands its file to the windows through the GUI queue.
#include "app/classroom/KTDocument.h"

#include <utility>

#include "app/classroom/DownloadWorker.h"
#include "app/classroom/FilePacking.h"
#include "net/HttpDownload.h"
#include "common/TransferNames.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AppLog.h"
#include "app/startup/AppQueries.h"
#include "state/StateParams.h"

#include <cstdio>
#include <memory>

void KTDocument::SetDownloadLimits(std::size_t maxDownload, std::size_t maxUnpacked) {
    m_maxDownload = maxDownload;
    m_maxUnpacked = maxUnpacked;
}

void KTDocument::QueueDownload(int type, ServerDownload download) {
    // A flood of download messages waits nowhere: past the cap, or for a file already on its
    // way, it is refused.
    const std::string key = std::to_string(type) + " " + download.remote;
    {
        std::lock_guard lock(m_downloadMutex);
        const bool repeated = m_activeDownloads.count(key) != 0;
        if (repeated || m_pendingDownloads.load() >= kMaxPendingDownloads) {
            // One line for each flood, not for each message of it.
            if (!m_downloadRefusalLogged)
                WriteLogLine(repeated ? "classroom: a download of a file that is already being downloaded was refused (type " +
                                            std::to_string(type) + ")"
                                      : "classroom: downloads were refused: " + std::to_string(kMaxPendingDownloads) +
                                            " wait already (type " + std::to_string(type) + ")");
            m_downloadRefusalLogged = true;
            return;
        }
        m_activeDownloads.insert(key);
        ++m_pendingDownloads;
        if (download.paper) ++m_paperDownloads;
    }
    download.key = key;
    // Whether an exam runs, and who is signed in, is known on the GUI thread.
    OnGui([this, download = std::move(download)]() mutable {
        DownloadContext context;
        context.exam = m_shell && m_shell->IsExamRunning();
        context.userType = GetUserType();
        context.httpPort = m_ports.http;
        m_downloads->Post([this, download = std::move(download), context] { RunDownload(download, context); });
    });
}

void KTDocument::RunDownload(const ServerDownload& download, const DownloadContext& context) {
    bool ok = false;
    if (download.byFtp) {
        ok = FtpFile(false, download.remote, download.local);
    } else {
        DownloadRequest request;
        request.host = GetServerName();
        request.port = context.httpPort;
        request.urlPath = download.remote;
        // In an exam only a server whose certificate was pinned beforehand, and only over TLS.
        const std::string pinned = m_trust.Fingerprint(request.host);
        request.fingerprint = context.exam ? pinned : ServerFingerprint();
        // Plain HTTP only outside an exam, for a teacher's server that has no TLS itself, and
        // never once a pin exists. The classroom link is always TLS: a file server that answers
        // without it while the link is up is not the teacher's, and gets no request in clear.
        request.allowPlain = !context.exam && pinned.empty() && !(m_client && m_client->Connected());
        request.maxBytes = m_maxDownload;
        request.cancel = &m_downloads->CancelFlag();
        DownloadOutcome outcome = DownloadOutcome::NotPinned;
        if (!request.fingerprint.empty()) outcome = DownloadServerFile(request, download.local);
        ok = outcome == DownloadOutcome::Ok;
        if (outcome == DownloadOutcome::NotPinned)
            WriteLogLine("classroom: a download was refused: the file server's certificate is not the pinned one");
        else if (outcome == DownloadOutcome::TooLarge)
            WriteLogLine("classroom: a download was refused: it is larger than " + std::to_string(m_maxDownload.load()) +
                         " bytes");
    }
    if (ok && download.prepare) ok = download.prepare(context);
    if (!ok) {
        DownloadEnded(download);
        if (download.paper) OnGui([this] { PaperDownloadEnded(); });
        return;
    }
    OnGui([this, download, context] {
        if (download.done) download.done(context);
        DownloadEnded(download);
        if (download.paper) PaperDownloadEnded();
    });
}

void KTDocument::PaperDownloadEnded() {
    if (--m_paperDownloads > 0) return;
    if (std::exchange(m_startAfterPaper, false) && m_shell) m_shell->StartExam();
    if (const std::string left = std::exchange(m_timeLeftAfterPaper, {}); !left.empty() && m_shell)
        m_shell->SetExamTimeLeft(left);
}

void KTDocument::DownloadEnded(const ServerDownload& download) {
    std::lock_guard lock(m_downloadMutex);
    m_activeDownloads.erase(download.key);
    --m_pendingDownloads;
    m_downloadRefusalLogged = false;
}

bool KTDocument::HandleDownloadMessage(int type, const std::string& text) {
    if (type != 2 && type != 121 && type != 160 && type != 163 && type != 164) return false;
    ServerDownload download;
    if (!MakeUrlPath(text, download.remote)) {
        WriteLogLine("classroom: a download of a path outside the server's folders was refused (type " +
                     std::to_string(type) + ")");
        return true;
    }
    download.local = GetTmpDirectory() + "/" + TimeStampName();
    IClassroomShell* shell = m_shell;
    const std::string local = download.local;
    switch (type) {
    case 121:
        download.paper = true;
        download.done = [shell, local](const DownloadContext&) {
            if (shell) shell->LoadPaperQuestionList(local);
        };
        break;
    case 2:
    case 164:
        download.done = [shell, local, flag = type == 2 ? 1 : 0](const DownloadContext&) {
            if (shell) shell->LoadExercise(local, flag);
        };
        break;
    case 163:
        download.done = [shell, local](const DownloadContext&) {
            if (shell) shell->StartPaperViewer(local);
        };
        break;
    case 160:
        PrepareFaultTemplate(text, download);
        break;
    default:
        break;
    }
    QueueDownload(type, std::move(download));
    return true;
}

void KTDocument::PrepareFaultTemplate(const std::string& text, ServerDownload& download) {
    std::string exercise;
    // The teacher's server publishes what it sends under "Exam/Send/<hex>/": either separator.
    std::size_t slash = FindLastCharacter(text, '\\');
    const std::size_t forward = text.rfind('/');
    if (forward != std::string::npos && (slash == std::string::npos || forward > slash)) slash = forward;
    const bool found = slash != std::string::npos && slash > 0;
    if (found) {
        const std::string leaf = text.substr(slash + 1);
        exercise = leaf.size() >= 5 ? leaf.substr(0, leaf.size() - 5) : std::string();
    }
    struct Unpacked {
        bool ok = false;
        FaultFileHeader header;
    };
    auto unpacked = std::make_shared<Unpacked>();
    const std::string local = download.local;
    const std::string outPath = ExpandedLabPath(local, 0);
    // A student's template is unpacked here, off the GUI thread, to at most the cap.
    download.prepare = [this, unpacked, local, outPath](const DownloadContext& context) {
        if (context.userType == 0)
            unpacked->ok = ExpandPackedLabFile(local, 1, outPath, unpacked->header, m_maxUnpacked) == 1;
        return true;
    };
    download.done = [shell = m_shell, exercise, found, unpacked, local, outPath](const DownloadContext& context) {
        if (found && shell && shell->HasLabView()) shell->SetLabExerciseName(exercise);
        CStateParams* state = g_pStateParams;
        const int mode = state ? state->GetDocumentMode() : 0;
        bool opened = false;
        if (context.userType == 0) {
            if (state) state->SetDocumentMode(2);
            if (unpacked->ok) {
                OpenExpandedLabFile(outPath, 1, 0, unpacked->header, shell);
                opened = true;
                if (state) state->SetExerciseMode(1);
            }
        }
        if (!opened && state) {
            state->SetExerciseMode(0);
            state->SetDocumentMode(mode);
        }
        std::remove(local.c_str());
    };
}
