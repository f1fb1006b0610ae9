// The update manager: its argument, folders, update information, figures, running-program check
// and signature check, and the whole road from the information to a started installer against an
// HTTP server on 127.0.0.1 with the real downloader.
#include "companions/renovo/RenovoDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sodium.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

using renovo::CRenovoDlg;

// Creates the folders above the path first, so a test can name "proc/13/cmdline" straight away.
// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line reads it. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty text, so a comparison with the expected content
// fails without a separate check.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Clears what an earlier run left under the same name; an old marker or installer would otherwise
// be taken for this run's. Every test, and every round of a loop that needs its own files, has to
// pass a different name.
fs::path Fresh(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / ("renovo_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// After the colon only 1 means English: 7 and 0 both give Chinese. The second colon in "2.105:1:0"
// ends the number, and a missing argument leaves the defaults with ok false.
TEST(Renovo, TheArgumentGivesVersionAndLanguage) {
    const struct {
        const char* argument;
        bool ok;
        const char* version;
        bool english;
    } cases[] = {
        {"2.105:1", true, "2.105", true}, {"2.105:7", true, "2.105", false}, {"2.105:0", true, "2.105", false},
        {"2.105", true, "2.105", true},   {"2.105:1:0", true, "2.105", true}, {nullptr, false, "", true},
    };
    for (const auto& c : cases) {
        const renovo::Arguments arguments = renovo::ParseArguments(c.argument);
        // A null argument cannot be printed as text, so the failure message gets a word for it.
        const char* shown = c.argument ? c.argument : "none";
        EXPECT_EQ(arguments.ok, c.ok) << shown;
        EXPECT_EQ(arguments.version, c.version) << shown;
        EXPECT_EQ(arguments.english, c.english) << shown;
    }
}

// The three stages build on each other in one tree: no common folder, then one beside the parent,
// then one beside the grandparent as well. Their order cannot be changed, since each call depends
// on the folders made so far.
TEST(Renovo, TheCommonFolderIsBesideTheGrandparentBeforeTheParent) {
    const fs::path root = Fresh("common");
    fs::create_directories(root / "a/b/bin");
    EXPECT_EQ(renovo::CommonFolder((root / "a/b/bin").string()), "");
    fs::create_directories(root / "a/b/common");
    EXPECT_EQ(renovo::CommonFolder((root / "a/b/bin").string()), (root / "a/b/common").string());
    // The trailing slash must not shift the search by one level.
    EXPECT_EQ(renovo::CommonFolder((root / "a/b/bin/").string()), (root / "a/b/common").string());
    // Now both folders exist, and the outer one has to win over a/b/common, which was the answer
    // until here.
    fs::create_directories(root / "a/common");
    EXPECT_EQ(renovo::CommonFolder((root / "a/b/bin").string()), (root / "a/common").string());
}

// Every case writes one information file and compares the offer made from it: whether a newer
// version was found, the two texts, the address and whether the window closes. A second part
// covers the version list and the size limits.
TEST(Renovo, TheUpdateInformationOffersTheFirstVersionAboveTheCurrentOne) {
    // 2.106 is described but has no address, 2.107 has both. From 2.105 the search therefore
    // passes over 2.106 and offers 2.107.
    const std::string versions =
        "[2.106]\nUPDATE=六\nUPDATE1=six;more\nSIZE=1 MB\n"
        "[2.107]\nUPDATE=七\nUPDATE1=seven\nURL=http://h/7.run\nSIZE=2 MB\n";
    // The general text goes directly below the "[GENERAL]" line and the sections after it, so each
    // case controls the whole file.
    const struct {
        const char* what;
        std::string general, sections, current;
        bool english, found;
        const char* status;
        const char* updateText;
        const char* url;
        int close;
    } cases[] = {
        {"latest equals the current", "VERSION=2.105\n", "[2.105]\nUPDATE1=now\n", "2.105", true, false,
         "The Current version is the latest version", "", "", 1},
        {"latest a little below", "VERSION=2.1045\n", "", "2.105", true, false, "The Current version is the latest version", "", "", 1},
        {"latest 0.001 below", "VERSION=2.104\n", "", "2.105", true, false, "The Current version is the latest version", "", "", 1},
        {"latest far below", "VERSION=1.5\n", "", "2.105", false, false, "当前版本已经为最新版本", "", "", 1},
        {"no latest version", "UPDATENUM=1\n", versions, "2.105", true, false, "unable to start the updates......", "", "", 1},
        {"a latest version that is no number", "VERSION=new\n", versions, "2.105", false, false, "无法启动更新下载......", "", "", 1},
        {"an endless latest version", "VERSION=inf\n", versions, "2.105", true, false, "unable to start the updates......", "", "", 1},
        {"the first with an address", "VERSION=2.107\n", versions, "2.105", true, true,
         "To update to the next version 2.107,click Download button", "Update version:2.107", "http://h/7.run", 1},
        {"in Chinese", "VERSION=2.107\n", versions, "2.105", false, true, "点击下载后,软件将被升级到2.107版,之后才能升级到下个版本",
         "更新版本:2.107", "http://h/7.run", 1},
        {"closes unless told 0", "VERSION=2.106\n", "[2.106]\nUPDATE1=x\nURL=http://h/6.run\nCLOSERENOVO=0\n", "2.105", true, true,
         "To update to the next version 2.106,click Download button", "Update version:2.106", "http://h/6.run", 0},
        {"negative counts as 1", "VERSION=2.106\n", "[2.106]\nUPDATE1=x\nURL=http://h/6.run\nCLOSERENOVO=-1\n", "2.105", true, true,
         "To update to the next version 2.106,click Download button", "Update version:2.106", "http://h/6.run", 1},
        {"a short address only", "VERSION=2.106\n", "[2.106]\nUPDATE1=x\nURL=http://\n", "2.105", true, true,
         "unable to start the updates......", "", "http://", 1},
        {"no step described", "VERSION=2.2\n", "", "2.105", false, true, "无法启动更新下载......", "", "", 1},
    };
    const fs::path folder = Fresh("info");
    for (const auto& c : cases) {
        const fs::path file = folder / "update.ini";
        // The reader converts from CP936, so the UTF-8 literals are converted before they are
        // written; otherwise the Chinese descriptions would not come back as they were.
        WriteFile(file, kt::Utf8ToCp936("[GENERAL]\n" + c.general + c.sections));
        const renovo::UpdateInfo info = renovo::ReadUpdateInfo(file.string(), c.current, c.english);
        EXPECT_EQ(info.found, c.found) << c.what;
        EXPECT_EQ(info.status, c.status) << c.what;
        EXPECT_EQ(info.updateText, c.updateText) << c.what;
        EXPECT_EQ(info.installerUrl, c.url) << c.what;
        EXPECT_EQ(info.closeOnInstall, c.close) << c.what;
    }

    // Two rows in the order of VERSION1 and VERSION2, newest first. The list also shows 2.106,
    // which has no address and is not offered.
    WriteFile(folder / "update.ini", kt::Utf8ToCp936("[GENERAL]\nVERSION=2.107\nUPDATENUM=2\nVERSION1=2.107\nVERSION2=2.106\n" + versions));
    const renovo::UpdateInfo listed = renovo::ReadUpdateInfo((folder / "update.ini").string(), "2.105", true);
    // The text belongs to the latest version, found through the section "2.107" that its number is
    // formatted to.
    EXPECT_EQ(listed.latest, "The latest version:seven");
    EXPECT_EQ(listed.currentText, "Current version:2.105");
    ASSERT_EQ(listed.rows.size(), 2u);
    EXPECT_EQ(listed.rows[1].version, "2.106");
    EXPECT_EQ(listed.rows[1].size, "1 MB");
    EXPECT_EQ(listed.rows[1].description, "six\nmore");
    EXPECT_EQ(renovo::ReadUpdateInfo((folder / "update.ini").string(), "2.105", false).rows[0].description, "七");

    // A count far beyond the file does not loop over it; an oversized file finds nothing.
    WriteFile(folder / "update.ini", "[GENERAL]\nVERSION=2.107\nUPDATENUM=2000000000\nVERSION1=2.107\n" + versions);
    // "GENERAL" holds three values here: VERSION, UPDATENUM and VERSION1. The count of two
    // thousand million is cut to these three, so two further rows without a version follow the
    // real one.
    EXPECT_EQ(renovo::ReadUpdateInfo((folder / "update.ini").string(), "2.105", true).rows.size(), 3u);
    // The padding alone is as long as the limit, so the lines before it push the file over.
    // Without the limit the same content would find 2.107, which is what makes the next check
    // meaningful.
    WriteFile(folder / "update.ini", "[GENERAL]\nVERSION=2.107\n" + versions + std::string(renovo::kMaxUpdateInfoBytes, ';'));
    EXPECT_FALSE(renovo::ReadUpdateInfo((folder / "update.ini").string(), "2.105", true).found);
    EXPECT_FALSE(renovo::ReadUpdateInfo((folder / "missing.ini").string(), "2.105", true).found);
    EXPECT_EQ(renovo::ReadUpdateInfo((folder / "missing.ini").string(), "2.105", true).status, "unable to start the updates......");
}

TEST(Renovo, TheFiguresTakeTheTotalsUnit) {
    // 500 bytes in one second leave 500 more, so one second, and 500 / 1024 is 0.49 KB/s, shown as
    // 0.5.
    EXPECT_EQ(renovo::FormatFigures(500, 1000, 1.0), "00:00:01 \n500 Bytes of 1000 Bytes\n(0.5 KB/s)");
    EXPECT_EQ(renovo::FormatFigures(2048, 10240, 2.0), "00:00:08 \n2.000 KB of 10.000 KB\n(1.0 KB/s)");
    // The total of 3 MB selects the unit for both numbers. One MB per second leaves two seconds
    // for the remaining two.
    EXPECT_EQ(renovo::FormatFigures(1048576, 3 * 1048576, 1.0), "00:00:02 \n1.000 MB of 3.000 MB\n(1024.0 KB/s)");
    // A server that gives no length: what has come, never "of 0 Bytes" nor a time that says done.
    const struct {
        int64_t received;
        const char* figures;
    } unknown[] = {
        {0, "--:--:-- \n0 Bytes\n(0.0 KB/s)"},
        {500, "--:--:-- \n500 Bytes\n(0.5 KB/s)"},
        {2048, "--:--:-- \n2.000 KB\n(2.0 KB/s)"},
        {3 * 1048576, "--:--:-- \n3.000 MB\n(3072.0 KB/s)"},
    };
    // With a total of 0 the received bytes choose the unit instead: 500 stays in Bytes, 2048
    // becomes 2.000 KB and 3 * 1048576 becomes 3.000 MB.
    for (const auto& c : unknown) EXPECT_EQ(renovo::FormatFigures(c.received, 0, 1.0), c.figures) << c.received;
}

// Builds a small /proc tree by hand, with one numbered folder for each way in which a process can
// name its program or its owner.
TEST(Renovo, TheProgramCheckFindsTheSimulatorsAndTheSignIn) {
    const fs::path proc = Fresh("proc");
    // A name that is no number, as the real /proc has too; it must not count as a process.
    fs::create_directories(proc / "self");
    fs::create_directories(proc / "12");
    // The target need not exist: only the link's text is read.
    fs::create_symlink("/opt/kt/bin/KTMAC", proc / "12/exe");
    // The length is passed because the text contains zero bytes, at which a plain literal would
    // end: 16 characters of path, a zero, "-x" and a zero make 20. There is no "exe" link, so the
    // name has to come from here.
    WriteFile(proc / "13/cmdline", std::string("C:\\KT\\KorCnc.EXE\0-x\0", 20));
    WriteFile(proc / "14/cmdline", std::string("/usr/bin/ktcnc2\0", 16));
    fs::create_directories(proc / "15");
    // A program whose file was replaced while it runs. It has to be recognised as ktcnc although
    // the name carries both ".exe" and the suffix.
    fs::create_symlink("/usr/bin/ktcnc.exe (deleted)", proc / "15/exe");
    // The owner is the real user of "status", else the owner of the folder (here always this user).
    const std::string me = std::to_string(::getuid()), other = std::to_string(::getuid() + 1);
    // Only the first of the four numbers, the real user, belongs to somebody else. The other three
    // and the folder's owner are this user, so reading the wrong one would let the process in.
    WriteFile(proc / "16/status", "Name:\ttheirs\nUid:\t" + other + "\t" + me + "\t" + me + "\t" + me + "\n");
    fs::create_symlink("/usr/bin/theirs", proc / "16/exe");
    // The reverse of 16: the real user is this one and the rest are not, so it has to be listed.
    WriteFile(proc / "17/status", "Name:\tmine\nUid:\t" + me + "\t" + other + "\t" + other + "\t" + other + "\n");
    fs::create_symlink("/usr/bin/mine", proc / "17/exe");
    const std::vector<std::string> running = renovo::RunningPrograms(proc.string());
    // 12, 13, 14, 15 and 17. Left out are "self", which is no number, and 16, which belongs to the
    // other user.
    EXPECT_EQ(running.size(), 5u);
    EXPECT_FALSE(renovo::AnyRunning(running, {"theirs"}));
    EXPECT_TRUE(renovo::AnyRunning(running, {"mine"}));
    // Asked for the other user, only 16 remains; the processes without "status" go by their
    // folder's owner, who is this user.
    EXPECT_TRUE(renovo::RunningPrograms(proc.string(), ::getuid() + 1) == std::vector<std::string>{"/usr/bin/theirs"});
    EXPECT_TRUE(renovo::AnyRunning(running, {"ktmac"}));
    // This match comes from 15. The ktcnc2 of 14 must not produce it, as the next check shows by
    // itself.
    EXPECT_TRUE(renovo::AnyRunning(running, {"ktcnc"}));
    // Whole names are compared: a name that merely begins with a wanted one does not count as
    // running.
    EXPECT_FALSE(renovo::AnyRunning({"/usr/bin/ktcnc2", "ktcncx.exe"}, {"ktcnc", "KTMAC"}));
    EXPECT_TRUE(renovo::AnyRunning({"C:\\KT\\KorCnc.EXE"}, {"korcnc"}));
    EXPECT_FALSE(renovo::AnyRunning(renovo::RunningPrograms((proc / "none").string()), {"ktcnc"}));
}

// A fresh Ed25519 key pair for each object, so two objects in one test stand for two different
// signers.
struct KeyPair {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    // The library has to be initialised before the keys are drawn. EXPECT is used because the
    // ASSERT macros return from the function, which a constructor does not allow.
    KeyPair() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey, secretKey);
    }
    std::string PublicBase64() const {
        // The length from the macro already includes the closing zero, and sodium_bin2base64
        // returns the buffer, from which the string is built.
        char text[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
        return sodium_bin2base64(text, sizeof text, publicKey, sizeof publicKey, sodium_base64_VARIANT_ORIGINAL);
    }
    // Returns the 64 raw bytes that the signature file has to hold. The length pointer may be null
    // because this length is fixed.
    std::string Sign(const std::string& data) const {
        std::string signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size(), secretKey);
        return signature;
    }
};

