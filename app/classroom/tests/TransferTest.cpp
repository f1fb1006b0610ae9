// Packing, uploads against a real FTP server and downloads from a real HTTP server on 127.0.0.1.
#include "ClassroomPeers.h"
#include "PeerProcess.h"
#include "TcpRelay.h"
#include "exam/paper/CandidateTexts.h"
#include "app/classroom/FilePacking.h"
#include "exam/paper/HandIn.h"
#include "app/classroom/LumoMsg.h"
#include "common/TransferNames.h"
#include "app/startup/AppFolders.h"
#include "lab/core/LabShell.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// An absent file can't be opened and comes back as an empty string, so a comparison with "" can't
// tell "no file" from "empty file"; tests that care ask fs::exists as well.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders as needed and replaces a file already there. The stream is a temporary
// that closes at the end of its statement, so the bytes are on disk when Put returns.
void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Unpacks into a fixed buffer of 1 MiB. A damaged stream, or one that needs more room, gives "<bad
// stream>", which fails the caller's comparison with its own message instead of stopping the test
// here.
std::string Inflate(const std::string& packed) {
    std::string out(1 << 20, '\0');
    // zlib reads n as the room in the buffer and writes back the number of bytes unpacked; the
    // resize below cuts the string to that.
    uLongf n = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK)
        return "<bad stream>";
    out.resize(n);
    return out;
}

// A short text head, then 3000 binary bytes, 3013 in all. Because 7 is odd, i * 7 passes through
// all 256 byte values every 256 steps, so zero, CR and LF bytes are among them: a copy in text
// mode or one that stops at a zero byte would not compare equal.
std::string LabBytes() {
    std::string lab = "[LAB]\r\nA=1\r\n\x1A";
    for (int i = 0; i < 3000; ++i) lab += char(i * 7);
    return lab;
}

// The files' text item: a length of four bytes, lowest byte first, then the text without a
// terminator. "Spindle" becomes 07 00 00 00 and seven letters, 11 bytes. The braces list the four
// length bytes one by one, so the zero bytes among them are kept.
std::string Field(const std::string& text) {
    const uint32_t n = uint32_t(text.size());
    return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + text;
}

}  // namespace

class Packing : public ClassroomFixture {};

TEST_F(Packing, PackAndExpandRoundTripTemplatesAndFaultFiles) {
    // The empty file has to make the round trip too: its packed form is still a valid zlib stream,
    // not an empty file.
    for (const std::string& lab : {std::string(), LabBytes()}) {
        const std::string path = Common() + "/tmp/a.ftl";
        Put(path, lab);
        ASSERT_EQ(PackFileZ(path), 1);
        const std::string packed = Slurp(path + "z");
        // PackFileZ writes only the zlib stream, beside the source and under its name plus "z".
        // The title or header in front of it is added separately, as the test does below.
        EXPECT_EQ(Inflate(packed), lab);
        // A template: title, then the stream.
        Put(Common() + "/tmp/b.ftlz", Field("Spindle faults") + packed);
        RecordingShell shell;
        // The arguments 1, 0 have the file read as a template, with one title before the stream;
        // 0, 1 further down have it read as a fault file with the long header.
        ASSERT_EQ(ExpandFileZ(Common() + "/tmp/b.ftlz", 1, 0, &shell), 1);
        // A template is unpacked beside its packed file, under the same name without the final
        // "z".
        EXPECT_EQ(Slurp(Common() + "/tmp/b.ftl"), lab);
        EXPECT_EQ(shell.templateTitle, "Spindle faults");
        EXPECT_EQ(shell.calls, std::vector<std::string>{"labopen"});
        EXPECT_EQ(shell.lastPath, Common() + "/tmp/b.ftl");

        // A fault file with its ten header items, into the lab model.
        std::string header = Field("T") + Field("E") + Field("name") + Field("no") + Field("test") + Field("m") +
                             Field("unit") + std::string("\x01\0\0\0\x02\0\0\0\x01\0\0\0", 12) +
                             std::string("\x05\0\0\0\x06\0\0\0\x07\0\0\0", 12) + Field("fault");
        // Seven texts, then the numbers 1, 2 and 1, then one fault made of three numbers and a
        // text. The explicit length 12 is needed because the literals hold zero bytes, at which a
        // plain conversion to std::string would stop.
        Put(Common() + "/tmp/c.fclz", header + packed);
        // A fresh recorder, so that the template's "labopen" is not counted among the fault file's
        // calls.
        shell = RecordingShell();
        ASSERT_EQ(ExpandFileZ(Common() + "/tmp/c.fclz", 0, 1, &shell), 1);
        // Unlike a template, a fault file is unpacked under one fixed name in the tmp folder,
        // wherever the packed file lies, so each one replaces the last.
        EXPECT_EQ(Slurp(GetTmpDirectory() + "/~downFaultFile.fcl"), lab);
        EXPECT_EQ(shell.header.exerciseName, "E");
        EXPECT_EQ(shell.header.candidateUnit, "unit");
        EXPECT_EQ(shell.calls, std::vector<std::string>{"labmodel"});
    }
}

