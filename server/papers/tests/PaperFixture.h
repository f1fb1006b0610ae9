/*
 * Gives paper tests a prepared environment and replaces the two outward channels, client messages
 * and message boxes, with recorders a test can read back. SetUp fills the language table and
 * installs the box recorder; TearDown undoes the global changes. A derived SetUp calls this one
 * first, then creates m_doc itself if it needs a document and passes it a RecordingConnections.
 */
#pragma once
// A server installation with the exam tree, the language texts the paper dialogs show (keys as
// texts, so a test sees which message came), a document whose sends are recorded, and questions
// and question files made to order.
#include "exam/paper/EkcncQElem.h"
#include "net/MessageForms.h"
#include "platform/MessageBox.h"
#include "server/core/ClientConnections.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerPaths.h"
#include "server/core/tests/ServerFixture.h"
#include "server/papers/QuestionFiles.h"

#include <cstring>
#include <memory>

class RecordingConnections : public IClientConnections {
public:
    void Send(int connection, std::string bytes) override {
        ktnet::ClassroomMessage message;
        // Splits the raw bytes into type and text, so tests compare these instead of the wire
        // form.
        ktnet::ReadMessage(bytes, message);
        sent.push_back({connection, message.type, message.text});
    }
    void Disconnect(int) override {}
    struct Sent {
        int connection, type;
        std::string text;
    };
    // Grows in sending order until a test clears it, so clear it before checking a later step
    // alone.
    std::vector<Sent> sent;
};

class PaperFixture : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        g_LangIni.Reset();
        g_LangIni.SetValue("QUESTIONTYPE", "TYPENUM", "6");
        for (int t = 1; t <= 6; ++t) g_LangIni.SetValue("QUESTIONTYPE", "TYPE" + std::to_string(t), "type" + std::to_string(t));
        for (const char* key : {"MSG_EXISTPP", "MSG_NOPP", "MSG_TPNOEXIST", "MSG_TPEXIST", "MSG_FAILRENAME", "total", "scale",
                                "title", "MSG_DELLIB1", "MSG_DELLIB2"})
            g_LangIni.SetValue("CPaperLibDlg", key, key);
        // The %s leaves a place for inserted text, which then shows after the key.
        g_LangIni.SetValue("CPaperLibDlg", "MSG_FAILSAVE", "MSG_FAILSAVE %s");
        g_LangIni.SetValue("CExamExeDlg", "MSG_TIMEOVER", "MSG_TIMEOVER");
        g_LangIni.SetValue("ExamLibMSG", "MSG_BADNAME", "MSG_BADNAME");
        m_exam = GetExamFolder();
        m_previousSink = kt::SetMessageBoxSink(&m_boxes);
    }
    void TearDown() override {
        // The sink is global while m_boxes dies with the fixture, so the earlier sink must be back
        // before then.
        kt::SetMessageBoxSink(m_previousSink);
        // A derived fixture's RecordingConnections is destroyed before this base's members, so the
        // document that points to it has to go here.
        m_doc.reset();
        g_SelectedUserNames.clear();
        g_SendToAllUsers = false;
        ServerFixture::TearDown();
    }

    static std::unique_ptr<CEkcncQElem> Question(const std::string& id, int type, const std::string& label,
                                                 double score = 1.0) {
        auto q = std::make_unique<CEkcncQElem>();
        // Copies at most 15 bytes and adds no terminator; a 14-character id such as 20250101000001
        // leaves the rest as constructed.
        std::memcpy(q->m_szId.data(), id.data(), std::min<size_t>(id.size(), 15));
        q->m_nType = type;
        q->m_pMark = label;
        q->m_pQuestion = "question " + label;
        q->m_pAnswer = "A";
        q->m_dScore = score;
        return q;
    }
    static void WriteQuestions(const std::string& path, const QuestionList& list) {
        std::vector<const CEkcncQElem*> order;
        for (const auto& q : list) order.push_back(q.get());
        // A failed ASSERT leaves only this helper, and the calling test runs on. The list keeps
        // ownership of the questions.
        ASSERT_TRUE(WriteQuestionFile(path, order));
    }
    static std::vector<std::string> Labels(const QuestionList& list) {
        std::vector<std::string> labels;
        for (const auto& q : list) labels.push_back(q->m_pMark.value_or(""));
        return labels;
    }
    static std::vector<std::string> LabelsOfFile(const std::string& path) {
        QuestionList list;
        // EXPECT is used because ASSERT cannot return from a function with a result; after a
        // failed read the labels of whatever was read come back.
        EXPECT_TRUE(ReadQuestionFile(path, list)) << path;
        return Labels(list);
    }
    // One library "lib1" in folder "L1" with the questions of type 1 (index 0) and type 4 (index 3).
    void WriteLibrary(const std::string& papers) {
        // Sections count types from 1 and questions from 0, so TYPE4 names the file holding type
        // 3. The library stands under both LIB and LIB_EN, with the same name and folder.
        Write(m_exam + "/Exam.ini",
              "[LIB]\nLIBNUM=1\nNAME1=lib1\nDIR1=L1\n[LIB_EN]\nLIBNUM=1\nNAME1=lib1\nDIR1=L1\n[TYPE1]\nNAME=single.qst\n"
              "[TYPE4]\nNAME=fill.qst\n[TYPE_EN4]\nCOMMENT=fill comment\n");
        std::filesystem::create_directories(m_exam + "/L1");
        QuestionList singles, fills;
        singles.push_back(Question("20250101000001", 0, "s1"));
        singles.push_back(Question("20250101000002", 0, "s2"));
        fills.push_back(Question("20250101000003", 3, "f1"));
        fills.push_back(Question("20250101000004", 3, "f2"));
        WriteQuestions(m_exam + "/L1/single.qst", singles);
        WriteQuestions(m_exam + "/L1/fill.qst", fills);
        Write(m_exam + "/Paper.ini", papers);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.Shown()) texts.push_back(box.text);
        return texts;
    }

    std::string m_exam;
    kt::RecordingMessageBoxSink m_boxes;
    kt::MessageBoxSink* m_previousSink = nullptr;
    // Null until a test creates it.
    std::unique_ptr<CServerDoc> m_doc;
};