// Separates the four results. A wrong key or content is Invalid, whereas a key or signature that
// does not have the right form is reported as missing: "AAAA" decodes to three bytes instead of
// 32, and 63 bytes are one short of a signature.
TEST(Renovo, OnlyAnInstallerSignedWithTheConfiguredKeyVerifies) {
    const KeyPair publisher, other;
    const std::string installer = "#!/bin/sh\necho installed\n";
    const fs::path folder = Fresh("signature");
    const struct {
        const char* what;
        std::string file, signature, key;
        renovo::Signature expected;
    } cases[] = {
        {"valid", installer, publisher.Sign(installer), publisher.PublicBase64(), renovo::Signature::Valid},
        {"a changed byte", "#!/bin/sh\necho installeD\n", publisher.Sign(installer), publisher.PublicBase64(), renovo::Signature::Invalid},
        {"another signer", installer, other.Sign(installer), publisher.PublicBase64(), renovo::Signature::Invalid},
        {"no key", installer, publisher.Sign(installer), "", renovo::Signature::NoKey},
        {"a short key", installer, publisher.Sign(installer), "AAAA", renovo::Signature::NoKey},
        {"a cut signature", installer, publisher.Sign(installer).substr(0, 63), publisher.PublicBase64(), renovo::Signature::NoSignature},
    };
    for (const auto& c : cases) {
        // Both files are rewritten for every case, so no case sees the files of the one before.
        WriteFile(folder / "update.exe", c.file);
        WriteFile(folder / "update.exe.sig", c.signature);
        EXPECT_EQ(renovo::VerifyInstaller((folder / "update.exe").string(), (folder / "update.exe.sig").string(), c.key), c.expected)
            << c.what;
    }
    // Last, a signature file that does not exist at all, which has to give the same answer as the
    // cut one.
    fs::remove(folder / "update.exe.sig");
    EXPECT_EQ(renovo::VerifyInstaller((folder / "update.exe").string(), (folder / "update.exe.sig").string(), publisher.PublicBase64()),
              renovo::Signature::NoSignature);
}

