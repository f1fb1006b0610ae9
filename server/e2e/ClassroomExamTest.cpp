// A whole classroom exam with the real programs on 127.0.0.1: the teacher's KTCNCSrv and two
// students' KTMAC, each in an installation of its own, driven through their windows as the teacher
// and the students would (the test build's driver, platform/gui/TestDriver.h). From the paper sent
// to the export of the results: no paper is lost, also when both hand-ins are forced onto one name;
// the copy the students download holds no reference answer; a student who signs in after Exam
// start gets the paper started with the time left; a student killed and started again gets the
// paper back with his answers and sees the time left to the exam's end, and once his paper is
// handed in gets none again; the score after Auto mark is the score at the hand-in.
#include "exam/paper/EkcncPaper.h"
#include "server/workbook/Workbook.h"
#include "sharedlib/tests/PeerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

extern char** environ;

namespace {

// A reply of a program's driver; ok false for "ERR" or no answer.
struct Reply {
    bool ok = false;
    std::string text;
};

// One of the programs: its installation, its driver and its process.
class Program {
public:
    Program(std::string name, const fs::path& root) : m_name(std::move(name)), m_root(root / m_name) {}
    ~Program() { Kill(); }

    const fs::path& Root() const { return m_root; }
    fs::path Bin() const { return m_root / "dist" / "bin"; }

    void Start(const std::string& program) {
        for (const char* folder : {"config", "data", "run", "home"}) {
            fs::create_directories(m_root / folder);
            fs::permissions(m_root / folder, fs::perms::owner_all);
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            for (const char* own : {"XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=", "HOME=", "KT_TEST_DRIVER=",
                                    "ASAN_OPTIONS=", "PATH="})
                if (entry.rfind(own, 0) == 0) goto skip;
            env.push_back(entry);
        skip:;
        }
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        env.insert(env.end(), {"XDG_CONFIG_HOME=" + (m_root / "config").string(), "XDG_DATA_HOME=" + (m_root / "data").string(),
                               "XDG_RUNTIME_DIR=" + (m_root / "run").string(), "HOME=" + (m_root / "home").string(),
                               "KT_TEST_DRIVER=" + Socket(), "ASAN_OPTIONS=detect_leaks=0",
                               // An exported file is not opened by the desktop here.
                               "PATH=" + (m_root / "nobrowser").string() + ":" + path});
        fs::create_directories(m_root / "nobrowser");
        std::ofstream(m_root / "nobrowser" / "xdg-open") << "#!/bin/sh\nexit 0\n";
        fs::permissions(m_root / "nobrowser" / "xdg-open", fs::perms::owner_all);
        const std::string exe = (Bin() / program).string();
        const std::string log = (m_root / (m_name + ".log")).string();
        m_pid = ::fork();
        if (m_pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            std::vector<char*> envp;
            for (std::string& e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
            ::chdir(Bin().c_str());
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(127);
        }
    }
    // The process ends at once, as at a kill -9.
    void Kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    bool Running() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }
    // SIGSTOP holds the program (its child processes serve on), SIGCONT lets it go on.
    void Signal(int signal) const {
        if (m_pid > 0) ::kill(m_pid, signal);
    }

