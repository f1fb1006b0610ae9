#include "ExamRecordBuilder.h"
#include "TestSupport.h"

#include "sharedlib/readers/EkcncPaper.h"
#include "sharedlib/readers/UploadWPBaseInfor.h"

#include <gtest/gtest.h>

#include <cstdio>

using lumotest::RecordBytes;

namespace {

int ReadPaper(const std::string& bytes, lumo::CEkcncPaper& paper) {
    lumotest::TempDir dir;
    lumotest::WriteFile(dir / "p.ans", bytes);
    return paper.ReadHeaderFromFile(dir / "p.ans");
}

int ReadWorkpiece(const std::string& bytes, lumo::CUploadWPBaseInfor& record) {
    lumotest::TempDir dir;
    lumotest::WriteFile(dir / "w.wpi", bytes);
    std::FILE* file = std::fopen((dir / "w.wpi").c_str(), "rb");
    int result = record.Read(file);
    std::fclose(file);
    return result;
}

TEST(PaperHeader, ReadsEveryVersionsFields) {
    lumo::CEkcncPaper paper;
    ASSERT_EQ(ReadPaper(lumotest::PaperHeader({"Li", "Class 3", "0042", "A7"}, 30, 90, 61, 12), paper), 1);
    EXPECT_EQ(paper.m_nVersion, 3);
    EXPECT_EQ(paper.m_strSeatNo, "A7");
    EXPECT_EQ(paper.m_strUserName, "student");
    EXPECT_EQ(paper.m_strName + "|" + paper.m_strUnit + "|" + paper.m_strExamNo, "Li|Class 3|0042");
    EXPECT_EQ(paper.m_tmExam.year, 2024);
    EXPECT_EQ(paper.m_tmExam.minute, 30);
    EXPECT_EQ(paper.m_nTimeLimit, 90);
    EXPECT_EQ(paper.m_nTimeUsed, 61);
    EXPECT_EQ(paper.m_dFullScore, 100);
    EXPECT_EQ(paper.m_nCount, 12);

    // Version 1: no seat number and no tagged pairs; unknown keys are skipped.
    RecordBytes old;
    old.Int(1).Text("Wang").Text("U").Text("7").Time(2020, 1, 2, 3, 4).Int(60).Int(5).Double(0).Double(0).Int(0).Int(2);
    paper.Reset();
    ASSERT_EQ(ReadPaper(old.bytes, paper), 1);
    EXPECT_EQ(paper.m_strName, "Wang");
    EXPECT_EQ(paper.m_strSeatNo, "");
    RecordBytes extra;
    extra.Int(3).Text("S").Text("OTHER").Text("USERNAME").Text("u").Text("ENDINFOR").Text("Zhao").Text("").Text("");
    extra.Time(2020, 1, 2, 3, 4).Int(1).Int(2).Double(0).Double(0).Int(0).Int(0);
    ASSERT_EQ(ReadPaper(extra.bytes, paper), 1);
    EXPECT_EQ(paper.m_strUserName, "u");
    EXPECT_EQ(paper.m_strName, "Zhao");
}

TEST(PaperHeader, DamagedHeadersAreRefusedWithoutHarm) {
    std::string good = lumotest::PaperHeader({"Li", "U", "1", "S"}, 0, 1, 2, 3);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"version 101", RecordBytes().Int(101).bytes},
        {"version -1", RecordBytes().Int(-1).bytes},
        {"negative text count", RecordBytes().Int(2).Int(-5).bytes},
        {"text longer than the file", RecordBytes().Int(2).Int(0x7fffffff).bytes},
        {"over-long key", RecordBytes().Int(3).Text("S").Text(std::string(1025, 'k')).bytes},
        {"no ENDINFOR", RecordBytes().Int(3).Text("S").Text("USERNAME").Text("x").bytes},
        {"truncated", good.substr(0, good.size() - 2)},
    };
    for (const auto& [name, bytes] : cases) {
        lumo::CEkcncPaper paper;
        EXPECT_EQ(ReadPaper(bytes, paper), 0) << name;
    }
    lumo::CEkcncPaper paper;
    paper.m_strName = "kept";
    EXPECT_EQ(paper.ReadHeaderFromFile("/nonexistent/x.ans"), 0);
    EXPECT_EQ(paper.m_strName, "kept");
}

TEST(WorkpieceRecord, ReadsTheRecordAndComparesItsTime) {
    lumo::CUploadWPBaseInfor record;
    ASSERT_EQ(ReadWorkpiece(lumotest::WorkpieceRecord({"Li", "U", "0042", "A7"}, 5), record), 1);
    EXPECT_EQ(record.m_sUserName, "student");
    EXPECT_EQ(record.m_nKind, 1);
    EXPECT_EQ(record.m_sName + "|" + record.m_sUnit + "|" + record.m_sNumber + "|" + record.m_sSeat, "Li|U|0042|A7");
    EXPECT_EQ(record.m_sRemark, "remark");
    EXPECT_EQ(record.m_dFullScore, 5);
    EXPECT_EQ(record.m_nCount2, 3);
    EXPECT_EQ(record.TimeText(), "2024-05-17 10:05");
    EXPECT_EQ(record.IsTime("2024-05-17 10:05"), 1);
    EXPECT_EQ(record.IsTime("2024-05-17 10:06"), 0);

    // The two counts at the end are optional; a kind outside 0 to 2 stops the read.
    std::string full = lumotest::WorkpieceRecord({"A", "B", "C", "D"}, 0);
    ASSERT_EQ(ReadWorkpiece(full.substr(0, full.size() - 8), record), 1);
    EXPECT_EQ(record.m_nCount1, 0);
    RecordBytes badKind;
    badKind.Int(2).Int(3);
    EXPECT_EQ(ReadWorkpiece(badKind.bytes, record), 0);
    EXPECT_EQ(ReadWorkpiece(full.substr(0, 40), record), 0);
    EXPECT_EQ(ReadWorkpiece(RecordBytes().Int(5).Text("USERNAME").Int(-3).bytes, record), 0);
}

}  // namespace