// The copy that is verified and run lies where only this user can change it: a file swapped into
// the shared tmp folder after the copy changes nothing of it; a link there is not followed.
TEST(Renovo, TheInstallerRunIsAPrivateCopyThatNobodyElseCanChange) {
    const KeyPair publisher;
    const std::string installer = "#!/bin/sh\necho installed\n";
    const fs::path folder = Fresh("private"), base = folder / "own";
    fs::create_directories(base);
    // The installer and its signature lie outside the private folder, as they would in the shared
    // tmp folder after a download.
    WriteFile(folder / "update.exe", installer);
    WriteFile(folder / "update.exe.sig", publisher.Sign(installer));
    const std::string copy = renovo::PrivateInstallerCopy((folder / "update.exe").string(), base.string());
    ASSERT_FALSE(copy.empty());
    // The swap comes after the copy and before the check. If the copy were a link to the download,
    // or the check went back to it, the next two expectations would fail.
    WriteFile(folder / "update.exe", "#!/bin/sh\necho swapped\n");
    EXPECT_EQ(ReadFile(copy), installer);
    EXPECT_EQ(renovo::VerifyInstaller(copy, (folder / "update.exe.sig").string(), publisher.PublicBase64()),
              renovo::Signature::Valid);
    // Exactly 0700 for the file and then for its folder: the owner may do everything, nobody else
    // anything. The mask keeps only the permission bits for the comparison.
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(fs::path(copy).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::remove(folder / "update.exe");
    // The link leads to a program that exists and can be read, so the refusal comes from the link
    // and not from a missing target.
    fs::create_symlink("/bin/sh", folder / "update.exe");
    EXPECT_EQ(renovo::PrivateInstallerCopy((folder / "update.exe").string(), base.string()), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(base), {}), 1);  // a failed copy leaves nothing
    // Removes the copy made at the start, although this call knows it only by its folder's prefix.
    renovo::RemovePrivateCopies(base.string());
    EXPECT_TRUE(fs::is_empty(base));
}