TEST_F(Packing, TruncatedOrDamagedInputLeavesNoFileAndOpensNothing) {
    const std::string path = Common() + "/tmp/a.ftl";
    Put(path, LabBytes());
    ASSERT_EQ(PackFileZ(path), 1);
    const std::string packed = Slurp(path + "z");
    std::string flipped = packed;
    // XOR with a mask that is not zero changes the byte whatever it was, so the stream is sure to
    // be damaged.
    flipped[packed.size() / 2] ^= 0x55;
    // The first case loses six bytes: the four of zlib's closing checksum and two of the data
    // before it. The third claims a title of 0x7FFFFFFF bytes, which must be checked against the
    // file's size. The last holds only two of the four length bytes.
    const std::string cases[] = {
        Field("T") + packed.substr(0, packed.size() - 6),  // truncated stream
        Field("T") + flipped,                              // damaged stream
        std::string("\xFF\xFF\xFF\x7F", 4) + packed,       // a title longer than the file
        std::string("\x02\0", 2),                          // a header cut short
    };
    for (const std::string& bytes : cases) {
        Put(Common() + "/tmp/x.ftlz", bytes);
        // A lab file unpacked earlier already has the target name. It must survive a failed
        // unpacking unchanged, so the result may take that name only once the whole stream has
        // proved good.
        Put(Common() + "/tmp/x.ftl", "loaded before");
        RecordingShell shell;
        EXPECT_EQ(ExpandFileZ(Common() + "/tmp/x.ftlz", 1, 0, &shell), 0);
        EXPECT_TRUE(shell.calls.empty());
        EXPECT_EQ(Slurp(Common() + "/tmp/x.ftl"), "loaded before");
        EXPECT_FALSE(fs::exists(Common() + "/tmp/x.ftl.part"));
    }
    // A source that can't be read gives 0 and must not leave an empty packed file behind.
    EXPECT_EQ(PackFileZ(Common() + "/tmp/missing"), 0);
    EXPECT_FALSE(fs::exists(Common() + "/tmp/missingz"));
}

TEST(TransferNames, NamesAndPathsFromTheServerStayInsideTheirRoot) {
    std::string url;
    // Backslashes become the URL's slashes, and the blank and the percent sign are escaped;
    // without the latter, a "%" in a name would be read as the start of an escape.
    EXPECT_TRUE(MakeUrlPath("Exam\\Paper\\a b%.pap", url));
    EXPECT_EQ(url, "Exam/Paper/a%20b%25.pap");
    // Bytes above 0x7F are escaped one by one as they stand, with no conversion to UTF-8 first.
    EXPECT_TRUE(MakeUrlPath("Exam/\xBF\xBC\xCA\xD4.pap", url));
    EXPECT_EQ(url, "Exam/%BF%BC%CA%D4.pap");
    // In turn: steps to the parent, absolute paths, a share, a drive, an empty step, a control
    // character, an empty path and a path that ends in a separator and so names no file.
    for (const char* bad : {"..\\secret", "Exam/../../etc/passwd", "/etc/passwd", "\\\\host\\share", "C:\\x",
                            "Exam\\\\a", "Exam\\a\nb", "", "Exam\\"})
        EXPECT_FALSE(MakeUrlPath(bad, url)) << testing::PrintToString(std::string(bad));
    EXPECT_TRUE(IsSafeName("E1[T1]"));
    // A name of dots alone is refused at any length, not just "." and ".."; a few lines down, dots
    // beside other characters are accepted.
    for (const char* bad : {"..", ".", "...", "....", "a/b", "a\\b", "a\tb", ""}) EXPECT_FALSE(IsSafeName(bad)) << bad;
    // CP936 names walked by character: "\x95\x5C" is one character (a second byte of 0x5C), not a
    // folder step; a lone "\" after a one-byte character still is.
    const std::string gb = "\xB9\xA4\x95\x5C.pap";
    EXPECT_TRUE(IsSafeName(gb));
    EXPECT_TRUE(IsSafeName("a.b") && IsSafeName(".hidden") && IsSafeName("..x"));
    // The 0x5C in this name is the second half of a character, so it is escaped as %5C and not
    // turned into a slash, while the separator after "Exam" is.
    EXPECT_TRUE(MakeUrlPath("Exam\\" + gb, url));
    EXPECT_EQ(url, "Exam/%B9%A4%95%5C.pap");
    // The same path rules, but the bytes of the name stay raw instead of being escaped.
    EXPECT_TRUE(MakeServerPath("Exam\\" + gb, url));
    EXPECT_EQ(url, "Exam/" + gb);
    EXPECT_FALSE(MakeUrlPath("Exam\\a\\..\\b", url));
    EXPECT_FALSE(MakeUrlPath("Exam\\...\\b", url));
    EXPECT_FALSE(IsSafeName("a\x5C"));
    // "Exam" fills 0 to 3, so the separator is at 4. A search by bytes from the end would stop at
    // 8, on the second byte of the two-byte character.
    EXPECT_EQ(FindLastCharacter("Exam\\" + gb, '\\'), 4u);
    EXPECT_EQ(FindLastCharacter(gb, '\\'), std::string::npos);
    // An IPv6 address is put in brackets, as its own colons would otherwise run into the one
    // before the port.
    EXPECT_EQ(MakeHttpUrl("::1", 8083, "a"), "http://[::1]:8083/a");
}

