#pragma once
// The teacher's side for the classroom tests: a real server end of net/ on 127.0.0.1 that plays
// the login and answers as told, and a shell that records what the client asks of the windows.
#include "app/classroom/KTDocument.h"
#include "app/tests/AppFixture.h"
#include "common/GlobalIni.h"
#include "net/ClassroomServer.h"
#include "net/MessageForms.h"
#include "platform/MessageBox.h"
#include "sharedlib/core/MessageCipher.h"
#include "state/StateParams.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <mutex>
#include <vector>

// Pumps the GUI thread's events until done() or the timeout.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline std::string Encipher(const std::string& text, const std::string& key) {
    std::vector<unsigned char> blob(text.size() + key.size() + 2);
    int n = 0;
    EncryptKTCNCStringWithKey(text, key, blob.data(), &n);
    return std::string(reinterpret_cast<const char*>(blob.data()), std::size_t(n));
}

class TeacherPeer : public ktnet::IServerEvents {
public:
    enum class Login { Normal, RefuseUser, RoleUnderOtherKey, ValidationUnderOtherKey, RoleGarbage, ValidationGarbage,
                       NotValidated, Silent };

    explicit TeacherPeer(Login login = Login::Normal) : login(login) {}

    void OnClientConnect(int client, const std::string&) override { last = client; }
    void OnClientDisconnect(int) override {}
    void OnClientMessage(int client, std::string_view bytes) override {
        ktnet::ClassroomMessage m;
        if (ktnet::ReadMessage(bytes, m) != ktnet::ReadResult::Ok) return;
        std::lock_guard lock(mutex);
        received.push_back(m);
        if (m.type == 30) {
            requestKey = Decipher(m.data, request);
        } else if (m.type == 0) {
            loginKey = Decipher(m.data, loginText);
            plainLogin = m.text;
            if (login != Login::Silent) Answer(client);
        } else if (onMessage) {
            onMessage(client, m);
        }
    }

    void Send(int type, const std::string& text) { server->SendToClient(last, ktnet::BuildTextForm(type, text)); }
    void SendData(int type, const std::string& data, const std::string& text) {
        server->SendToClient(last, ktnet::BuildDataForm(type, data.data(), int(data.size()), text));
    }
    std::vector<ktnet::ClassroomMessage> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    bool HasReceived(int type) {
        for (const auto& m : Received())
            if (m.type == type) return true;
        return false;
    }

    Login login;
    std::string role = "KorvelSoft Student";
    ktnet::CClassroomServer* server = nullptr;
    std::atomic<int> last{0};
    std::mutex mutex;
    std::vector<ktnet::ClassroomMessage> received;
    std::string requestKey, request, loginKey, loginText, plainLogin;
    std::function<void(int, const ktnet::ClassroomMessage&)> onMessage;

private:
    static std::string Decipher(const std::string& blob, std::string& text) {
        std::vector<char> key(blob.size() + 1), out(blob.size() + 1);
        if (!DecryptKTCNCStringReturnKey(reinterpret_cast<const unsigned char*>(blob.data()), int(blob.size()),
                                         key.data(), out.data()))
            return {};
        text = out.data();
        return key.data();
    }
    void Answer(int client) {
        auto data = [&](int type, const std::string& blob, const std::string& text) {
            server->SendToClient(client, ktnet::BuildDataForm(type, blob.data(), int(blob.size()), text));
        };
        // Settings first: the client holds them until the login is confirmed.
        server->SendToClient(client, ktnet::BuildTextForm(21, "TRUE"));
        server->SendToClient(client, ktnet::BuildTextForm(22, "del-pw"));
        switch (login) {
        case Login::RefuseUser:
            data(4, Encipher("no such user", requestKey), "The user name is not registered");
            data(1, Encipher("refused", loginKey), "Wrong password");
            break;
        case Login::RoleUnderOtherKey:
            data(4, Encipher(role, "otherkey"), "");
            data(1, Encipher("USER VALIDATED", loginKey), "");
            break;
        case Login::ValidationUnderOtherKey:
            data(4, Encipher(role, requestKey), "");
            data(1, Encipher("USER VALIDATED", "otherkey"), "");
            break;
        case Login::RoleGarbage:
            data(4, "\x01", "");
            data(1, Encipher("USER VALIDATED", loginKey), "");
            break;
        case Login::ValidationGarbage:
            data(4, Encipher(role, requestKey), "");
            data(1, "xx", "");
            break;
        case Login::NotValidated:
            data(4, Encipher(role, requestKey), "");
            data(1, Encipher("PASSWORD WRONG", loginKey), "Wrong password");
            break;
        default:
            data(4, Encipher(role, requestKey), "Welcome");
            data(1, Encipher("USER VALIDATED", loginKey), "Welcome");
            break;
        }
    }
};