// Serves fixed files over HTTP/1.1 on 127.0.0.1, one request per connection, and keeps each
// request's head.
class LoopbackServer {
public:
    // replyDelayMs: how long each answer is held back, as a slow server's.
    explicit LoopbackServer(std::map<std::string, std::string> files, int replyDelayMs = 0)
        : m_files(std::move(files)), m_replyDelayMs(replyDelayMs) {
        // The address has port 0, so the system picks a free one and servers of different tests do
        // not collide. getsockname then reads the number back for Url.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started last, once the port is known and the socket listens: a client may connect as
        // soon as the constructor returns. If the setup fails there is no thread, the port stays 0
        // and the requests fail.
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The thread looks at this flag between connections, at the latest 50 ms later when idle.
        // It has to be joined before the socket is closed and the members it uses are destroyed.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listener);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Returns a copy made under the lock, because the server thread may add a request while the
    // test examines the list.
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    // Handles one connection after the other, so a reply that is held back also holds up the next
    // client and the destructor.
    void Serve() {
        while (!m_stop) {
            pollfd wait{m_listener, POLLIN, 0};
            // A timeout and an error both lead back to the stop flag; without the 50 ms limit an
            // idle server could not be ended.
            if (::poll(&wait, 1, 50) <= 0) continue;
            const int peer = ::accept(m_listener, nullptr, nullptr);
            if (peer < 0) continue;
            std::string head;
            char buffer[4096];
            // A request head can arrive in several pieces, so it is gathered up to the blank line.
            // A peer that closes early ends the loop with what has come.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, size_t(n));
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the answer goes out, so a client that has its reply is sure to
                // be in the list.
                m_requests.push_back(head);
            }
            // The path lies between the first two blanks: in "GET /setup.run HTTP/1.1" it starts
            // at 4 and is "/setup.run".
            const size_t start = head.find(' ') + 1;
            const std::string path = head.substr(start, head.find(' ', start) - start);
            const auto file = m_files.find(path);
            // A path that is not in the map gets a 404 with an empty body. In both answers the
            // length and "Connection: close" tell the client where the answer ends.
            const std::string reply =
                file == m_files.end()
                    ? std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                    : "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\nConnection: close\r\n\r\n" +
                          file->second;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_replyDelayMs));
            (void)::send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(peer);
        }
    }

    // Filled in the constructor and only read afterwards, so the server thread uses it without the
    // lock.
    std::map<std::string, std::string> m_files;
    int m_replyDelayMs = 0;
    int m_listener = -1;
    int m_port = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// An installation: bin with the real downloader, common with general.ini, an empty /proc.
struct Installation {
    // marker and the file beside it are written by the installer script: marker gets a line for
    // each run, the other holds the path the script was started from. Both are missing until an
    // installer has really run.
    fs::path root, bin, common, proc, marker, where, own;
    explicit Installation(const std::string& name) : root(Fresh(name)) {
        bin = root / "bin";
        common = root / "common";
        proc = root / "proc";
        marker = root / "installed.txt";
        where = root / "ran-from.txt";
        own = root / "own";  // the user's private folder
        fs::create_directories(bin);
        // Beside bin, where CommonFolder finds it as the parent's "common". The downloads of the
        // window go into its tmp folder.
        fs::create_directories(common / "tmp");
        fs::create_directories(proc);
        fs::create_directories(own);
        fs::permissions(own, fs::perms::owner_all);
        fs::create_symlink(KT_VANTOR_FILE, bin / "Vantor");
    }
    // The private copies of the installer there are now.
    std::vector<fs::path> Copies() const {
        // Every entry in the private folder is taken for a copy's folder. The returned paths are
        // only put together; whether the files exist is not checked here.
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(own)) copies.push_back(entry.path() / "update.run");
        return copies;
    }
    // Where the window learns the address of the update information and the publisher's key. An
    // empty key leaves UPDATEKEY without a value, with which no installer can verify.
    void General(const std::string& url, const std::string& key) {
        WriteFile(common / "general.ini", "[GENERAL]\nOEM=0\nUPDATEURL=" + url + "\nUPDATEKEY=" + key + "\n");
    }
    // The script writes its own path with ">" but its marker line with ">>", so a second run shows
    // as a second "done". The single quotes keep folder names with blanks in one piece.
    std::string Installer() const {
        return "#!/bin/sh\necho \"$0\" > '" + where.string() + "'\necho done >> '" + marker.string() + "'\n";
    }
    // An installer and its signature left by an earlier download.
    void Downloaded(const std::string& installer, const std::string& signature) const {
        WriteFile(common / "tmp/update.exe", installer);
        WriteFile(common / "tmp/update.exe.sig", signature);
    }
    // Without a "status" file the owner is taken from the folder, so the process counts as this
    // user's.
    void Running(const std::string& pid, const std::string& exe) const {
        fs::create_directories(proc / pid);
        fs::create_symlink(exe, proc / pid / "exe");
    }
    // The timeout is the only value tests vary; /proc and the private folder are always the
    // installation's own, so programs really running on the machine have no influence.
    CRenovoDlg::Setup Setup(int timeoutMs = 30000) const { return {bin.string(), proc.string(), timeoutMs, own.string()}; }
};