namespace {

constexpr const char* kFtpUser = "alice";
constexpr const char* kFtpPassword = "pw-123456789";

// A logged-in client document between a recording shell on one side and a classroom server, an FTP
// server and an HTTP server on the other. Uploads are checked as files under m_root/ftp, downloads
// are served from m_root/www, and what the student is shown is read from Boxes().
class Transfers : public ClassroomFixture {
protected:
    void SetUp() override {
        ClassroomFixture::SetUp();
        // Every reason for a refused upload gets words of its own, so a test can tell from the box
        // which check stopped it. The path of the kept file takes the place of %s.
        for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"FTPNOTLS", "no tls, kept %s"}, {"FTPNOTPINNED", "not pinned, kept %s"}, {"FTPNOPIN", "no pin, kept %s"},
                 {"UPLOADSENT", "sent"}})
            g_LangMain.SetValue("CLASSROOM", key, text, true);
        // These two folders stand from the start. The one for fault files is left out on purpose,
        // since the client has to ask for it with message 131.
        fs::create_directories(m_root + "/ftp/Exam/FaultTemp");
        fs::create_directories(m_root + "/ftp/Exam/Workpiece");
        fs::create_directories(m_root + "/www");
        // The teacher's server: makes the fault-file folder when told (type 131).
        teacher.onMessage = [this](int, const ktnet::ClassroomMessage& m) {
            if (m.type != 131) return;
            std::string folder = m.text;
            // The message names the folder with backslashes, which are ordinary characters in a
            // file name here; unreplaced, they would give one oddly named folder instead of a
            // nested path.
            std::replace(folder.begin(), folder.end(), '\\', '/');
            fs::create_directories(m_root + "/ftp/" + folder);
        };
        // The handler above is in place before the server comes up. The file servers can only
        // start after this line, because the certificate and key they are given don't exist until
        // then.
        Serve(teacher, shell, server, doc, ports);
        // The file servers show the classroom server's certificate, made by its first start.
        ports.connection = server->Port();
        ports.ftp = StartFtp(ftp, {ClassroomCertificate(), ClassroomKey()});
        ASSERT_GT(ports.ftp, 0);
        ports.http = StartHttp(http, {ClassroomCertificate(), ClassroomKey()});
        ASSERT_GT(ports.http, 0);
        // The document was made before the file servers had ports, so it is given the full set
        // here, ahead of the login.
        doc->SetPorts(ports);
        LogIn(*doc);
    }
    std::string ClassroomCertificate() const { return m_root + "/server/server.crt"; }
    std::string ClassroomKey() const { return m_root + "/server/server.key"; }
    // An HTTP server over the www folder: HTTPS with the given pair ("own": a pair of its own),
    // plain HTTP without one; its port.
    int StartHttp(std::unique_ptr<lumotest::PeerProcess>& peer, const std::vector<std::string>& tls) {
        std::vector<std::string> argv{lumotest::Python(), std::string(KT_SOURCE_DIR) + "/sharedlib/tests/data/http_server.py",
                                      m_root + "/www"};
        argv.insert(argv.end(), tls.begin(), tls.end());
        peer = std::make_unique<lumotest::PeerProcess>(argv);
        // The server script prints its port as its first line. With no number there, atoi gives 0,
        // and the callers' ASSERT_GT stops the test at the cause instead of at a later transfer.
        return std::atoi(peer->FirstLine(20000).c_str());
    }
    // An FTP server over the ftp folder with the given TLS pair, or "plain" (and "keep": it stores
    // over no file it has); its port.
    int StartFtp(std::unique_ptr<lumotest::PeerProcess>& peer, const std::vector<std::string>& tls) {
        // The script takes the folder, the user and the password by position, then the TLS words.
        // With none of these it still speaks TLS, but shows a certificate other than the classroom
        // server's.
        std::vector<std::string> argv{lumotest::Python(), std::string(KT_SOURCE_DIR) + "/sharedlib/tests/data/ftp_server.py",
                                      m_root + "/ftp", kFtpUser, kFtpPassword};
        argv.insert(argv.end(), tls.begin(), tls.end());
        peer = std::make_unique<lumotest::PeerProcess>(argv);
        return std::atoi(peer->FirstLine(20000).c_str());
    }
    void TearDown() override {
        // The client goes first, while the server it is logged in to still stands. In a test that
        // has already dropped the document, this does nothing.
        doc.reset();
        server.reset();
        ClassroomFixture::TearDown();
    }
    // Lists one level of a folder, in no fixed order, so tests index the result only after
    // asserting that it holds a single file. The exists check is needed because directory_iterator
    // throws on a folder that isn't there.
    static std::vector<fs::path> FilesIn(const std::string& folder) {
        std::vector<fs::path> files;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
        return files;
    }
    // Lets the client handle a message, its downloads and then its queued window work.
    void Deliver(int type, const std::string& text) {
        // The marker goes out behind the message, so once its text shows, the client has taken the
        // message too. Asking DownloadsIdle without it could find the client idle before the
        // message had even arrived. The running number keeps an earlier marker from passing for
        // this one. A failed ASSERT leaves only Deliver; the test that called it goes on.
        teacher.Send(type, text);
        teacher.Send(124, "marker" + std::to_string(++markers));
        ASSERT_TRUE(WaitUntil([&] { return doc->GetWaitingText(0) == "marker" + std::to_string(markers); }));
        ASSERT_TRUE(WaitUntil([&] { return doc->DownloadsIdle(); }, 15000));
        // The condition is never true, so this always uses up its full wait, which gives the
        // queued work time to run; the result is dropped on purpose.
        WaitUntil([] { return false; }, 100);
    }

    ClassroomPorts ports;
    std::unique_ptr<lumotest::PeerProcess> ftp, http;
    // Works in both directions: tests fill its header and description as the source for uploads,
    // and read its calls, header and lastPath after downloads.
    RecordingShell shell;
    TeacherPeer teacher;
    std::unique_ptr<ktnet::CClassroomServer> server;
    // Declared after the shell, the teacher and the server, so that it is destroyed before them
    // even without TearDown.
    std::unique_ptr<KTDocument> doc;
    int markers = 0;
};

}  // namespace

