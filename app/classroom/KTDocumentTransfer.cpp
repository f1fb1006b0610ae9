// Uploads to the teacher's FTP server.
#include "app/classroom/KTDocument.h"

#include "app/classroom/FilePacking.h"
#include "common/TransferNames.h"
#include "exam/paper/HandIn.h"
#include "app/startup/AppFolders.h"
#include "app/startup/AppLog.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "sharedlib/transfer/FtpTransfer.h"
#include "state/StateParams.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

bool WriteDoubles(std::FILE* file, std::initializer_list<double> values) {
    for (double v : values)
        if (std::fwrite(&v, sizeof v, 1, file) != 1) return false;
    return true;
}

// Tells the user where the file stayed and, when no logon was sent, why.
void ShowUploadFailed(const std::string& keptFile, int refusal) {
    const char* key = refusal == kFtpRefusalNoTls       ? "FTPNOTLS"
                      : refusal == kFtpRefusalNotPinned ? "FTPNOTPINNED"
                      : refusal == kFtpRefusalNoFingerprint ? "FTPNOPIN"
                                                         : "UPLOADFAILED";
    kt::MessageBox(kt::FormatText(GetMainLangText("CLASSROOM", key), {keptFile}), {}, kt::MB_OK | kt::MB_ICONWARNING);
}

// The student learns that the work reached the teacher; a failure has its own box.
void ShowUploadSent() {
    kt::MessageBox(GetMainLangText("CLASSROOM", "UPLOADSENT"), {}, kt::MB_OK | kt::MB_ICONINFORMATION);
}

// "<stem>-<n><extension>": the next name to try when the server holds a file of the name.
std::string NumberedName(const std::string& name, int n) {
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem + "-" + std::to_string(n) + (dot == std::string::npos ? std::string() : name.substr(dot));
}

constexpr int kPaperNameTries = 5;
constexpr int kFtpFileRefused = 550;

}  // namespace

std::string KTDocument::ServerFingerprint() {
    // The file servers show the classroom server's certificate: the one the live connection
    // checked, else the one remembered for the server's name.
    if (m_client && m_client->Connected()) return m_client->PeerFingerprint();
    return m_trust.Fingerprint(GetServerName());
}

bool KTDocument::FtpFile(bool send, const std::string& remote, const std::string& local, int* refusal, bool asNew) {
    std::string user, password;
    if (const CStateParams* state = g_pStateParams) {
        user = state->m_userName;
        password = state->m_password;
    }
    const std::string host = GetServerName();
    const std::string pin = ServerFingerprint();
    bool ok = false;
    if (send) {
        auto transfer = asNew ? SendFtpNewFile : SendFtpFile;
        ok = transfer(host.c_str(), m_ports.ftp, user.c_str(), password.c_str(), remote.c_str(), local.c_str(),
                      pin.c_str()) == 1;
    } else {
        // A download is held to the bound of downloads, as the HTTP ones are.
        ok = GetFtpFileWithin(host.c_str(), m_ports.ftp, user.c_str(), password.c_str(), remote.c_str(), local.c_str(),
                              pin.c_str(), (long long)m_maxDownload.load()) == 1;
    }
    if (refusal) *refusal = ok ? kFtpRefusalNone : GetFtpRefusal();
    return ok;
}

bool KTDocument::FtpFileUnderFreeName(std::string& remote, const std::string& local, int& refusal, int retries) {
    const std::string first = remote;
    int renamed = 0;
    for (int attempt = 0;;) {
        if (FtpFile(true, remote, local, &refusal)) return true;
        if (refusal != kFtpRefusalNone) return false;
        // A name the server holds another file of (not this one's bytes) is not this file's.
        if (GetFtpFailedReply() == kFtpReplyNameHeld) {
            if (++renamed > kPaperNameTries) return false;
            remote = NumberedName(first, renamed);
            continue;
        }
        if (++attempt > retries) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(150 * attempt));
    }
}