// Offers 2.106 with one row in the list, the first step above the 2.105 the windows are started
// with. Both languages are described, so the same text serves either; an empty or short address
// gives information without a download.
std::string Information(const std::string& installerUrl, int close) {
    return "[GENERAL]\nVERSION=2.106\nUPDATENUM=1\nVERSION1=2.106\n[2.106]\nUPDATE=six\nUPDATE1=six\nSIZE=1 KB\nURL=" +
           installerUrl + "\nCLOSERENOVO=" + std::to_string(close) + "\n";
}

// The complete road, once with the window closing after the start of the installer and once with
// it staying open to report the result.
TEST(Renovo, ASignedInstallerIsFetchedVerifiedAndStarted) {
    const KeyPair publisher;
    for (int close : {1, 0}) {
        Installation installation("road" + std::to_string(close));
        const std::string installer = installation.Installer();
        LoopbackServer server({{"/setup.run", installer}, {"/setup.run.sig", publisher.Sign(installer)}});
        // The information names the server's own address, so it is made once the port is known.
        LoopbackServer information({{"/update.ini", Information(server.Url("/setup.run"), close)}});
        installation.General(information.Url("/update.ini"), publisher.PublicBase64());

        CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
        dialog.show();
        // Looked at before the first wait: the timer needs a running event loop, so the
        // information cannot have been read yet.
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDC_STATUS), "Download update information.......");
        // Waits with the event loop running, which the timer and the signals of the worker need,
        // and returns as soon as the condition holds. The 15 s are only the limit for a failure.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Control(CRenovoDlg::IDOK_)->isEnabled(); }, 15000)) << close;
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDC_STATUS), "To update to the next version 2.106,click Download button");
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDC_UPDATE), "Update version:2.106");
        EXPECT_EQ(static_cast<QTreeWidget*>(dialog.Control(CRenovoDlg::IDC_LIST))->topLevelItemCount(), 1);
        // The information file is deleted once it has been read, so a later check cannot mistake
        // it for a new one.
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.ini"));

        dialog.OnDownload();
        if (close == 1) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 15000));
        } else {
            // This text is Chinese even though the argument asked for English, and other tests
            // rely on the same.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == "执行更新成功"; }, 15000));
            EXPECT_TRUE(dialog.isVisible());
        }
        // With the window closing, the installer runs on as a process of its own and may write its
        // marker later, so this waits instead of checking once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(installation.marker); }, 10000)) << close;
        // It ran as the copy in a folder of the user's own, not from the shared tmp folder.
        const std::vector<fs::path> copies = installation.Copies();
        ASSERT_EQ(copies.size(), 1u) << close;
        EXPECT_EQ(ReadFile(installation.where), copies[0].string() + "\n") << close;
        EXPECT_EQ(fs::status(copies[0].parent_path()).permissions() & fs::perms::all, fs::perms::owner_all) << close;
        // The shared tmp folder holds neither the download nor a runnable copy after the start.
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.exe")) << close;
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.run")) << close;
        const std::vector<std::string> requests = server.Requests();
        // Exactly one request for the installer and one for its signature, in this order. The
        // agent name in the first is the one the real downloader sends.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_NE(requests[0].find("User-Agent: WebGrab demo"), std::string::npos);
        EXPECT_EQ(requests[1].find("GET /setup.run.sig "), 0u);
    }
}

// Two ways to fail the check: a signature by a different key, and a correct signature with no key
// configured to hold it against. Neither may run, and both have to end with the failure text while
// the window stays open.
TEST(Renovo, AnUnverifiedInstallerIsDeletedAndNeverRun) {
    const KeyPair publisher, other;
    const struct {
        const char* what;
        bool signedByPublisher;
        bool withKey;
    } cases[] = {{"another signer", false, true}, {"no key configured", true, false}};
    for (const auto& c : cases) {
        Installation installation(std::string("refused_") + (c.withKey ? "key" : "nokey"));
        const std::string installer = installation.Installer();
        const std::string signature = (c.signedByPublisher ? publisher : other).Sign(installer);
        LoopbackServer server({{"/setup.run", installer}, {"/setup.run.sig", signature}});
        LoopbackServer information({{"/update.ini", Information(server.Url("/setup.run"), 1)}});
        installation.General(information.Url("/update.ini"), c.withKey ? publisher.PublicBase64() : "");

        CRenovoDlg dialog(renovo::ParseArguments("2.105:0"), installation.Setup());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Control(CRenovoDlg::IDOK_)->isEnabled(); }, 15000)) << c.what;
        dialog.OnDownload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == "执行更新失败"; }, 15000)) << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.exe")) << c.what;
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.exe.sig")) << c.what;
        // A script started by mistake would need a moment to write its marker, so the absence is
        // only checked after a pause.
        QTest::qWait(300);
        EXPECT_FALSE(fs::exists(installation.marker)) << c.what;
        EXPECT_TRUE(installation.Copies().empty()) << c.what;
        // Nothing is awaited any more, so Exit takes effect at once.
        dialog.OnExit();
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
}