    Reply Send(const std::vector<std::string>& command) const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, Socket().c_str(), sizeof address.sun_path - 1);
        Reply reply;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            std::string line;
            for (const std::string& part : command) line += (line.empty() ? "" : "\t") + part;
            line += "\n";
            if (::write(fd, line.data(), line.size()) == ssize_t(line.size())) {
                std::string in;
                pollfd p{fd, POLLIN, 0};
                while (in.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
                    char buffer[4096];
                    const ssize_t n = ::read(fd, buffer, sizeof buffer);
                    if (n <= 0) break;
                    in.append(buffer, size_t(n));
                }
                const size_t tab = in.find('\t');
                reply.ok = in.rfind("OK\t", 0) == 0;
                reply.text = tab == std::string::npos ? in : in.substr(tab + 1, in.find('\n') - tab - 1);
                for (char& c : reply.text)
                    if (c == '\x1e') c = '\n';
            }
        }
        ::close(fd);
        return reply;
    }
    // The command until it is carried out (the window it needs may still be on its way).
    Reply Do(const std::vector<std::string>& command, std::chrono::seconds within = 60s) const {
        const auto end = std::chrono::steady_clock::now() + within;
        Reply reply;
        while (!(reply = Send(command)).ok && std::chrono::steady_clock::now() < end && Running())
            std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(reply.ok) << m_name << ": " << command[0] << " " << (command.size() > 1 ? command[1] : "") << ": "
                              << reply.text;
        return reply;
    }
    // Until the widget's text satisfies the test.
    std::string WaitFor(const std::string& widget, const std::function<bool(const std::string&)>& done,
                        std::chrono::seconds within = 60s) const {
        const auto end = std::chrono::steady_clock::now() + within;
        std::string text;
        do {
            const Reply reply = Send({"get", widget});
            if (reply.ok && done(text = reply.text)) return text;
            std::this_thread::sleep_for(200ms);
        } while (std::chrono::steady_clock::now() < end && Running());
        ADD_FAILURE() << m_name << ": " << widget << " still reads \"" << text << "\"; boxes: " << Boxes();
        return text;
    }
    std::string Boxes() const { return Send({"boxes"}).text; }

private:
    std::string Socket() const { return (m_root / "run" / "driver").string(); }

    std::string m_name;
    fs::path m_root;
    int m_pid = -1;
};

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The installation of dist/ for one program: small files copied (the program writes some of
// them), the large ones (programs, libraries, models) linked, as they are only read.
void LayOut(const fs::path& to) {
    const fs::path from = KT_DIST_DIR;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path target = to / "dist" / it->path().lexically_relative(from);
        if (it->is_directory()) {
            fs::create_directories(target);
        } else if (it->is_symlink()) {
            fs::copy_symlink(it->path(), target);
        } else {
            std::error_code linked;
            if (it->file_size() >= (1u << 20)) fs::create_hard_link(it->path(), target, linked);
            if (it->file_size() < (1u << 20) || linked) fs::copy_file(it->path(), target);
        }
    }
}

std::string Text(const std::string& bytes) {
    const uint32_t n = uint32_t(bytes.size());
    return std::string(reinterpret_cast<const char*>(&n), 4) + bytes;
}

std::string Question(const std::string& id, int32_t type, const std::string& mark, const std::string& text,
                     const std::string& answer, double score) {
    std::string q = id + std::string(16 - id.size(), '\0');
    q.append(reinterpret_cast<const char*>(&type), 4);
    q += Text(mark) + Text(text) + Text(answer);
    q.append(reinterpret_cast<const char*>(&score), 8);
    return q + std::string(4, '\0');
}

// "Time left: 9 min 57 s" in seconds; -1 for another text.
int SecondsShown(const std::string& label) {
    std::smatch m;
    if (!std::regex_search(label, m, std::regex("(\\d+) min (\\d+) s"))) return -1;
    return std::stoi(m[1]) * 60 + std::stoi(m[2]);
}

// "...: 14 of 20 points." as the score; NaN for another text.
double ScoreShown(const std::string& label) {
    std::smatch m;
    if (!std::regex_search(label, m, std::regex("handed in: ([0-9.]+) of ([0-9.]+) points"))) return std::nan("");
    return std::stod(m[1]);
}