TEST_F(Transfers, FaultTemplatesAndFaultFilesReachTheirFoldersPackedAndTheUploadFilesGo) {
    const std::string lab = LabBytes();
    Put(GetTmpDirectory() + "/~tempupdate.ftl", lab);
    // The template carries the lab's own description, not the title of a template received before.
    shell.templateTitle = "Received";
    shell.fileDescription = "Spindle";
    // The second argument picks the kind: 1 sends a template to FaultTemp, 0 a fault file to its
    // exercise's folder.
    ASSERT_EQ(doc->UploadLabFile("~tempupdate.ftl", 1), 1);
    auto uploaded = FilesIn(m_root + "/ftp/Exam/FaultTemp");
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(uploaded[0].extension(), ".ftlz");
    // The stored name is made by the client, with a stem of 14 characters; it is not the local
    // "~tempupdate".
    EXPECT_EQ(uploaded[0].stem().string().size(), 14u);
    const std::string bytes = Slurp(uploaded[0]);
    // Four length bytes and the seven letters of "Spindle" make 11, so the zlib stream starts at
    // byte 11.
    ASSERT_EQ(bytes.substr(0, 11), Field("Spindle"));
    EXPECT_EQ(Inflate(bytes.substr(11)), lab);
    // The packed copy in the tmp folder is removed once the upload has succeeded; after a failure
    // it stays, as the next test shows.
    EXPECT_FALSE(fs::exists(GetTmpDirectory() + "/" + uploaded[0].filename().string()));
    // The student is told that it arrived.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"sent"});

    Put(GetTmpDirectory() + "/~tempclientload.fcl", lab);
    shell.header.title = "Spindle";
    shell.header.exerciseName = "Ex1";
    shell.header.faults = {{1, 2, 3, "f"}};
    ASSERT_EQ(doc->UploadLabFile("~tempclientload.fcl", 0), 1);
    // SetUp makes no such folder; the teacher's handler does when this message comes, so the
    // client must send it ahead of the upload.
    ASSERT_TRUE(teacher.HasReceived(131));
    for (const auto& m : teacher.Received())
        if (m.type == 131) {
            EXPECT_EQ(m.text, "Exam\\FaultFile\\Ex1[Spindle]");
        }
    uploaded = FilesIn(m_root + "/ftp/Exam/FaultFile/Ex1[Spindle]");
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(uploaded[0].extension(), ".fclz");
    EXPECT_FALSE(fs::exists(GetTmpDirectory() + "/" + uploaded[0].filename().string()));
    // The sink has not been cleared since the template, so both uploads' boxes are listed.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"sent", "sent"}));
}

TEST_F(Transfers, AFailedUploadIsReportedAndKeepsTheFileAndUnsafeTitlesAreRefused) {
    Put(GetTmpDirectory() + "/~tempclientload.fcl", LabBytes());
    // The title is judged by itself: within the folder name Ex1[..] it would no longer be dots
    // alone, yet it is refused, and before any 131 asks the teacher for a folder.
    shell.header.title = "..";
    shell.header.exerciseName = "Ex1";
    EXPECT_EQ(doc->UploadLabFile("~tempclientload.fcl", 0), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"bad name"});
    EXPECT_FALSE(teacher.HasReceived(131));

    sink.Clear();
    ftp->Kill();
    shell.header.title = "T";
    // The result is 1 although the FTP server is gone, so the failure of the transfer shows only
    // in the box. UploadWorkpiece below returns 0 in the same situation.
    ASSERT_EQ(doc->UploadLabFile("~tempclientload.fcl", 0), 1);
    bool kept = false;
    for (const auto& f : FilesIn(GetTmpDirectory()))
        if (f.extension() == ".fclz") {
            kept = true;
            // The box must name the very file that is still on disk, since that is where the
            // student finds the work that was not sent.
            EXPECT_EQ(Boxes(), std::vector<std::string>{"upload failed, kept " + f.string()});
        }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(BoxShown(kFtpPassword));

    KTDocument::WorkpieceUpload workpiece;
    workpiece.candidateName = "Li";
    workpiece.writeWorkpiece = [](std::FILE* f) { return std::fputs("WP", f) >= 0; };
    EXPECT_EQ(doc->UploadWorkpiece(workpiece), 0);

    // In this run mode the upload is turned down before any transfer is tried: the FTP server is
    // still gone, yet the box is not the one for a failed upload.
    state->m_runMode = 2;
    sink.Clear();
    EXPECT_EQ(doc->UploadLabFile("~tempclientload.fcl", 1), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"network only"});
}

// An upload logs on only over TLS to a server that shows the classroom server's certificate; no
// secret crosses the network in the clear, and a refused server is named in the message.
TEST_F(Transfers, UploadsSendNoSecretInTheClearAndRefusedServersAreNamed) {
    KTDocument::WorkpieceUpload workpiece;
    workpiece.candidateName = "Li";
    // The document opens the file and this callback writes the workpiece part into it; a false
    // result reports a failed write.
    workpiece.writeWorkpiece = [](std::FILE* f) { return std::fputs("WPDATA-SECRET-SHAPE", f) >= 0; };
    {
        // The relay sits between the client and the FTP server and keeps a record of the bytes
        // that pass, so the test can look for secrets in it.
        lumotest::TcpRelay relay(ports.ftp);
        ClassroomPorts through = ports;
        through.ftp = relay.port;
        doc->SetPorts(through);
        ASSERT_EQ(doc->UploadWorkpiece(workpiece), 1);
        const std::string captured = relay.Captured();
        // Finding this command proves that the relay did see the conversation; otherwise an empty
        // record would pass the search for secrets below.
        EXPECT_NE(captured.find("AUTH TLS"), std::string::npos);
        for (const char* secret : {kFtpPassword, kFtpUser, "WPDATA-SECRET-SHAPE"})
            EXPECT_EQ(captured.find(secret), std::string::npos) << secret;
    }
    std::unique_ptr<lumotest::PeerProcess> other;
    const struct {
        std::vector<std::string> tls;
        const char* box;
    } cases[] = {{{"plain"}, "no tls"}, {{}, "not pinned"}};
    // The first server offers no TLS at all, the second offers it with a certificate that isn't
    // the classroom server's. Both must be refused, each with its own box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        sink.Clear();
        ClassroomPorts refused = ports;
        refused.ftp = StartFtp(other, c.tls);
        ASSERT_GT(refused.ftp, 0);
        doc->SetPorts(refused);
        // The relay needs the server's real port, so it is made before that number is replaced by
        // the relay's own.
        lumotest::TcpRelay relay(refused.ftp);
        refused.ftp = relay.port;
        doc->SetPorts(refused);
        EXPECT_EQ(doc->UploadWorkpiece(workpiece), 0);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        // rfind with position 0 tests for a prefix; the rest of the path is a file name made by
        // the client, which the test can't know.
        EXPECT_EQ(boxes[0].rfind(std::string(c.box) + ", kept " + GetTmpDirectory(), 0), 0u) << boxes[0];
        EXPECT_EQ(relay.Captured().find(kFtpPassword), std::string::npos);
        // Not even the user name may be seen, so the client has to give up before it starts to log
        // on.
        EXPECT_EQ(relay.Captured().find(kFtpUser), std::string::npos);
    }
}