// OnDownload is not called here: the window finds the installer in the tmp folder by itself. It
// has to pass the same signature check as a fresh download.
TEST(Renovo, AStaleInstallerPassesOnlyTheSameCheck) {
    const KeyPair publisher, other;
    for (bool valid : {true, false}) {
        Installation installation(std::string("stale_") + (valid ? "valid" : "invalid"));
        const std::string installer = installation.Installer();
        installation.Downloaded(installer, (valid ? publisher : other).Sign(installer));
        // The offered address cannot deliver anything in this test, so a success can only come
        // from the installer that was already there.
        LoopbackServer information({{"/update.ini", Information("http://127.0.0.1:9/none.run", 0)}});
        installation.General(information.Url("/update.ini"), publisher.PublicBase64());

        CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
        dialog.show();
        const char* expected = valid ? "执行更新成功" : "执行更新失败";
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == expected; }, 15000)) << valid;
        // The success text is shown after the installer has ended, so the marker has to exist
        // already and no further wait is needed.
        EXPECT_EQ(fs::exists(installation.marker), valid);
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.exe")) << valid;
    }
}

// After a leftover installer is refused, Download has to become available if the information gives
// an address, whichever of the two comes first, and has to stay disabled if it gives none.
TEST(Renovo, ALeftoverInstallerThatFailsLeavesDownloadOnlyWithAnAddress) {
    const KeyPair publisher, other;
    const std::string address = "http://127.0.0.1:9/none.run";
    const struct {
        const char* what;
        std::string url;
        int replyDelayMs;  // information that comes after the installer was found
        bool download;
    } cases[] = {
        {"no address", "", 0, false},
        {"an address", address, 0, true},
        {"an address that comes late", address, 1500, true},
    };
    for (const auto& c : cases) {
        // The case's words become part of the folder name, so these runs also go through paths
        // that contain blanks.
        Installation installation(std::string("leftover_") + c.what);
        const std::string installer = installation.Installer();
        // Signed by the other key, so the leftover always fails and only the address decides the
        // outcome.
        installation.Downloaded(installer, other.Sign(installer));
        // With 1500 ms the answer takes three periods of the 500 ms timer, so the window works for
        // a while with the installer but without the information.
        LoopbackServer information({{"/update.ini", Information(c.url, 1)}}, c.replyDelayMs);
        installation.General(information.Url("/update.ini"), publisher.PublicBase64());

        CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == "执行更新失败"; }, 15000)) << c.what;
        // Longer than one timer period, so a further tick that changed the button or the list
        // would be seen by the checks below.
        QTest::qWait(600);
        EXPECT_EQ(dialog.Control(CRenovoDlg::IDOK_)->isEnabled(), c.download) << c.what;
        EXPECT_EQ(dialog.InstallerUrl(), c.url) << c.what;
        EXPECT_EQ(static_cast<QTreeWidget*>(dialog.Control(CRenovoDlg::IDC_LIST))->topLevelItemCount(), 1) << c.what;
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.exe")) << c.what;
        EXPECT_FALSE(fs::exists(installation.marker)) << c.what;
    }
}

// Passing the signature check is not enough for a success: the installer's own end decides. The
// window stays open (CLOSERENOVO is 0), since it could not report the result otherwise.
TEST(Renovo, AnInstallerThatFailsIsNotReportedAsDone) {
    const KeyPair publisher;
    const struct {
        const char* what;
        std::string tail;  // how the installer ends
        const char* status;
        bool kept;  // the private copy that ran stays
    } cases[] = {
        {"ends with 0", "exit 0\n", "执行更新成功", true},
        {"ends with 3", "exit 3\n", "执行更新失败", false},
        {"killed", "kill -9 $$\n", "执行更新失败", false},
    };
    for (const auto& c : cases) {
        Installation installation(std::string("ended_") + c.what);
        // The ending is added after the line that writes the marker. The marker therefore appears
        // in all three cases and proves that the installer ran before it ended in its way.
        const std::string installer = installation.Installer() + c.tail;
        installation.Downloaded(installer, publisher.Sign(installer));
        LoopbackServer information({{"/update.ini", Information("http://127.0.0.1:9/none.run", 0)}});
        installation.General(information.Url("/update.ini"), publisher.PublicBase64());

        CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(installation.marker); }, 15000)) << c.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == c.status; }, 5000)) << c.what;
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.exe")) << c.what;
        // After a success the private copy stays, after a failure it is removed. The downloaded
        // file is gone in either case.
        EXPECT_EQ(installation.Copies().size(), c.kept ? 1u : 0u) << c.what;
    }
}

// Checks that the downloaded installer is used up by its run: a second window must not find and
// start it again, whether the first one closed by itself or stayed open.
TEST(Renovo, AnInstallerRunsOnceAndTheNextCheckOffersTheDownload) {
    const KeyPair publisher;
    for (int close : {1, 0}) {
        Installation installation("once" + std::to_string(close));
        const std::string installer = installation.Installer();
        installation.Downloaded(installer, publisher.Sign(installer));
        LoopbackServer information({{"/update.ini", Information("http://127.0.0.1:9/none.run", close)}});
        installation.General(information.Url("/update.ini"), publisher.PublicBase64());
        {
            // The inner block destroys the first window before the second is built, as two starts
            // of the program one after the other would.
            CRenovoDlg first(renovo::ParseArguments("2.105:1"), installation.Setup());
            first.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(installation.marker); }, 15000)) << close;
            ASSERT_TRUE(QTest::qWaitFor([&] { return close ? !first.isVisible() : first.Text(CRenovoDlg::IDC_STATUS) == "执行更新成功"; },
                                        5000)) << close;
        }
        CRenovoDlg next(renovo::ParseArguments("2.105:1"), installation.Setup());
        next.show();
        // Download becomes available only because no leftover installer was found and the
        // information has been read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return next.Control(CRenovoDlg::IDOK_)->isEnabled(); }, 15000)) << close;
        // Three timer periods, in which a wrong second start would have had time to happen.
        QTest::qWait(1500);
        std::ifstream marker(installation.marker);
        // The script appends, so a second run would show here as a second line.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(marker), {}), "done\n") << close;
        EXPECT_EQ(next.Text(CRenovoDlg::IDC_STATUS), "To update to the next version 2.106,click Download button") << close;
    }
}