class ClassroomExam : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-exam-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_teacher = std::make_unique<Program>("teacher", m_root);
        m_s1 = std::make_unique<Program>("s1", m_root);
        m_s2 = std::make_unique<Program>("s2", m_root);
        for (int& port : m_ports) ASSERT_GT(port = lumotest::ClaimTestPort(), 0);
        const std::string ports = "PORT=" + std::to_string(m_ports[0]) + "\nFTPPORT=" + std::to_string(m_ports[1]) +
                                  "\nHTTPPORT=" + std::to_string(m_ports[2]) + "\n";
        for (Program* p : {m_teacher.get(), m_s1.get(), m_s2.get()}) LayOut(p->Root());

        // The teacher's server: its settings, the three users, a paper of each kind of question.
        const fs::path server = m_teacher->Bin() / "server";
        Put(server / "config.ini", "[GENERAL]\nLANG=1\n" + ports);
        Put(server / "monitor.ini", "[GENERAL]\nTEACHER=teacher\n[EXAM]\nHANDINGRACE=120\n");
        std::string users = std::string("\x03\0\0\0", 4);
        for (const auto& [name, password] : {std::pair{"teacher", "tpw"}, {"s1", "pw1"}, {"s2", "pw2"}}) {
            users += Text(name) + Text(name) + Text(password);
            for (int i = 0; i < 4; ++i) users += Text("Yes");
            users += Text(" ");
        }
        Put(server / "UserLogIn" / "user.dat", users);
        const std::string paper[] = {
            Question("20260101000001", 0, "1", "G00 is? A rapid B feed C arc D dwell", "D", 2.5),
            Question("20260101000002", 1, "2", "Axes of a lathe?\nA. X\nB. Y\nC. Z", "AC", 3.0),
            Question("20260101000003", 2, "3", "G02 is a clockwise arc.", "T", 1.5),
            Question("20260101000004", 3, "4", "The metric thread of 8 mm, pitch 1.25?", "M8X1.25", 4.5),
            Question("20260101000005", 4, "5", "Explain the tool radius offset.", "G41 G42 offset", 6.0),
        };
        std::string list = std::string("\x01\0\0\0", 4) + std::string("\x05\0\0\0", 4);
        for (const std::string& q : paper) list += q;
        Put(Exam() / "Paper" / "final.pap", list);
        Put(Exam() / "Paper.ini", "[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=final\n");
        for (Program* student : {m_s1.get(), m_s2.get()})
            std::ofstream(student->Bin() / "fanuc0im" / "config.ini", std::ios::app) << "\n[CLASSROOM]\n" << ports;
    }
    void TearDown() override {
        for (Program* p : {m_s1.get(), m_s2.get(), m_teacher.get()})
            if (p) p->Kill();
        if (!HasFailure()) fs::remove_all(m_root);
        else std::fprintf(stderr, "the programs' installations and logs are kept in %s\n", m_root.c_str());
    }
    fs::path Exam() const { return m_teacher->Bin() / "server" / "files" / "Exam"; }

    // The sign-in as the student types it.
    static void SignIn(const Program& student, const std::string& user, const std::string& password) {
        student.Do({"click", "#3030"});
        student.Do({"set", "#3021", user});
        student.Do({"set", "#3022", password});
        student.Do({"set", "#3026", "127.0.0.1"});
        student.Do({"click", "#1"});
    }
    void WaitOnline(const std::string& users) const {
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (m_teacher->Send({"online"}).text != users && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(300ms);
        ASSERT_EQ(m_teacher->Send({"online"}).text, users);
    }
    static void Click(const Program& student, const std::string& id) { student.Do({"click", "examPaper/#" + id}); }
    // Fills the candidate panel and hands in (the two questions answered yes), under the name both
    // students' papers are forced onto.
    static void HandIn(const Program& student, const std::string& name) {
        student.Do({"click", "examPaper/#818"});
        for (int id = 419; id <= 422; ++id) student.Do({"set", "examCandidate/#" + std::to_string(id), name});
        student.Do({"papername", "same.ans"});
        Click(student, "813");
    }
    static double WaitForScore(const Program& student) {
        return ScoreShown(student.WaitFor("examPaper/#812", [](const std::string& t) { return !std::isnan(ScoreShown(t)); }));
    }

    fs::path m_root;
    int m_ports[3] = {};
    std::unique_ptr<Program> m_teacher, m_s1, m_s2;
};