TEST_F(Transfers, AWorkpieceUploadCarriesItsHeaderAndData) {
    KTDocument::WorkpieceUpload workpiece;
    workpiece.candidateName = "Li";
    workpiece.paneText = "X 1.000";
    workpiece.startTime[0] = 2026;
    workpiece.writeWorkpiece = [](std::FILE* f) { return std::fputs("WPDATA", f) >= 0; };
    ASSERT_EQ(doc->UploadWorkpiece(workpiece), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"sent"});
    const auto uploaded = FilesIn(m_root + "/ftp/Exam/Workpiece");
    ASSERT_EQ(uploaded.size(), 1u);
    const std::string bytes = Slurp(uploaded[0]);
    // Two numbers of four bytes, 1 and 0, the name, four empty texts and the first item of the
    // start time: 2026 is 0x07EA, stored as EA 07. That makes 8 + 6 + 16 + 2 = 32 bytes.
    const std::string expectedStart = std::string("\x01\0\0\0\0\0\0\0", 8) + Field("Li") + Field("") + Field("") +
                                      Field("") + Field("") + std::string("\xEA\x07", 2);
    EXPECT_EQ(bytes.substr(0, expectedStart.size()), expectedStart);
    // The document puts a line with the control's name before the pane text; the workpiece bytes
    // follow with no length of their own and run to the end of the file.
    const std::string tail = Field("CNC: KTCNC Lab\nX 1.000") + "WPDATA";
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    // The middle part of 14 + 48 + 4 = 66 bytes is checked by its size only. With 32 bytes before
    // it and 32 after, the file has 130.
    EXPECT_EQ(bytes.size(), expectedStart.size() + 14 + 48 + 4 + tail.size());
}

TEST_F(Transfers, AnAnsweredPaperGoesToTheHandInFolderIsToldToTheServerAndAFailureNamesTheKeptCopy) {
    fs::create_directories(m_root + "/ftp/Exam/HandIn");
    const std::string local = GetTmpDirectory() + "/alice_12210930150123.ans";
    Put(local, "ANSWERED-PAPER");
    std::string name = "alice_12210930150123.ans";
    ASSERT_TRUE(doc->UploadAnsweredPaper(local, name, "/kept/alice_12210930150123.ans"));
    EXPECT_EQ(name, "alice_12210930150123.ans");
    EXPECT_EQ(Slurp(m_root + "/ftp/Exam/HandIn/alice_12210930150123.ans"), "ANSWERED-PAPER");
    // A paper that arrives shows no box, unlike the "sent" of the other uploads.
    EXPECT_TRUE(Boxes().empty());
    // The server's answer goes to the paper as it came.
    teacher.Send(kHandInReplyType, name + "\tTAKEN\t1\t2");
    // The reply is passed on whole, tabs included; the document does not take it apart.
    ASSERT_TRUE(WaitUntil([&] { return shell.Has("handin:" + name + "\tTAKEN\t1\t2"); }));
    // The server hears of the very bytes it is to have.
    ASSERT_TRUE(WaitUntil([&] { return teacher.HasReceived(kHandInNoticeType); }));
    HandInNotice notice;
    for (const auto& m : teacher.Received())
        if (m.type == kHandInNoticeType) {
            ASSERT_TRUE(ParseHandInNotice(m.text, notice)) << m.text;
        }
    EXPECT_EQ(notice.name, name);
    // "ANSWERED-PAPER" has 14 bytes. Size and hash are those of the file's content, so the server
    // can compare what it stored with what was sent.
    EXPECT_EQ(notice.size, 14);
    EXPECT_EQ(notice.sha256, Sha256Hex("ANSWERED-PAPER"));

    ftp->Kill();
    name = "alice_12210930150124.ans";
    // The box names the third argument, the copy that stays, and not the local file the upload was
    // read from.
    EXPECT_FALSE(doc->UploadAnsweredPaper(local, name, "/kept/alice_12210930150124.ans"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"upload failed, kept /kept/alice_12210930150124.ans"});
}

