/*
 * Feeds byte images built in memory to the readers of answered-paper headers and
 * uploaded-workpiece records. Two helpers put an image into a file in a temporary folder and hand
 * it to the reader, which returns 1 for an accepted record and 0 for a refused one. The tests then
 * compare the filled fields with the values put into the image, so the expected numbers follow the
 * order in which the builder appends them. The last test also writes records out and reads them
 * back.
 */
#include "ExamRecordBuilder.h"
#include "TestSupport.h"

#include "sharedlib/readers/EkcncPaper.h"
#include "sharedlib/readers/UploadWPBaseInfor.h"

#include <gtest/gtest.h>

#include <cstdio>

using lumotest::RecordBytes;

namespace {

// The paper belongs to the caller, so a test can read into one object twice and see what an
// earlier read left behind.
int ReadPaper(const std::string& bytes, lumo::CEkcncPaper& paper) {
    lumotest::TempDir dir;
    lumotest::WriteFile(dir / "p.ans", bytes);
    return paper.ReadHeaderFromFile(dir / "p.ans");
}

// Read works on a stream that its caller opens and closes, so the result is kept until the stream
// is closed here.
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
    // Joined with bars so that one comparison also catches a text that landed in its neighbour's
    // field.
    EXPECT_EQ(paper.m_strName + "|" + paper.m_strUnit + "|" + paper.m_strExamNo, "Li|Class 3|0042");
    EXPECT_EQ(paper.m_tmExam.year, 2024);
    EXPECT_EQ(paper.m_tmExam.minute, 30);
    EXPECT_EQ(paper.m_nTimeLimit, 90);
    EXPECT_EQ(paper.m_nTimeUsed, 61);
    // The builder appends 100 and then 80, so a reader that swapped the two doubles would give 80.
    EXPECT_EQ(paper.m_dFullScore, 100);
    EXPECT_EQ(paper.m_nCount, 12);

    // Version 1: no seat number and no tagged pairs; unknown keys are skipped.
    RecordBytes old;
    old.Int(1).Text("Wang").Text("U").Text("7").Time(2020, 1, 2, 3, 4).Int(60).Int(5).Double(0).Double(0).Int(0).Int(2);
    // The paper still holds seat A7 from the first read and a version-1 header brings no seat, so
    // it is reset before the empty seat is checked.
    paper.Reset();
    ASSERT_EQ(ReadPaper(old.bytes, paper), 1);
    EXPECT_EQ(paper.m_strName, "Wang");
    EXPECT_EQ(paper.m_strSeatNo, "");
    RecordBytes extra;
    // "OTHER" stands alone, with no value after it. Skipping an unknown key must consume that one
    // text only: if it took the next text along, "USERNAME" would be swallowed and "u" never
    // stored.
    extra.Int(3).Text("S").Text("OTHER").Text("USERNAME").Text("u").Text("ENDINFOR").Text("Zhao").Text("").Text("");
    extra.Time(2020, 1, 2, 3, 4).Int(1).Int(2).Double(0).Double(0).Int(0).Int(0);
    ASSERT_EQ(ReadPaper(extra.bytes, paper), 1);
    EXPECT_EQ(paper.m_strUserName, "u");
    EXPECT_EQ(paper.m_strName, "Zhao");
}

TEST(PaperHeader, DamagedHeadersAreRefusedWithoutHarm) {
    std::string good = lumotest::PaperHeader({"Li", "U", "1", "S"}, 0, 1, 2, 3);
    // Each image breaks at a different step of the read. The last one loses two bytes, which cuts
    // the closing four-byte question count in half, so a header complete up to its last field is
    // still refused.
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
    // A file that cannot be opened must leave the caller's paper as it was, so nothing may be
    // cleared before the open succeeds.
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
    // The builder writes the six doubles as 0 to 5, each equal to its position, so 5 shows that
    // the full score is the sixth.
    EXPECT_EQ(record.m_dFullScore, 5);
    EXPECT_EQ(record.m_nCount2, 3);
    EXPECT_EQ(record.TimeText(), "2024-05-17 10:05");
    EXPECT_EQ(record.IsTime("2024-05-17 10:05"), 1);
    EXPECT_EQ(record.IsTime("2024-05-17 10:06"), 0);

    // The two counts at the end are optional; a kind outside 0 to 2 stops the read.
    std::string full = lumotest::WorkpieceRecord({"A", "B", "C", "D"}, 0);
    // Dropping 8 bytes removes both four-byte counts. The record still holds 2 from the read
    // above, so the 0 expected next shows that a missing count is zeroed, not left over.
    ASSERT_EQ(ReadWorkpiece(full.substr(0, full.size() - 8), record), 1);
    EXPECT_EQ(record.m_nCount1, 0);
    RecordBytes badKind;
    badKind.Int(2).Int(3);
    EXPECT_EQ(ReadWorkpiece(badKind.bytes, record), 0);
    // Version (4 bytes) and header block (12 + 11 + 12) end at byte 39, so 40 bytes stop one byte
    // into the kind.
    EXPECT_EQ(ReadWorkpiece(full.substr(0, 40), record), 0);
    EXPECT_EQ(ReadWorkpiece(RecordBytes().Int(5).Text("USERNAME").Int(-3).bytes, record), 0);
}