// A signed installer already downloaded, and information that offers it again.
struct PendingInstall {
    // The members are built in this order, and the information server has to exist before
    // general.ini can name its port. That is why the file is written in the constructor's body.
    KeyPair publisher;
    Installation installation;
    LoopbackServer information;
    PendingInstall(const std::string& name, int close)
        : installation(name), information({{"/update.ini", Information("http://127.0.0.1:9/none.run", close)}}) {
        const std::string installer = installation.Installer();
        installation.Downloaded(installer, publisher.Sign(installer));
        installation.General(information.Url("/update.ini"), publisher.PublicBase64());
    }
};

// Two boxes are expected, one for the simulator and then one for the sign-in program, each gone
// once its program has ended. Only then does the installation go on.
TEST(Renovo, ASimulatorStillRunningIsAskedToCloseBeforeInstalling) {
    PendingInstall pending("busy", 0);
    Installation& installation = pending.installation;
    installation.Running("40", "/opt/kt/bin/KTMAC");
    installation.Running("41", "/opt/kt/bin/korcnc");
    // Another user's simulator on the same machine is not this user's to close.
    installation.Running("42", "/opt/kt/bin/KTMAC");
    // The folder belongs to this user, but "status" names another one and takes precedence. If the
    // process were counted, the first box would keep coming back.
    WriteFile(installation.proc / "42/status", "Uid:\t" + std::to_string(::getuid() + 1) + "\n");

    // Each box the user closes after closing the program it names; a box that keeps coming back
    // is cancelled.
    struct ClosingSink : kt::MessageBoxSink {
        fs::path proc;
        std::vector<std::string> shown;
        int Show(const kt::MessageBoxRequest& request) override {
            // The box receives its text in CP936, so it is converted for the comparison with the
            // UTF-8 literals.
            shown.push_back(kt::Cp936ToUtf8(request.text));
            EXPECT_EQ(request.type, kt::MB_OKCANCEL);
            // The first box ends process 40, every later one 41, as if the user had closed the
            // program before clicking OK.
            fs::remove_all(proc / (shown.size() == 1 ? "40" : "41"));
            return shown.size() > 4 ? kt::IDCANCEL : kt::IDOK;
        }
    } sink;
    sink.proc = installation.proc;
    // Puts the sink in place of the real box, which would wait for a click. The sink is declared
    // before this object and therefore outlives it.
    kt::ScopedMessageBoxSink scoped(&sink);
    CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == "执行更新成功"; }, 15000));
    // Exactly two: a third would mean that a program was asked for again after it had ended, or
    // that the other user's was noticed.
    ASSERT_EQ(sink.shown.size(), 2u);
    EXPECT_EQ(sink.shown[0], "在安装之前请关闭所有Korvel数控仿真程序!");
    EXPECT_EQ(sink.shown[1], "在安装之前请关闭Korvel数控仿真登录程序!");
    EXPECT_TRUE(fs::exists(installation.marker));
}

// Cancel has to end the attempt with the failure text after a single box, without running the
// installer and without closing the window, although the information asks for closing.
TEST(Renovo, CancelInTheCloseBoxEndsTheStepWithoutInstalling) {
    PendingInstall pending("cancelled", 1);
    Installation& installation = pending.installation;
    installation.Running("40", "/opt/kt/bin/KTMAC");

    // Cancel, and the simulator closes at the third box so that a box that ignores Cancel ends too.
    struct CancellingSink : kt::MessageBoxSink {
        fs::path proc;
        int shown = 0;
        int Show(const kt::MessageBoxRequest&) override {
            // Removing the process at the third box lets a window that went on asking come to an
            // end; the count below then fails instead of the test hanging.
            if (++shown == 3) fs::remove_all(proc / "40");
            return kt::IDCANCEL;
        }
    } sink;
    sink.proc = installation.proc;
    kt::ScopedMessageBoxSink scoped(&sink);
    CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == "执行更新失败"; }, 15000));
    EXPECT_EQ(sink.shown, 1);
    // More than two timer periods, so a renewed attempt by the timer would show as an installed
    // marker.
    QTest::qWait(1200);
    EXPECT_FALSE(fs::exists(installation.marker));
    EXPECT_TRUE(dialog.isVisible());
    // The download is kept for the next check.
    EXPECT_TRUE(fs::exists(installation.common / "tmp/update.exe"));
    dialog.OnExit();
    EXPECT_FALSE(dialog.isVisible());
}

// First Exit while the information is still on its way, then Exit after the check has failed in
// three different ways.
TEST(Renovo, ExitWaitsForTheInformationButNotForADownloaderThatFailed) {
    // Exit while the information is awaited leaves once it has been read.
    {
        Installation installation("exit_deferred");
        LoopbackServer information({{"/update.ini", Information("http://127.0.0.1:9/none.run", 1)}});
        installation.General(information.Url("/update.ini"), "");
        CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
        dialog.show();
        dialog.OnExit();
        // OnExit came right after show, so the answer cannot have been read. The window stays,
        // remembers the wish and closes by itself once the information is there.
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 15000));
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.ini"));
    }
    // No information: the downloader ended without it (nothing listens), or it took too long (the
    // server never answers). Either way the window says so and Exit leaves at once.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // This socket listens but accept is never called. The system still completes the connection,
    // so the downloader connects, sends its request and waits for an answer that does not come.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/update.ini";
    const struct {
        const char* what;
        std::string url;
        bool english;
        const char* text;
    } cases[] = {
        {"refused", "http://127.0.0.1:9/update.ini", true, "unable to start the updates......"},
        {"silent", silentUrl, false, "无法启动更新下载......"},
        {"not a web address", "file:///etc/hostname", true, "unable to start the updates......"},
    };
    for (const auto& c : cases) {
        Installation installation(std::string("exit_") + c.what);
        installation.General(c.url, "");
        // 1500 ms in place of the usual 30 s: the silent server is only given up when this time is
        // over. The other two cases end when the downloader does.
        CRenovoDlg dialog(renovo::ParseArguments(c.english ? "2.105:1" : "2.105:0"), installation.Setup(1500));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == c.text; }, 15000)) << c.what;
        EXPECT_FALSE(dialog.Control(CRenovoDlg::IDOK_)->isEnabled()) << c.what;
        // In contrast to the first part, Exit closes at once, because the window has stopped
        // waiting.
        dialog.OnExit();
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
    ::close(silent);
}