int KTDocument::UploadLabFile(const std::string& name, int isTemplate) {
    if (IsStandAloneMode()) {
        kt::MessageBox(GetMainLangText("APPMSG", "NETWORKVERSION"));
        return 0;
    }
    if (!IsSafeName(name)) return 0;
    const std::string source = GetTmpDirectory() + "/" + name;
    // A file that cannot be packed or staged is not sent; the user hears where it stayed.
    if (!PackFileZ(source)) {
        ShowUploadFailed(source, kFtpRefusalNone);
        return 0;
    }
    std::string packed;
    const bool read = ReadWholeFile(source + "z", packed);
    std::remove((source + "z").c_str());
    if (!read) {
        ShowUploadFailed(source, kFtpRefusalNone);
        return 0;
    }

    FaultFileHeader header = m_shell ? m_shell->GetLabFaultFileHeader() : FaultFileHeader();
    // A template carries the description the teacher gave the lab; a fault file the title of the
    // template it answers.
    const std::string title = isTemplate ? (m_shell ? m_shell->GetLabFileDescription() : std::string()) : header.title;
    std::string folder;
    if (!isTemplate) {
        // The folder is named after the exercise and the template: both must stay one name.
        const std::string leaf = header.exerciseName + "[" + title + "]";
        if (!IsSafeName(header.exerciseName) || !IsSafeName(title) || !IsSafeName(leaf)) {
            kt::MessageBox(GetMainLangText("CLASSROOM", "BADNAME"), {}, kt::MB_OK | kt::MB_ICONWARNING);
            return 0;
        }
        folder = leaf;
    }

    std::string uploadPath, uploadName;
    std::FILE* file = CreateStampedTmpFileExt(uploadPath, uploadName, isTemplate ? ".ftlz" : ".fclz");
    if (!file) {
        ShowUploadFailed(source, kFtpRefusalNone);
        return 0;
    }
    bool written = WriteString(file, title);
    if (!isTemplate) {
        for (const std::string* s : {&header.exerciseName, &header.candidateName, &header.candidateNumber,
                                     &header.testNumber, &header.gender, &header.candidateUnit})
            written = written && WriteString(file, *s);
        written = written && WriteInt32(file, header.value1) && WriteInt32(file, header.value2) &&
                  WriteInt32(file, int32_t(header.faults.size()));
        for (const auto& f : header.faults)
            written = written && WriteInt32(file, f.a) && WriteInt32(file, f.b) && WriteInt32(file, f.c) &&
                      WriteString(file, f.text);
    }
    written = written && (packed.empty() || std::fwrite(packed.data(), 1, packed.size(), file) == packed.size());
    if (std::fclose(file) != 0 || !written) {
        std::remove(uploadPath.c_str());
        ShowUploadFailed(source, kFtpRefusalNone);
        return 0;
    }
    std::string remote;
    if (isTemplate) {
        remote = "Exam/FaultTemp/" + uploadName;
    } else {
        // The server makes the folder when it gets this message.
        SendText("Exam\\FaultFile\\" + folder, 131);
        remote = "Exam/FaultFile/" + folder + "/" + uploadName;
    }
    int refusal = kFtpRefusalNone;
    // The server makes the fault-file folder when the message above reaches it, which may be a
    // moment after the upload starts: a refused upload there is tried again shortly.
    const int retries = isTemplate ? 0 : 3;
    bool sent = FtpFileUnderFreeName(remote, uploadPath, refusal, retries);
    if (sent) {
        std::remove(uploadPath.c_str());
        ShowUploadSent();
    } else {
        // The file stays for a later try and the user knows where it is.
        WriteLogLine("classroom: the upload of " + uploadName + " failed");
        ShowUploadFailed(uploadPath, refusal);
    }
    return 1;
}

int KTDocument::UploadWorkpiece(const WorkpieceUpload& upload) {
    if (IsStandAloneMode()) {
        kt::MessageBox(GetMainLangText("APPMSG", "NETWORKVERSION"));
        return 0;
    }
    std::string path, name;
    std::FILE* file = CreateStampedTmpFileExt(path, name, ".wpi");
    if (!file) return 0;
    bool ok = WriteInt32(file, 1) && WriteInt32(file, 0);
    for (const std::string* s : {&upload.candidateName, &upload.candidateUnit, &upload.candidateNumber,
                                 &upload.seatNumber, &upload.description})
        ok = ok && WriteString(file, *s);
    for (uint16_t part : upload.startTime) {
        const unsigned char b[2] = {uint8_t(part), uint8_t(part >> 8)};
        ok = ok && std::fwrite(b, 1, 2, file) == 2;
    }
    ok = ok && WriteDoubles(file, {0.0, 0.0, 0.0, 0.0, 0.0, 100.0}) && WriteInt32(file, 0) &&
         WriteString(file, "CNC: " + GetClientProductName() + "\n" + upload.paneText);
    ok = ok && (!upload.writeWorkpiece || upload.writeWorkpiece(file));
    if (std::fclose(file) != 0 || !ok) {
        std::remove(path.c_str());
        return 0;
    }
    int refusal = kFtpRefusalNone;
    std::string remote = "Exam/Workpiece/" + name;
    if (!FtpFileUnderFreeName(remote, path, refusal, 0)) {
        WriteLogLine("classroom: the upload of " + name + " failed");
        ShowUploadFailed(path, refusal);
        return 0;
    }
    std::remove(path.c_str());
    ShowUploadSent();
    return 1;
}

bool KTDocument::UploadAnsweredPaper(const std::string& local, std::string& name, const std::string& keptCopy) {
    int refusal = kFtpRefusalNone;
    const std::string first = name;
    HandInNotice notice;
    for (int attempt = 0; attempt < kPaperNameTries && NoticeOfFile(local, name, notice); ++attempt) {
        // Stored as a new file only: a file of the name there (another student's, or a cut
        // upload) is never taken for this one.
        if (FtpFile(true, "Exam/HandIn/" + name, local, &refusal, true)) {
            // The server checks what it has against what was sent, and answers with the verdict.
            SendText(BuildHandInNotice(notice), kHandInNoticeType);
            return true;
        }
        const int reply = GetFtpFailedReply();
        if (refusal != kFtpRefusalNone || (reply != kFtpFileRefused && reply != kFtpReplyNameHeld)) break;
        name = NumberedName(first, attempt + 1);
        notice.name = name;
    }
    WriteLogLine("classroom: the upload of the answered paper " + name + " failed");
    ShowUploadFailed(keptCopy, refusal);
    return false;
}
