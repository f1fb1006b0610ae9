#include "server/papers/AnsweredPaperFile.h"

#include "common/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Little-endian bytes made by hand, as the student program lays them out.
struct Bytes {
    std::string data;
    std::vector<size_t> fields;  // where each field ends
    Bytes& Int(int32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(char(uint8_t(uint32_t(v) >> (8 * i))));
        return End();
    }
    Bytes& Double(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) data.push_back(char(uint8_t(bits >> (8 * i))));
        return End();
    }
    Bytes& Text(const std::string& t) {
        Int(int32_t(t.size()));
        data += t;
        return End();
    }
    Bytes& Raw(const std::string& t) {
        data += t;
        return End();
    }
    Bytes& End() {
        fields.push_back(data.size());
        return *this;
    }
};

const std::string kTime("\xEA\x07\x0C\x00\x01\x00\x1C\x00\x09\x00\x1E\x00\x0F\x00\x7B\x00", 16);  // 2026-12-28 (Mon) 09:30:15.123

// A version-3 paper with one answered question; extra is put before "ENDINFOR".
Bytes PaperBytes(int32_t version, const std::string& extra = {}) {
    Bytes b;
    b.Int(version);
    if (version > 1) b.Text("A12");
    if (version > 2) {
        b.Text("USERNAME").Text("stu1");
        if (!extra.empty()) b.Raw(extra);
        b.Text("ENDINFOR");
    }
    b.Text("Li Lei").Text("Class 3").Text("2026-017").Raw(kTime).Int(90).Int(194).Double(20).Double(7.5).Int(1).Int(2);
    for (int i = 0; i < 2; ++i) {
        b.Raw(std::string(i == 0 ? "20261228093015" : "20261228093016") + std::string(2, '\0'))
            .Int(i)
            .Text("Q" + std::to_string(i + 1))
            .Text("Which?")
            .Text(i == 0 ? "A" : "")
            .Text(i == 0 ? "a" : "")
            .Double(10)
            .Double(i == 0 ? 7.5 : 0)
            .Int(i == 0 ? 3 : 0);
        if (i == 0) b.Raw("GIF");
    }
    return b;
}

TEST(AnsweredPaperFile, AVersionThreePaperReadsAndWritesBackByteForByte) {
    TestFolder folder;
    const Bytes golden = PaperBytes(3);
    folder.Write("p.ans", golden.data);
    CEkcncPaper paper;
    ASSERT_EQ(LoadPaperFile(paper, folder.File("p.ans")), 1);
    EXPECT_EQ(paper.m_version, 3);
    EXPECT_EQ(paper.m_cpName, "A12");
    EXPECT_EQ(paper.m_userName, "stu1");
    EXPECT_EQ(paper.m_examineeName, "Li Lei");
    EXPECT_EQ(paper.m_examineeNo, "2026-017");
    EXPECT_EQ(paper.m_startTime.minute, 30);
    EXPECT_EQ(paper.m_startTime.milliseconds, 123);
    EXPECT_EQ(paper.m_nDuration, 90);
    EXPECT_EQ(paper.m_nUsedSeconds, 194);
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, 7.5);
    EXPECT_EQ(paper.m_nReserved, 1);
    ASSERT_EQ(paper.ElementCount(), 2);
    EXPECT_EQ(paper.m_elements[0]->Id(), "20261228093015");
    EXPECT_EQ(paper.m_elements[0]->m_pGivenAnswer, "a");
    EXPECT_DOUBLE_EQ(paper.m_elements[0]->m_dObtained, 7.5);
    EXPECT_EQ(paper.m_elements[0]->m_pPicture.size(), 3u);
    // Empty texts and a picture of 0 bytes.
    EXPECT_FALSE(paper.m_elements[1]->m_pAnswer.has_value());
    EXPECT_TRUE(paper.m_elements[1]->m_pPicture.empty());

    // Written back as it stands: the teacher's 7.5 for "a" is not marked again.
    ASSERT_TRUE(WritePaperFile(paper, folder.File("back.ans")));
    EXPECT_EQ(folder.Read("back.ans"), golden.data);
}

TEST(AnsweredPaperFile, EachVersionHoldsItsOwnFields) {
    TestFolder folder;
    for (int32_t version : {0, 1, 2, 3, 100}) {
        SCOPED_TRACE(version);
        const Bytes bytes = PaperBytes(version);
        folder.Write("v.ans", bytes.data);
        CEkcncPaper paper;
        paper.m_cpName = "old seat";
        paper.m_userName = "old user";
        ASSERT_EQ(ReadPaperFile(paper, folder.File("v.ans")), 1);
        EXPECT_EQ(paper.m_version, version);
        // A field the version does not hold keeps what the paper held.
        EXPECT_EQ(paper.m_cpName, version > 1 ? "A12" : "old seat");
        EXPECT_EQ(paper.m_userName, version > 2 ? "stu1" : "old user");
        EXPECT_EQ(paper.m_examineeComp, "Class 3");
        ASSERT_TRUE(WritePaperFile(paper, folder.File("w.ans")));
        EXPECT_EQ(folder.Read("w.ans"), bytes.data);
    }
}