TEST(Renovo, ADownloadThatFailsSaysSoAndLeavesNoInstaller) {
    Installation installation("download_failed");
    // Without any files the server answers every path with 404, while its list still shows what
    // was asked for.
    LoopbackServer server({});
    LoopbackServer information({{"/update.ini", Information(server.Url("/missing.run"), 1)}});
    installation.General(information.Url("/update.ini"), "");
    CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Control(CRenovoDlg::IDOK_)->isEnabled(); }, 15000));
    // The second try is the teacher's own click, a fresh download forced.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 1) {
            dialog.OnDownload();
        } else {
            // Real mouse clicks, so the button's connection and the check box are covered as well
            // as the method called in the first round.
            QTest::mouseClick(static_cast<QCheckBox*>(dialog.Control(CRenovoDlg::IDC_FORCE)), Qt::LeftButton);
            QTest::mouseClick(static_cast<QPushButton*>(dialog.Control(CRenovoDlg::IDOK_)), Qt::LeftButton);
        }
        // One request more per try. A number above that would mean a repeated download or a
        // signature fetched for an installer that never came.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests().size() == size_t(attempt); }, 15000)) << attempt;
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == "download unsuccessfully"; }, 15000)) << attempt;
        EXPECT_FALSE(dialog.Control(CRenovoDlg::IDC_PROGRESS)->isVisible()) << attempt;
        // Figures come with the installer's bytes: a download refused before them shows none.
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDC_FIGURES).toStdString(), "") << attempt;
        // Not only the installer: no partial file, signature or update information may remain in
        // the folder either.
        EXPECT_TRUE(fs::is_empty(installation.common / "tmp")) << attempt;
        // After a failure the window has to be usable again, or the second round could not click.
        EXPECT_TRUE(dialog.Control(CRenovoDlg::IDOK_)->isEnabled()) << attempt;
        EXPECT_TRUE(dialog.Control(CRenovoDlg::IDC_FORCE)->isEnabled()) << attempt;
        EXPECT_TRUE(dialog.Control(CRenovoDlg::IDC_UPDATE)->isVisible()) << attempt;
    }
    // A failed download leaves the check box as it was set.
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog.Control(CRenovoDlg::IDC_FORCE))->isChecked());
}

// What the window shows once the information has come: never the downloading text, and Download
// only with an installer to fetch.
TEST(Renovo, TheInformationEndsTheCheckWithItsOutcome) {
    const struct {
        const char* what;
        std::string information;
        const char* status;
        bool download;
    } cases[] = {
        {"an error page", "<html><body>Not here</body></html>\n", "unable to start the updates......", false},
        {"an older version", "[GENERAL]\nVERSION=2.100\n", "The Current version is the latest version", false},
        {"no address", Information("", 1), "unable to start the updates......", false},
        {"a short address", Information("http://x", 1), "unable to start the updates......", false},
        {"an address", Information("http://127.0.0.1:9/none.run", 1), "To update to the next version 2.106,click Download button", true},
    };
    for (const auto& c : cases) {
        Installation installation(std::string("outcome_") + c.what);
        LoopbackServer information({{"/update.ini", c.information}});
        // The key stays empty: whether Download is offered depends on the information alone, since
        // the signature is only checked before installing.
        installation.General(information.Url("/update.ini"), "");
        CRenovoDlg dialog(renovo::ParseArguments("2.105:1"), installation.Setup());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Text(CRenovoDlg::IDC_STATUS) == c.status; }, 15000)) << c.what;
        EXPECT_FALSE(fs::exists(installation.common / "tmp/update.ini")) << c.what;
        EXPECT_EQ(dialog.Control(CRenovoDlg::IDOK_)->isEnabled(), c.download) << c.what;
    }
}

// The captions have to be complete after construction, so the window is never shown here.
TEST(Renovo, TheWindowCarriesItsCaptionsInBothLanguages) {
    Installation installation("captions");
    const struct {
        const char* argument;
        const char* title;
        const char* ok;
        const char* exit;
        const char* force;
    } cases[] = {
        {"2.105:1", "KorvelSoft CNC simulator update online", "Download", "Exit", "download again forcibly"},
        {"2.105:0", "Korvel数控仿真在线升级程序", "开始下载", "退出", "强制重新下载"},
    };
    for (const auto& c : cases) {
        CRenovoDlg dialog(renovo::ParseArguments(c.argument), installation.Setup());
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDOK_), c.ok);
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDCANCEL_), c.exit);
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDC_FORCE), c.force);
        // This label is Chinese in both languages, unlike the four captions above it.
        EXPECT_EQ(dialog.Text(CRenovoDlg::IDC_LEFTLABEL), "剩余时间:");
        EXPECT_EQ(dialog.size(), QSize(CRenovoDlg::kWidth, CRenovoDlg::kHeight));
        // No general.ini: the window stays with Download disabled.
        EXPECT_FALSE(dialog.Waiting());
        EXPECT_FALSE(dialog.Control(CRenovoDlg::IDOK_)->isEnabled());
    }
}

}  // namespace