// The teacher's server keeps every file it has: an upload whose name holds another file (of the
// same size too) goes under the next name, and one whose name holds its own beginning is continued.
TEST_F(Transfers, AnUploadWhoseNameHoldsAnotherFileGoesUnderTheNextName) {
    // The usual server stores over existing files, so one that keeps them takes its place. It has
    // a new port, which the document must be told.
    ftp->Kill();
    ports.ftp = StartFtp(ftp, {ClassroomCertificate(), ClassroomKey(), "keep"});
    ASSERT_GT(ports.ftp, 0);
    doc->SetPorts(ports);
    const std::string local = GetTmpDirectory() + "/w.wpi";
    // Twenty bytes, as many as the first case's held file, so sizes alone can't show that the two
    // differ. The second case holds the first 12 bytes, which leaves 8 to be added.
    Put(local, "WORKPIECE-0123456789");
    const struct {
        const char* what;
        std::string held;  // what the server has of the name
        const char* sentAs;
    } cases[] = {{"another file of its size", "WORKPIECE-9876543210", "Exam/Workpiece/w-1.wpi"},
                 {"its own beginning", "WORKPIECE-01", "Exam/Workpiece/w.wpi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder; a w-1.wpi left by the first would otherwise be
        // there in the second.
        fs::remove_all(m_root + "/ftp/Exam/Workpiece");
        Put(m_root + "/ftp/Exam/Workpiece/w.wpi", c.held);
        std::string remote = "Exam/Workpiece/w.wpi";
        int refusal = -1;
        // The remote path is both input and result: it comes back as the name the file was really
        // stored under, which the checks below then use.
        ASSERT_TRUE(doc->FtpFileUnderFreeName(remote, local, refusal, 0));
        EXPECT_EQ(remote, c.sentAs);
        EXPECT_EQ(Slurp(m_root + "/ftp/" + remote), "WORKPIECE-0123456789");
        if (remote != "Exam/Workpiece/w.wpi") {
            EXPECT_EQ(Slurp(m_root + "/ftp/Exam/Workpiece/w.wpi"), c.held);
        }
    }
}

TEST_F(Transfers, DownloadsGoToTheirWindowsAndUnsafePathsAreNeverRequested) {
    Put(m_root + "/www/Exam/Paper/a b.pap", "PAPER");
    Put(m_root + "/www/Exam/Ex/e1.exe", "EXERCISE");
    Put(m_root + "/www/Exam/Ans/p.pap", "ANSWER");
    // Lies just beside www, where "..\secret" would lead if it were followed, so a wrong step
    // would find a real file.
    Put(m_root + "/secret", "SECRET");
    Deliver(121, "Exam\\Paper\\a b.pap");
    Deliver(2, "Exam\\Ex\\e1.exe");
    Deliver(164, "Exam/Ex/e1.exe");
    Deliver(163, "Exam\\Ans\\p.pap");
    // Neither this path nor the absent paper after it may reach a window: the expected calls hold
    // only their markers.
    Deliver(121, "..\\secret");
    Deliver(121, "Exam\\Paper\\missing.pap");
    // A download hands its file over when it is done, after the messages that followed it.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"wait:marker1|", "paper", "wait:marker2|", "exercise:1",
                                                     "wait:marker3|", "exercise:0", "wait:marker4|", "viewer",
                                                     "wait:marker5|", "wait:marker6|"}));
    EXPECT_EQ(Slurp(shell.lastPath), "ANSWER");
    for (const auto& f : FilesIn(GetTmpDirectory())) EXPECT_NE(Slurp(f), "SECRET") << f;
}

TEST_F(Transfers, AFaultTemplateIsUnpackedForAStudentAndOnlyDeletedForATeacher) {
    const std::string lab = LabBytes();
    Put(GetTmpDirectory() + "/src.ftl", lab);
    ASSERT_EQ(PackFileZ(GetTmpDirectory() + "/src.ftl"), 1);
    Put(m_root + "/www/Exam/FaultTemp/Spindle.ftlz", Field("Spindle") + Slurp(GetTmpDirectory() + "/src.ftlz"));
    // The tmp folder served as a workshop for the template. It has to be empty again, because the
    // test counts what the download leaves there.
    fs::remove(GetTmpDirectory() + "/src.ftlz");
    fs::remove(GetTmpDirectory() + "/src.ftl");

    Deliver(160, "Exam\\FaultTemp\\Spindle.ftlz");
    // The exercise name is taken from the last step of the path without its extension; the title
    // comes from inside the file.
    EXPECT_EQ(shell.header.exerciseName, "Spindle");
    EXPECT_EQ(shell.templateTitle, "Spindle");
    ASSERT_TRUE(shell.Has("labopen"));
    EXPECT_EQ(Slurp(shell.lastPath), lab);
    EXPECT_EQ(state->IsExerciseMode(), 1);
    // Only the unpacked lab file stays; the download is gone.
    EXPECT_EQ(FilesIn(GetTmpDirectory()).size(), 1u);

    // The teacher's server publishes what it sends under Exam/Send with forward slashes: the
    // exercise name is the leaf all the same, so the fault file can go back.
    const std::string published = "Exam/Send/" + std::string(32, 'a') + "/Spindle.ftlz";
    Put(m_root + "/www/" + published, Slurp(m_root + "/www/Exam/FaultTemp/Spindle.ftlz"));
    // Clears away the first round's lab file and name, so that the checks below can pass only on
    // what the second delivery brings.
    fs::remove(shell.lastPath);
    shell.calls.clear();
    shell.header.exerciseName.clear();
    Deliver(160, published);
    EXPECT_EQ(shell.header.exerciseName, "Spindle");
    ASSERT_TRUE(shell.Has("labopen"));
    EXPECT_EQ(FilesIn(GetTmpDirectory()).size(), 1u);

    state->m_userType = 1;
    // The student's rounds have switched these modes on; set back to 0, they show that a teacher's
    // delivery leaves them alone.
    state->SetExerciseMode(0);
    state->SetDocumentMode(0);
    shell.calls.clear();
    fs::remove(shell.lastPath);
    Deliver(160, "Exam\\FaultTemp\\Spindle.ftlz");
    EXPECT_FALSE(shell.Has("labopen"));
    EXPECT_EQ(state->IsExerciseMode(), 0);
    EXPECT_EQ(state->GetDocumentMode(), 0);
    EXPECT_TRUE(FilesIn(GetTmpDirectory()).empty());
}