TEST_F(ClassroomExam, FromThePaperSentToTheExportNoPaperIsLostAndEveryScoreIsTheServers) {
    const Program &teacher = *m_teacher, &s1 = *m_s1, &s2 = *m_s2;
    m_teacher->Start("server/KTCNCSrv");
    teacher.Do({"ping"});
    m_s1->Start("KTMAC");
    SignIn(s1, "s1", "pw1");
    ASSERT_NO_FATAL_FAILURE(WaitOnline("s1"));
    // The tip of the day that each program shows after its start.
    s1.Do({"accept"});

    // The teacher sends the paper to the class there is, ten minutes long, and starts the exam.
    teacher.Do({"command", "32789"});
    teacher.Do({"set", "paper", "final"});
    teacher.Do({"set", "minutes", "10"});
    teacher.Do({"click", "send"});
    teacher.Do({"click", "selectAll"});
    teacher.Do({"accept"});
    s1.WaitFor("examPaper/#812", [](const std::string& t) { return t.find("10 minutes") != std::string::npos; });
    // The copy the students downloaded holds no reference answer.
    const fs::path send = Exam() / "Send";
    ASSERT_TRUE(fs::exists(send));
    for (const auto& copy : fs::recursive_directory_iterator(send)) {
        if (!copy.is_regular_file()) continue;
        const std::string bytes = Slurp(copy.path());
        for (const char* reference : {"M8X1.25", "G41 G42"}) EXPECT_EQ(bytes.find(reference), std::string::npos) << reference;
        CEkcncPaper published;
        std::FILE* file = std::fopen(copy.path().c_str(), "rb");
        ASSERT_EQ(published.ReadQuestionList(file), 5);
        std::fclose(file);
        EXPECT_TRUE(published.m_bTeacherMarks);
    }
    teacher.Do({"click", "start"});
    s1.WaitFor("examPaper/#812", [](const std::string& t) { return SecondsShown(t) > 0; });
    Click(s1, "810");

    // s2 signs in late: the server sends him the paper, started, with the time that is left.
    std::this_thread::sleep_for(3s);
    m_s2->Start("KTMAC");
    SignIn(s2, "s2", "pw2");
    ASSERT_NO_FATAL_FAILURE(WaitOnline("s1 s2"));
    s2.Do({"accept"}, 120s);
    const int late = SecondsShown(s2.WaitFor("examPaper/#812", [](const std::string& t) { return SecondsShown(t) > 0; }));
    const int onTime = SecondsShown(s1.WaitFor("examPaper/#812", [](const std::string& t) { return SecondsShown(t) > 0; }));
    EXPECT_LT(late, 600 - 3) << "the time left, not the paper's length";
    EXPECT_LE(std::abs(late - onTime), 3) << "the end of everybody's exam";
    Click(s2, "810");

    // s1 answers all right; the option D of "A rapid B feed C arc D dwell" is offered.
    Click(s1, "224");
    Click(s1, "807");
    Click(s1, "11");
    Click(s1, "13");
    Click(s1, "807");
    Click(s1, "21");
    Click(s1, "807");
    s1.Do({"set", "examPaper/#803", "m8 x 1.25"});
    Click(s1, "807");
    s1.Do({"set", "examPaper/#803", "the offset"});

    // s2 answers the first question, goes on (the resume file keeps it), and the program is
    // killed; started again a while later, it shows what is left of the exam's end.
    Click(s2, "221");
    Click(s2, "807");
    s2.WaitFor("examPaper/#802", [](const std::string& t) { return t.rfind("Axes", 0) == 0; });
    const int before = SecondsShown(s2.WaitFor("examPaper/#812", [](const std::string& t) { return SecondsShown(t) > 0; }));
    const auto killed = std::chrono::steady_clock::now();
    m_s2->Kill();
    std::this_thread::sleep_for(5s);
    m_s2->Start("KTMAC");
    SignIn(s2, "s2", "pw2");
    s2.Do({"accept"}, 120s);
    // The server sends the paper again at the login, and the offer to continue the exam is
    // answered yes: whichever comes first, the paper comes back entered with its answers.
    s2.WaitFor("examPaper/#802", [](const std::string& t) { return t.rfind("G00", 0) == 0; }, 120s);
    std::this_thread::sleep_for(2s);  // the paper's second of waiting has passed
    const int after = SecondsShown(s2.WaitFor("examPaper/#812", [](const std::string& t) { return SecondsShown(t) > 0; }));
    const int down = int(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - killed).count());
    EXPECT_LE(after, before - down + 3) << "the minutes the program was down are counted";
    EXPECT_GE(after, before - down - 5);
    EXPECT_NE(s2.Boxes().find("Continue the last examination?"), std::string::npos);
    EXPECT_EQ(s2.Send({"state", "examPaper/#221"}).text, "1 1 1") << "the answer given before the kill";
    Click(s2, "807");
    Click(s2, "11");
    Click(s2, "807");
    Click(s2, "22");

    // Both hand in under one name while the classroom server is held, so that s1's upload is still
    // in the hand-in folder when s2's comes (ktFtp, a program of its own, serves on): the second
    // store is refused by ktFtp and made under the next name.
    teacher.Signal(SIGSTOP);
    HandIn(s1, "Li");
    s1.WaitFor("examPaper/#812", [](const std::string& t) { return t == "Your paper has been handed in."; });
    HandIn(s2, "Wu");
    s2.WaitFor("examPaper/#812", [](const std::string& t) { return t == "Your paper has been handed in."; });
    EXPECT_TRUE(fs::exists(Exam() / "HandIn" / "same.ans"));
    EXPECT_TRUE(fs::exists(Exam() / "HandIn" / "same-1.ans"));
    teacher.Signal(SIGCONT);
    const double s1Score = WaitForScore(s1);
    const double s2Score = WaitForScore(s2);
    EXPECT_DOUBLE_EQ(s1Score, 2.5 + 3 + 1.5 + 4.5);
    EXPECT_DOUBLE_EQ(s2Score, 0.0);
    std::map<std::string, std::string> owners;
    for (const char* name : {"same.ans", "same-1.ans"}) {
        CEkcncPaper stored;
        std::FILE* file = std::fopen((Exam() / "Answer" / name).c_str(), "rb");
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(stored.Read(file, true), 1) << name;
        std::fclose(file);
        owners[stored.m_userName] = name;
    }
    EXPECT_EQ(owners.size(), 2u) << "both papers, each its student's";

    // Handed in, s1 started again is sent no paper.
    m_s1->Kill();
    m_s1->Start("KTMAC");
    SignIn(s1, "s1", "pw1");
    s1.Do({"accept"}, 120s);
    std::this_thread::sleep_for(3s);
    const Reply paperWindow = s1.Send({"state", "examPaper/#812"});
    EXPECT_TRUE(!paperWindow.ok || paperWindow.text.rfind("0", 0) == 0) << "no paper shown: " << paperWindow.text;

    // The teacher marks all papers automatically and exports the result list.
    teacher.Do({"accept"});
    teacher.Do({"command", "32793"});
    teacher.Do({"click", "IDC_WPLIST_AUTOSCALE"});
    std::this_thread::sleep_for(1s);
    const fs::path exported = m_root / "results.xls";
    teacher.Do({"click", "IDC_ANSLIB_OUPUT"});
    teacher.Do({"filedialog", exported.string()});
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!fs::exists(exported) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(300ms);
    std::this_thread::sleep_for(1s);
    std::map<std::string, double> shown = {{"s1", s1Score}, {"s2", s2Score}};
    for (const auto& [login, name] : owners) {
        CEkcncPaper marked;
        std::FILE* file = std::fopen((Exam() / "Answer" / name).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(marked.Read(file, true), 1);
        std::fclose(file);
        EXPECT_DOUBLE_EQ(marked.m_dObtainedScore, shown[login]) << login << ": Auto mark changes no score";
    }
    CWorkbook book;
    ASSERT_TRUE(book.Load(exported.string()));
    ASSERT_EQ(book.GetTotalWorkSheets(), 1);
    const CWorksheet& sheet = *book.GetWorksheet(0);
    int rows = 0;
    for (int r = 1; r < sheet.GetTotalRows(); ++r) {
        const CWorkbookCell* user = sheet.Cell(r, 0);
        const CWorkbookCell* score = sheet.Cell(r, 7);
        if (!user || !score) continue;
        const std::u16string wide = user->GetWString();
        const std::string login = user->GetType() == CWorkbookCell::STRING ? user->GetString() : std::string(wide.begin(), wide.end());
        ASSERT_EQ(score->GetType(), CWorkbookCell::DOUBLE) << login;
        EXPECT_DOUBLE_EQ(score->GetDouble(), shown[login]) << login;
        EXPECT_DOUBLE_EQ(sheet.Cell(r, 8)->GetDouble(), 17.5) << login;
        ++rows;
    }
    EXPECT_EQ(rows, 2);
}

}  // namespace