TEST(WorkpieceRecord, VersionsHeaderBlockAndUploadTime) {
    // Versions up to 4 have no header block: the kind follows the version at once.
    auto body = [](RecordBytes r) {
        // The builder comes in by value, so each call extends its own copy of the version and
        // header.
        r.Int(0).Text("N").Text("U").Text("7").Text("S").Text("D").Time(2013, 5, 7, 8, 9);
        for (int i = 0; i < 6; ++i) r.Double(i);
        return r.Int(1).Text("R").Int(4).Int(2).bytes;
    };
    const struct {
        int version;
        std::string header;
        int result;
    } cases[] = {
        {1, "", 1}, {2, "", 1}, {4, "", 1}, {5, RecordBytes().UserName("").bytes, 1},
        {101, "", 0}, {-1, "", 0},
    };
    for (const auto& c : cases) {
        lumo::CUploadWPBaseInfor record;
        // A marker: a refusal that had already started to fill the record would overwrite it.
        record.m_sName = "old";
        EXPECT_EQ(ReadWorkpiece(body(RecordBytes().Int(c.version).Raw(c.header)), record), c.result) << c.version;
        if (c.result == 0) {
            if (c.version != 5) {
                EXPECT_EQ(record.m_sName, "old") << c.version << ": refused before anything else";
            }
            continue;
        }
        EXPECT_EQ(record.m_sName + record.m_sSeat + record.m_sRemark, "NSR") << c.version;
        // Version 1 ends with the remark: what follows is the body, not the counts.
        EXPECT_EQ(record.m_nCount1, c.version < 2 ? 0 : 4) << c.version;
        // The time is compared as zero-padded text, so the same day written as "2013-5-7" does not
        // match.
        EXPECT_TRUE(record.IsUploadTime("2013-05-07 08:09")) << c.version;
        EXPECT_FALSE(record.IsUploadTime("2013-5-7 08:09")) << c.version;
    }

    // Written: a version-5 record with an empty user name has the 28-byte header block; a
    // version-1 record is written as version 2 with its counts.
    lumotest::TempDir dir;
    // The file is closed before it is read back, because buffered bytes may reach the disk only
    // then.
    auto written = [&](const lumo::CUploadWPBaseInfor& record) {
        std::FILE* file = std::fopen((dir / "w.wpi").c_str(), "wb");
        EXPECT_EQ(record.Write(file), 1);
        std::fclose(file);
        return lumotest::ReadFile(dir / "w.wpi");
    };
    lumo::CUploadWPBaseInfor five;
    five.m_nVersion = 5;
    // Skipping the 4 version bytes leaves 12 for "USERNAME" with its length, 4 for the empty
    // name's length and 12 for "ENDINFOR": 28.
    EXPECT_EQ(written(five).substr(4, 28), RecordBytes().Text("USERNAME").Int(0).Text("ENDINFOR").bytes);
    lumo::CUploadWPBaseInfor one, back;
    ASSERT_EQ(ReadWorkpiece(body(RecordBytes().Int(1)), one), 1);
    // Reading version 1 left the counts at 0; setting them shows that they survive once the record
    // is written as version 2.
    one.m_nCount1 = 3;
    one.m_nCount2 = 9;
    ASSERT_EQ(ReadWorkpiece(written(one), back), 1);
    EXPECT_EQ(back.m_nVersion, 2);
    // Both counts in one number: 3 * 10 + 9 = 39, while swapped counts would give 93.
    EXPECT_EQ(back.m_nCount1 * 10 + back.m_nCount2, 39);

    // Reset keeps the kind, the upload time, the scores and the counts.
    back.m_nKind = 1;
    back.Reset();
    EXPECT_EQ(back.m_nKind, 1);
    // The fifth of the doubles 0 to 5 that were read.
    EXPECT_EQ(back.m_dScore, 4);
    EXPECT_EQ(back.m_nCount2, 9);
    EXPECT_TRUE(back.IsUploadTime("2013-05-07 08:09"));
    EXPECT_EQ(back.m_sName + back.m_sRemark, "");
    EXPECT_EQ(back.m_dOverCutArea, 0);
}

}  // namespace