// A student who joins a running exam is sent the paper and "Exam start" at once: the start waits
// for the paper's download, whether it arrives or fails, and a stop in between takes it back.
TEST_F(Transfers, AStartSentWithThePaperReachesTheWindowsAfterIt) {
    // In the third case the stop does not wait for the download: it comes first and removes the
    // waiting start and the time left, while the paper itself is still delivered.
    Put(m_root + "/www/Exam/Paper/a.pap", "PAPER");
    const struct {
        const char* path;
        bool stop;
        std::vector<std::string> calls;
    } cases[] = {
        {"Exam\\Paper\\a.pap", false, {"paper", "start", "left:2990"}},
        {"Exam\\Paper\\missing.pap", false, {"start", "left:2990"}},
        {"Exam\\Paper\\a.pap", true, {"stop", "paper"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.stop ? ", stopped" : ""));
        shell.calls.clear();
        teacher.Send(121, c.path);
        teacher.Send(151, "Exam start");
        // The exam's end that comes with the start waits for the paper too.
        teacher.Send(kExamTimeLeftType, "2990");
        if (c.stop) teacher.Send(152, "Exam stop");
        // The number of calls alone could be reached too early, so the downloads must be idle as
        // well. The short wait after it lets a surplus call show up, such as a start that should
        // have been taken back.
        ASSERT_TRUE(WaitUntil([&] { return shell.calls.size() >= c.calls.size() && doc->DownloadsIdle(); }, 15000));
        WaitUntil([] { return false; }, 100);
        EXPECT_EQ(shell.calls, c.calls);
        if (shell.Has("paper")) fs::remove(shell.lastPath);
    }
    // The older socket carrier's messages take the same way.
    shell.calls.clear();
    std::string bytes;
    CLumoMsg paper;
    paper.m_type = 121;
    paper.m_text = "Exam\\Paper\\a.pap";
    // Store appends to the string, so both messages lie in one buffer, as a single read from a
    // socket may bring them; the 2 returned below counts the messages taken from it.
    paper.Store(bytes);
    CLumoMsg start;
    start.m_type = 151;
    start.m_text = "Exam start";
    start.Store(bytes);
    EXPECT_EQ(doc->ProcessPendingRead(bytes), 2);
    ASSERT_TRUE(WaitUntil([&] { return shell.calls.size() >= 2 && doc->DownloadsIdle(); }, 15000));
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"paper", "start"}));
}

// A download that hangs holds back neither the server's next messages nor the end of the
// document, which cancels it.
TEST_F(Transfers, AHangingDownloadHoldsBackNoMessageAndIsCancelledWithTheDocument) {
    lumotest::PeerProcess hang({lumotest::Python(), std::string(KT_SOURCE_DIR) + "/sharedlib/tests/data/http_server.py", "hang"});
    ClassroomPorts hanging = ports;
    hanging.http = std::atoi(hang.FirstLine().c_str());
    ASSERT_GT(hanging.http, 0);
    doc->SetPorts(hanging);
    teacher.Send(121, "Exam\\Paper\\a.pap");
    teacher.Send(152, "");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntil([&] { return shell.Has("stop"); }, 2000));
    EXPECT_LT(clock.elapsed(), 2000);
    // The download is still under way, so the stop really overtook it and did not just follow a
    // download that had failed quickly.
    EXPECT_FALSE(doc->DownloadsIdle());
    clock.restart();
    // Ending the document must cancel the transfer instead of sitting it out, and no paper may be
    // handed over on the way.
    doc.reset();
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(shell.Has("paper"));
}

// HTTPS pinned to the classroom server's certificate; in an exam only with a pin stored
// beforehand; no plain HTTP from a file server beside a classroom link over TLS, neither in an exam
// nor outside one, with or without a pin.
TEST_F(Transfers, DownloadsAskOnlyAPinnedServerAndNeverInPlainBesideALinkOverTls) {
    Put(m_root + "/www/Exam/Paper/a.pap", "PAPER");
    std::unique_ptr<lumotest::PeerProcess> other, plain;
    // Three servers offer the same paper, so only the certificate, the pin, the exam and plain
    // HTTP decide whether it arrives: the usual one, one with a certificate of its own and one
    // without TLS.
    const int otherPort = StartHttp(other, {"own"});
    const int plainPort = StartHttp(plain, {});
    ASSERT_GT(otherPort, 0);
    ASSERT_GT(plainPort, 0);
    const struct {
        const char* what;
        int port;
        bool exam, pinStored, delivered;
    } cases[] = {
        {"pinned, no exam", ports.http, false, true, true},
        {"pinned, exam", ports.http, true, true, true},
        {"pin not stored, exam", ports.http, true, false, false},
        {"pin not stored, no exam", ports.http, false, false, true},
        {"another certificate", otherPort, false, true, false},
        {"plain, no exam", plainPort, false, true, false},
        {"plain, no exam, no pin", plainPort, false, false, false},
        {"plain, exam", plainPort, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell.calls.clear();
        shell.exam = c.exam;
        // An empty fingerprint takes the stored pin away. Pin, port and exam are set again in
        // every round, so no case leans on the one before. Without a pin the classroom's own
        // server is still accepted outside an exam, but not in one.
        ASSERT_TRUE(doc->Trust().SetFingerprint("127.0.0.1", c.pinStored ? server->Fingerprint() : ""));
        ClassroomPorts to = ports;
        to.http = c.port;
        doc->SetPorts(to);
        Deliver(121, "Exam\\Paper\\a.pap");
        EXPECT_EQ(shell.Has("paper"), c.delivered);
        if (c.delivered) {
            EXPECT_EQ(Slurp(shell.lastPath), "PAPER");
        }
    }
}

TEST_F(Transfers, DownloadsAndUnpackedTemplatesStayWithinTheirCaps) {
    // The first limit is for the bytes downloaded, the second for the bytes a template unpacks to.
    // The first is inclusive: 4000 bytes pass, 4001 do not.
    doc->SetDownloadLimits(4000, 20000);
    Put(m_root + "/www/Exam/Paper/big.pap", std::string(4001, 'p'));
    Put(m_root + "/www/Exam/Paper/fits.pap", std::string(4000, 'p'));
    Deliver(121, "Exam\\Paper\\big.pap");
    EXPECT_FALSE(shell.Has("paper"));
    // What had been received of the file that was too long must be removed as well.
    EXPECT_TRUE(FilesIn(GetTmpDirectory()).empty());
    Deliver(121, "Exam\\Paper\\fits.pap");
    EXPECT_TRUE(shell.Has("paper"));
    fs::remove(shell.lastPath);

    // A template of a few hundred bytes that would unpack to more than the cap opens nothing and
    // leaves nothing behind.
    Put(GetTmpDirectory() + "/bomb.ftl", std::string(200000, '\0'));
    ASSERT_EQ(PackFileZ(GetTmpDirectory() + "/bomb.ftl"), 1);
    const std::string packed = Slurp(GetTmpDirectory() + "/bomb.ftlz");
    // Leaves room for the title's 8 bytes, so the file passes the download limit and it is the
    // unpacked size, 200000 against 20000, that stops it.
    ASSERT_LT(packed.size(), 4000u - 20);
    Put(m_root + "/www/Exam/FaultTemp/Bomb.ftlz", Field("Bomb") + packed);
    fs::remove(GetTmpDirectory() + "/bomb.ftl");
    fs::remove(GetTmpDirectory() + "/bomb.ftlz");
    shell.calls.clear();
    Deliver(160, "Exam\\FaultTemp\\Bomb.ftlz");
    EXPECT_FALSE(shell.Has("labopen"));
    EXPECT_EQ(state->IsExerciseMode(), 0);
    EXPECT_TRUE(FilesIn(GetTmpDirectory()).empty());
}

TEST(CandidateTextsTest, OkNeedsTheFirstFourTextsAndKeepsThemTrimmed) {
    struct Case {
        CandidateTexts typed;
        const char* missing;
    } cases[] = {
        {{"  ", "u", "n", "s", ""}, "NAME"},
        {{"Li", "", "n", "s", ""}, "UNIT"},
        {{"Li", "u", "\t", "s", ""}, "NUMBER"},
        {{"Li", "u", "n", "", "d"}, "SEATNO"},
    };
    // Known values in the shared store, so that a refused form which stored something would be
    // noticed.
    GetCandidateTexts() = {"kept", "kept", "kept", "kept", "kept"};
    // Each form lacks one text, and the key of that text is the result; blanks and tabs alone
    // count as empty. The fifth text is optional, as the accepted form below shows.
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptCandidateTexts(c.typed), c.missing);
        EXPECT_EQ(GetCandidateTexts().name, "kept");  // nothing stored
    }
    // An empty result means accepted. The texts are stored without the blanks around them, but
    // remain texts: "0042 " keeps its leading zeros.
    EXPECT_EQ(AcceptCandidateTexts({" Li ", "School 1", "0042 ", " 7", ""}), "");
    EXPECT_EQ(GetCandidateTexts().name, "Li");
    EXPECT_EQ(GetCandidateTexts().number, "0042");
    EXPECT_EQ(GetCandidateTexts().seat, "7");
    EXPECT_EQ(GetCandidateTexts().note, "");
}