// Records the client's calls on the windows (always on the GUI thread).
class RecordingShell : public IClassroomShell {
public:
    void PostCloseRequest() override { calls.push_back("close"); }
    void SetStatusText(const std::string& text, int mode) override { calls.push_back("status:" + text); }
    bool HasUnsavedWork() override { return unsaved; }
    bool SaveWork(std::string& where) override {
        calls.push_back("save");
        where = "/tmp/work.tmp";
        return saves;
    }
    bool IsExamRunning() override { return exam; }
    bool LoadPaperQuestionList(const std::string& path) override {
        calls.push_back("paper");
        lastPath = path;
        return true;
    }
    void SetPaperDuration(const std::string& m) override { calls.push_back("duration:" + m); }
    void SetPaperExamTime(const std::string& t) override { calls.push_back("time:" + t); }
    void SetPaperWaitingTexts(const std::string& a, const std::string& b) override { calls.push_back("wait:" + a + "|" + b); }
    void StartExam() override { calls.push_back("start"); }
    void StopExam() override { calls.push_back("stop"); }
    void SetExamTimeLeft(const std::string& seconds) override { calls.push_back("left:" + seconds); }
    void HandInAnswered(const std::string& reply) override { calls.push_back("handin:" + reply); }
    void LoadExercise(const std::string& path, int flag) override {
        calls.push_back("exercise:" + std::to_string(flag));
        lastPath = path;
    }
    void ShowExerciseText(const std::string& text) override { calls.push_back("exercisetext:" + text); }
    void StartPaperViewer(const std::string& path) override {
        calls.push_back("viewer");
        lastPath = path;
    }
    bool HasLabView() override { return true; }
    void SetLabExerciseName(const std::string& name) override { header.exerciseName = name; }
    void SetLabTemplateTitle(const std::string& title) override { templateTitle = title; }
    void SetLabFaultFileHeader(const FaultFileHeader& h) override { header = h; }
    FaultFileHeader GetLabFaultFileHeader() override { return header; }
    std::string GetLabTemplateTitle() override { return templateTitle; }
    std::string GetLabFileDescription() override { return fileDescription; }
    void LoadLabModelFile(const std::string& path) override { calls.push_back("labmodel"); lastPath = path; }
    void OpenLabFile(const std::string& path) override {
        calls.push_back("labopen");
        lastPath = path;
    }
    bool HasOutputWindow() override { return true; }
    std::string OutputDateText() override { return "2026-12-26"; }
    void AdvanceOutputTestRun(bool shownToo) override { calls.push_back(shownToo ? "run+shown" : "run"); }
    void RedrawOutput() override {}
    bool StopMacroActivity() override {
        calls.push_back("macrostop");
        return hooksOn;
    }
    void StopRecorderChildren() override { calls.push_back("children"); }
    void StopRecorder() override { calls.push_back("recorder"); }
    void SetMacroMode(int mode) override { calls.push_back("macro:" + std::to_string(mode)); }
    void StartRemotePlayback(const std::string& address) override { calls.push_back("play:" + address); }

    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

    std::vector<std::string> calls;
    std::string lastPath, templateTitle, fileDescription;
    FaultFileHeader header;
    bool unsaved = false, saves = true, exam = false, hooksOn = false;
};

// An installation, a signed-in classroom student, language texts and a box sink.
class ClassroomFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        UsePrivateXdg();
        std::filesystem::create_directories(Common() + "/tmp");
        state = std::make_unique<CStateParams>();
        state->m_runMode = 1;
        state->m_userName = "alice";
        state->m_password = "pw-123456789";
        for (auto [section, key, text] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"APPMSG", "LOGIN", "LOGIN"},
                 {"APPMSG", "TRYCONSERVER", "Try again?"},
                 {"APPMSG", "NETWORKVERSION", "network only"},
                 {"APPMSG", "MONITORMSG", "%s teacher: %s"},
                 {"CLASSROOM", "CERTCHANGED", "certificate of %s changed"},
                 {"CLASSROOM", "FIRSTSERVER", "first time %s: %s?"},
                 {"CLASSROOM", "PINNOTSAVED", "pin of %s not stored in %s"},
                 {"CLASSROOM", "LOGINTOOLONG", "too long"},
                 {"CLASSROOM", "LOST", "lost"},
                 {"CLASSROOM", "LOSTSAVED", "lost, saved to %s"},
                 {"CLASSROOM", "LOSTSAVEDEXAM", "lost, answers saved to %s, stay"},
                 {"CLASSROOM", "LOSTNOTSAVED", "lost, not saved"},
                 {"CLASSROOM", "UPLOADFAILED", "upload failed, kept %s"},
                 {"CLASSROOM", "BADNAME", "bad name"}})
            g_LangMain.SetValue(section, key, text, true);
        SetServerName("127.0.0.1");
    }
    void TearDown() override {
        SetClientDocument(nullptr);
        state.reset();
        AppFixture::TearDown();
    }
    // A server end playing the teacher, and a client document of the shell pointed at it.
    void Serve(TeacherPeer& teacher, IClassroomShell& shell, std::unique_ptr<ktnet::CClassroomServer>& server,
               std::unique_ptr<KTDocument>& doc, ClassroomPorts ports = {}) {
        server = std::make_unique<ktnet::CClassroomServer>(&teacher);
        teacher.server = server.get();
        ASSERT_TRUE(server->Listen(m_root + "/server", 0, "127.0.0.1")) << server->Error();
        doc = std::make_unique<KTDocument>(&shell, trustPath.empty() ? m_root + "/config/trusted-servers" : trustPath);
        // As a teacher would set it beforehand; the first meeting has tests of its own.
        if (prePin) {
            ASSERT_TRUE(doc->Trust().SetFingerprint("127.0.0.1", server->Fingerprint()));
        }
        SetClientDocument(doc.get());
        ports.connection = server->Port();
        doc->SetPorts(ports);
    }
    static void LogIn(KTDocument& doc) {
        ASSERT_EQ(doc.ConnectToServer("127.0.0.1"), 1);
        ASSERT_TRUE(WaitUntil([&] { return doc.IsTrustedSession(); }));
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : sink.Shown()) texts.push_back(b.text);
        return texts;
    }
    bool BoxShown(const std::string& text) const {
        const auto texts = Boxes();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::unique_ptr<CStateParams> state;
    bool prePin = true;
    std::string trustPath;
    kt::RecordingMessageBoxSink sink;
    kt::ScopedMessageBoxSink scoped{&sink};
};