TEST(AnsweredPaperFile, RefusedFilesLeaveThePaperAndTheFileAsTheyWere) {
    TestFolder folder;
    Bytes key;
    key.Text(std::string(1025, 'k'));
    Bytes extra;
    extra.Text("CLASS").Text("3B");
    struct Case {
        const char* what;
        std::string bytes;
        int read;
    };
    const Case cases[] = {
        {"version 101", PaperBytes(101).data, 0},
        {"version -1", PaperBytes(-1).data, 0},
        {"a key of 1025 bytes", PaperBytes(3, key.data).data, 0},
        {"an extra key before ENDINFOR", PaperBytes(3, extra.data).data, 1},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        folder.Write("r.ans", c.bytes);
        CEkcncPaper paper;
        paper.m_examineeName = "kept";
        EXPECT_EQ(ReadPaperFile(paper, folder.File("r.ans")), c.read) << c.what;
        EXPECT_EQ(paper.m_examineeName, c.read ? "Li Lei" : "kept") << c.what;
    }

    // Cut at every field boundary, and inside the picture: nothing read, marking writes nothing back.
    const Bytes whole = PaperBytes(3);
    std::vector<size_t> cuts = whole.fields;
    cuts.pop_back();
    cuts.push_back(whole.data.size() - 2);
    for (size_t cut : cuts) {
        const std::string bytes = whole.data.substr(0, cut);
        folder.Write("cut.ans", bytes);
        CEkcncPaper paper;
        auto held = std::make_unique<CEkcncQElem>();
        paper.m_elements.push_back(std::move(held));
        EXPECT_EQ(ReadPaperFile(paper, folder.File("cut.ans")), 0) << cut;
        EXPECT_EQ(paper.ElementCount(), 1) << cut;
        EXPECT_FALSE(AutoMarkFile(folder.File("cut.ans"))) << cut;
        EXPECT_EQ(folder.Read("cut.ans"), bytes) << cut;
    }
    CEkcncPaper none;
    EXPECT_EQ(ReadPaperFile(none, folder.File("missing.ans")), 0);
}

TEST(AnsweredPaperFile, ReadingAppendsAndMarkingWritesTheMarksBack) {
    TestFolder folder;
    folder.Write("p.ans", PaperBytes(3).data);
    CEkcncPaper paper;
    paper.m_elements.push_back(std::make_unique<CEkcncQElem>());
    ASSERT_EQ(ReadPaperFile(paper, folder.File("p.ans")), 1);
    EXPECT_EQ(paper.ElementCount(), 3);
    ASSERT_EQ(LoadPaperFile(paper, folder.File("p.ans")), 1);
    EXPECT_EQ(paper.ElementCount(), 2);

    // "a" against "A": full marks; no reference keeps its 0; the total of marks above 0.
    ASSERT_TRUE(AutoMarkFile(folder.File("p.ans")));
    CEkcncPaper marked;
    ASSERT_EQ(LoadPaperFile(marked, folder.File("p.ans")), 1);
    EXPECT_DOUBLE_EQ(marked.m_elements[0]->m_dObtained, 10);
    EXPECT_DOUBLE_EQ(marked.m_dObtainedScore, 10);
    EXPECT_EQ(marked.m_userName, "stu1");

    ResetPaper(marked);
    EXPECT_EQ(marked.ElementCount(), 0);
    EXPECT_EQ(marked.m_version, 2);
    EXPECT_TRUE(marked.m_userName.empty() && marked.m_cpName.empty() && marked.m_examineeName.empty());
}

TEST(QuestionRecord, SetNeedsAFourteenCharacterIdAQuestionAndAnAnswer) {
    CEkcncQElem question;
    ASSERT_EQ(question.Set("20261228093015", 3, "Label", "Text?", "G20", 5), 1);
    EXPECT_EQ(question.Id(), "20261228093015");
    EXPECT_EQ(question.m_nType, 3);
    struct Case {
        const char* id;
        const char* question;
        const char* answer;
    };
    for (const Case& c : {Case{"2026122809301", "Q", "A"}, Case{"202612280930150", "Q", "A"},
                          Case{"20261228093016", "", "A"}, Case{"20261228093016", "Q", ""}}) {
        EXPECT_EQ(question.Set(c.id, 1, "New", c.question, c.answer, 9), 0) << c.id;
        EXPECT_EQ(question.Id(), "20261228093015");
        EXPECT_EQ(*question.m_pMark, "Label");
        EXPECT_DOUBLE_EQ(question.m_dScore, 5);
    }
    // An empty label keeps the label there is.
    ASSERT_EQ(question.SetTexts("", "Other?", "G21", 2), 1);
    EXPECT_EQ(*question.m_pMark, "Label");
    EXPECT_EQ(*question.m_pQuestion, "Other?");
    EXPECT_DOUBLE_EQ(question.m_dScore, 2);
    EXPECT_EQ(question.SetTexts("X", "Q", "", 1), 0);
    EXPECT_EQ(*question.m_pAnswer, "G21");
}

}  // namespace