namespace {

// Puts itself in as the lab's shell for as long as it lives. The destructor clears the place
// whoever holds it, so two of these must not overlap.
class CExamLabShell : public CLabShell {
public:
    CExamLabShell() { Install(this); }
    ~CExamLabShell() override { Install(nullptr); }
    bool IsExamScreen() const override { return true; }
};

// The student's upload form, answered at once.
class CStudentForm : public CLabModelHost {
public:
    int ShowMessage(const std::string& text, const std::string&, unsigned) override {
        messages.push_back(text);
        return 1;
    }
    // Stands for a student who fills in all five fields and confirms. The array arrives as a
    // pointer, so nothing checks that the caller really has room for five.
    bool AskFaultFileFields(std::string fields[5]) override {
        const char* const typed[5] = {"Li", "Unit 3", "098801", "k00012356", "F"};
        for (int k = 0; k < 5; ++k) fields[k] = typed[k];
        return true;
    }
    std::vector<std::string> messages;
};

}  // namespace

// The wiring lab's fault file goes through the client to the teacher's FTP server with its
// faults; a refused name and a server that is gone are told to the student.
TEST_F(Transfers, TheLabsFaultFileReachesTheTeacherAndFailuresAreTold) {
    // The shell and the form are declared before the model that uses them, so both outlive it.
    CExamLabShell labShell;
    CStudentForm form;
    CEDeviceLabModel lab;
    lab.SetHost(&form);
    auto relay = std::make_unique<CLibElem>();
    relay->SetEID(7);
    lab.AddElement(std::move(relay));
    // Element 7 gets a fault worth 20 points and is then replaced; that repair earns the 20 points
    // checked further down.
    lab.SetFault(7, 0);
    lab.SetElementFaultPoints(7, 20);
    lab.ReplaceElement(7);
    shell.header.title = "Spindle";
    shell.header.exerciseName = "Ex1";
    sink.Clear();
    ASSERT_EQ(lab.UploadFaultFile(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"sent"});
    EXPECT_TRUE(form.messages.empty());
    const auto uploaded = FilesIn(m_root + "/ftp/Exam/FaultFile/Ex1[Spindle]");
    ASSERT_EQ(uploaded.size(), 1u);
    const std::string bytes = Slurp(uploaded[0]);
    std::string header = Field("Spindle") + Field("Ex1");
    // The header is built from the shell's, where only the title and exercise name are set: five
    // empty texts and three zero numbers follow, with no fault after them. The stream therefore
    // starts at byte 11 + 7 + 20 + 12 = 50.
    for (int k = 0; k < 5; ++k) header += Field("");
    header += std::string(12, '\0');
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    const std::string file = Inflate(bytes.substr(header.size()));
    for (const char* line : {"DEVICENUM=1\r\n", "FAULT_DEVICENUM=1\r\n", "FAULT_DEVICE_ID0=7 20 0\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_EQ(lab.GetGotPoints(), 20);

    sink.Clear();
    shell.header.title = "..";
    EXPECT_EQ(lab.UploadFaultFile(), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"bad name"});

    sink.Clear();
    shell.header.title = "Spindle";
    ftp->Kill();
    EXPECT_EQ(lab.UploadFaultFile(), 1);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("upload failed, kept " + GetTmpDirectory() + "/", 0), 0u) << boxes[0];
    EXPECT_FALSE(BoxShown(kFtpPassword));

    // A file that cannot even be packed is not sent either, and said so.
    sink.Clear();
    // Here nothing was packed, so the result is 0, unlike the 1 for a failed transfer, and the box
    // names the source file instead of a packed copy.
    EXPECT_EQ(doc->UploadLabFile("~missing.fcl", 0), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"upload failed, kept " + GetTmpDirectory() + "/~missing.fcl"});
}
