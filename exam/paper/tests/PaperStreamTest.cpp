// The paper stream: the answered paper written byte for byte, every version read, and damaged or
// short streams refused with the paper left as it was.
#include "PaperFixture.h"

#include "common/GlobalIni.h"
#include "platform/MessageBox.h"

namespace {

using namespace paper_test;

// The fixture question list answered and filled in as the golden answered paper says.
void AnswerAsGolden(CEkcncPaper& paper) {
    // A failed ASSERT_EQ returns from this helper only; the calling test goes on.
    ASSERT_EQ(ReadList(paper, Fixture("question_list.lst")), 2);
    // The stray blanks and the tab in these fields are deliberate: writing has to trim them, and
    // the seat reads back as "12".
    paper.m_cpName = " 12 ";
    paper.m_examineeName = "Li Ming\t";
    paper.m_examineeComp = "KT School";
    paper.m_examineeNo = " A001";
    // The third value is the day of the week and the fourth the day of the month.
    paper.m_startTime = {2024, 3, 4, 7, 8, 5, 0, 0};
    paper.m_nDuration = 90;
    paper.m_nUsedSeconds = 600;
    // Both answers differ from the reference in case or blanks and still earn full marks, 2.5 and
    // 4, which makes the 6.5 checked later.
    paper.ElementAt(0)->SetGivenAnswer(" a ");
    paper.ElementAt(1)->SetGivenAnswer("m 8 x 1.25");
}

// Writing trims and grades the paper in place, so the second write starts from changed fields and
// must still give the same bytes.
TEST(PaperStream, WritesTheGoldenAnsweredPaperAndTheSameBytesTwice) {
    CEkcncPaper paper;
    AnswerAsGolden(paper);
    const std::string golden = Fixture("answered_v3.ans");
    // Fixture returns an empty string for a file it cannot open; the test stops here in that case.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Written(paper, "alice"), golden);
    EXPECT_EQ(paper.m_examineeName, "Li Ming") << "trimmed in place";
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, 6.5);
    EXPECT_DOUBLE_EQ(paper.ElementAt(0)->m_dObtained, 2.5) << "decimals kept";
    EXPECT_EQ(Written(paper, "alice"), golden);

    CEkcncPaper back;
    ASSERT_EQ(ReadPaper(back, golden), 1);
    EXPECT_EQ(back.m_userName, "alice");
    EXPECT_EQ(back.m_cpName, "12");
    EXPECT_EQ(back.ElementCount(), 2);
    // The answer keeps its blanks and case in the file; they are dropped only for the comparison
    // when grading.
    EXPECT_EQ(back.m_elements[1]->m_pGivenAnswer, "m 8 x 1.25");
    EXPECT_EQ(back.m_elements[1]->m_pPicture.size(), 3u);
    EXPECT_FALSE(back.m_elements[1]->m_pMark.has_value());
    // Reading and writing again with the same login must lose nothing, including the absent mark
    // and the picture bytes.
    EXPECT_EQ(Written(back, "alice"), golden);
}

TEST(PaperStream, AnUnansweredListWritesEmptyAnswersAndNoMarks) {
    CEkcncPaper paper;
    ASSERT_EQ(ReadList(paper, Fixture("question_list.lst")), 2);
    EXPECT_EQ(paper.m_version, 1);
    // Reading the list already sums the questions' scores, 2.5 + 4, before anything is answered.
    EXPECT_DOUBLE_EQ(paper.m_dFullScore, 6.5);
    EXPECT_EQ(paper.ElementAt(1)->Id(), "20240307080513");
    const std::string bytes = Written(paper, "");
    CEkcncPaper back;
    ASSERT_EQ(ReadPaper(back, bytes), 1);
    // The list came in as version 1, but the answered paper is written as version 3.
    EXPECT_EQ(back.m_version, 3);
    EXPECT_EQ(back.m_userName, "");
    EXPECT_DOUBLE_EQ(back.m_dObtainedScore, 0.0);
    for (const auto& e : back.m_elements) {
        EXPECT_EQ(e->m_pGivenAnswer, "");
        EXPECT_DOUBLE_EQ(e->m_dObtained, 0.0);
    }
}

// The paper every refused read must leave alone.
void ExpectUntouched(const CEkcncPaper& paper, const std::string& what) {
    // These are the values the cut test sets up. The order is checked too, since a refused read
    // could otherwise empty it while the questions stay.
    EXPECT_EQ(paper.m_examineeName, "Li Ming") << what;
    EXPECT_EQ(paper.m_userName, "alice") << what;
    EXPECT_EQ(paper.ElementCount(), 2) << what;
    EXPECT_EQ(paper.m_order.size(), 2u) << what;
    EXPECT_DOUBLE_EQ(paper.m_dFullScore, 6.5) << what;
}

// One paper object goes through all the cuts, so harm done by any refused read stays visible in
// the checks that follow.
TEST(PaperStream, EveryCutOfAListOrAPaperIsRefusedAndLeavesThePaper) {
    CEkcncPaper paper;
    AnswerAsGolden(paper);
    // Called for its side effect: it trims "Li Ming\t" to the "Li Ming" that ExpectUntouched looks
    // for.
    Written(paper, "alice");
    paper.m_userName = "alice";
    for (const char* name : {"answered_v3.ans", "paper_v1.ans", "paper_v2.ans", "question_list.lst"}) {
        const std::string whole = Fixture(name);
        const bool list = std::string(name) == "question_list.lst";
        // The cuts run from the empty file to one byte short of the whole, so the complete stream,
        // which would be accepted, is not read here.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            const std::string part = whole.substr(0, cut);
            if (list)
                EXPECT_EQ(ReadList(paper, part), -1) << name << " cut at " << cut;
            else
                EXPECT_EQ(ReadPaper(paper, part), 0) << name << " cut at " << cut;
            ExpectUntouched(paper, std::string(name) + " cut at " + std::to_string(cut));
        }
    }
}

// A header of the given version with the tag bytes, one candidate name and no questions.
std::string Header(int32_t version, const std::string& tags) {
    Stream s;
    s.Int(version);
    // The seat text exists from version 2 on. The tags come right after it, and callers pass none
    // for versions below 3.
    if (version > 1) s.Text("07");
    s.Raw(tags).Text("Wang").Text("").Text("");
    // The 16 zero bytes are the start time, eight 16-bit fields, and 60 is the duration the
    // version test checks.
    s.Raw(std::string(16, '\0')).Int(60).Int(0).Double(0).Double(0).Int(0).Int(0);
    return s.bytes;
}

TEST(PaperStream, VersionsAndTagLists) {
    const std::string end = Stream().Text("ENDINFOR").bytes;
    struct Case {
        const char* what;
        int32_t version;
        std::string tags;
        bool read;
        std::string userName, seat;
    };
    // The two sides of the key limit: 1024 bytes are taken, 1025 are refused.
    const std::string key1024(1024, 'K'), key1025(1025, 'K');
    // A user name above 1024 bytes has its length read but not its value. With 1025 letters 'u'
    // the next key length is then 0x75757575, far above the limit, and the paper is refused. With
    // "ENDINFOR" behind the length, the next key is the end mark and the paper is read without a
    // user name.
    const Case cases[] = {
        {"version 0", 0, "", true, "old", ""},
        {"version 1", 1, "", true, "old", ""},
        {"version 2", 2, "", true, "old", "07"},
        {"version 3", 3, Stream().Text("USERNAME").Text("bob").bytes + end, true, "bob", "07"},
        {"version 9 read as 3", 9, Stream().Text("USERNAME").Text("bob").bytes + end, true, "bob", "07"},
        {"no user name tag", 3, end, true, "old", "07"},
        {"empty user name", 3, Stream().Text("USERNAME").Text("").bytes + end, true, "", "07"},
        // The value of another key is read as the next key.
        {"unknown tag with a value", 3, Stream().Text("SEAT").Text("07").bytes + end, true, "old", "07"},
        {"unknown tag with a long value", 3, Stream().Text("SEAT").Text(std::string(1025, 'v')).bytes + end, false, "", ""},
        {"user name of 1024", 3, Stream().Text("USERNAME").Text(std::string(1024, 'u')).bytes + end, true,
         std::string(1024, 'u'), "07"},
        // Not read: its first four bytes are taken as the next key's length.
        {"user name of 1025", 3, Stream().Text("USERNAME").Text(std::string(1025, 'u')).bytes + end, false, "", ""},
        {"user name of 1025 holding the end", 3,
         Stream().Text("USERNAME").Int(1025).Text("ENDINFOR").bytes, true, "old", "07"},
        {"key of 1024", 3, Stream().Text(key1024).bytes + end, true, "old", "07"},
        {"key of 1025", 3, Stream().Text(key1025).bytes + end, false, "", ""},
        {"negative key length", 3, Stream().Int(-1).bytes + end, false, "", ""},
        {"no end", 3, Stream().Text("USERNAME").Text("bob").bytes, false, "", ""},
    };
    for (const Case& c : cases) {
        CEkcncPaper paper;
        // A name set beforehand shows whether the stream supplied one: "old" remains when there is
        // no user name tag, while an empty tag value replaces it.
        paper.m_userName = "old";
        ASSERT_EQ(ReadPaper(paper, Header(c.version, c.tags)), c.read ? 1 : 0) << c.what;
        if (!c.read) {
            // The new paper had no examinee name, so a name here would mean that a refused read
            // had stored part of the header.
            EXPECT_EQ(paper.m_examineeName, "") << c.what;
            continue;
        }
        // The version is kept as the file gives it, so 9 stays 9 although the stream is read by
        // the rules of version 3.
        EXPECT_EQ(paper.m_version, c.version) << c.what;
        EXPECT_EQ(paper.m_userName, c.userName) << c.what;
        EXPECT_EQ(paper.m_cpName, c.seat) << c.what;
        EXPECT_EQ(paper.m_examineeName, "Wang") << c.what;
        EXPECT_EQ(paper.m_nDuration, 60) << c.what;
    }
}

TEST(PaperStream, TheVersionOneAndTwoFixtures) {
    for (const char* name : {"paper_v1.ans", "paper_v2.ans"}) {
        CEkcncPaper paper;
        ASSERT_EQ(ReadPaper(paper, Fixture(name)), 1) << name;
        EXPECT_EQ(paper.m_cpName, std::string(name) == "paper_v2.ans" ? "07" : "") << name;
        EXPECT_EQ(paper.m_examineeNo, "A001") << name;
        EXPECT_EQ(paper.m_startTime.minute, 5) << name;
        EXPECT_EQ(paper.m_nUsedSeconds, 600) << name;
        ASSERT_EQ(paper.ElementCount(), 1) << name;
        EXPECT_EQ(paper.m_elements[0]->m_pGivenAnswer, " a ") << name;
        // Reading a paper, unlike reading a question list, sets up no display order, so its
        // questions are reached through m_elements and not through ElementAt.
        EXPECT_TRUE(paper.m_order.empty()) << name;
    }
}

TEST(PaperStream, CountsAndLengthsAreCheckedBeforeUse) {
    const std::string list = Fixture("question_list.lst");
    struct Case {
        const char* what;
        std::string bytes;
        int count;
    };
    // The first 8 bytes are the version and the count; what follows are the two questions, reused
    // behind a count of the test's choosing.
    const std::string element = list.substr(8, list.size() - 8);
    auto withCount = [&](int32_t n) { return Stream().Int(1).Int(n).bytes + element; };
    auto withTextLength = [&](int32_t n) {
        std::string b = list;
        const uint32_t v = uint32_t(n);
        // The offset 28 is the 8-byte list header plus the question's 16-byte id and 4-byte
        // integer; the mark's length starts there, low byte first.
        for (int i = 0; i < 4; ++i) b[8 + 20 + i] = char(v >> (8 * i));  // the first question's mark
        return b;
    };
    // A list of one question worth 1, complete except for the length under test, so that only the
    // limit decides whether it is read.
    auto withMark = [](size_t length) {
        return Stream().Int(1).Int(1).Raw(std::string(16, 'i')).Int(0).Text(std::string(length, 'x')).Text("").Text("")
            .Double(1).Int(0).bytes;
    };
    const Case cases[] = {
        {"no questions", Stream().Int(1).Int(0).bytes, 0},
        {"negative count", withCount(-1), -1},
        {"count beyond the bytes", withCount(0x7FFFFFFF), -1},
        {"one question more than there are", withCount(3), -1},
        {"text beyond the file", withTextLength(0x10000000), -1},
        {"text at its limit", withMark(CEkcncQElem::kMaxTextBytes), 1},
        {"text above its limit", withMark(CEkcncQElem::kMaxTextBytes + 1), -1},
        // An absent mark reads no bytes: its would-be bytes are then read as the question text's length.
        {"negative text length", withTextLength(-5), -1},
    };
    for (const Case& c : cases) {
        CEkcncPaper paper;
        // A full score no case produces, to show that a refused list leaves it alone.
        paper.m_dFullScore = 9;
        EXPECT_EQ(ReadList(paper, c.bytes), c.count) << c.what;
        // The expected score can be the count because the accepted lists hold either no question
        // or one worth 1.
        EXPECT_DOUBLE_EQ(paper.m_dFullScore, c.count < 0 ? 9.0 : c.count) << c.what;
        EXPECT_EQ(paper.ElementCount(), c.count < 0 ? 0 : c.count) << c.what;
    }
}

TEST(PaperStream, ElementAtAnswersNoneOutsideTheOrder) {
    CEkcncPaper paper;
    ASSERT_EQ(ReadList(paper, Fixture("question_list.lst")), 2);
    // Position 0 leads to element 1 and position 1 to element 0. The entries 5 and -1 name no
    // element, and positions -1 and 4 lie outside the order; all of these must give null.
    paper.m_order = {1, 0, 5, -1};
    const CEkcncQElem* first = paper.m_elements[0].get();
    const CEkcncQElem* second = paper.m_elements[1].get();
    const struct {
        int position;
        const CEkcncQElem* element;
    } cases[] = {{-1, nullptr}, {0, second}, {1, first}, {2, nullptr}, {3, nullptr}, {4, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(paper.ElementAt(c.position), c.element) << c.position;
}

TEST(PaperStream, DurationAndStartTimeFromTheTeachersTexts) {
    g_LangMain.SetValue("PAPERDLG", "TIMESET", "between 1 and 240", true);
    // The sink records message boxes instead of showing them. It is declared before the scope that
    // uses it and so outlives it.
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    const struct {
        const char* text;
        int minutes;
        bool told;
    } cases[] = {{"90", 90, false}, {"1", 1, false}, {"240", 240, false}, {" 45min", 45, false},
                 {"0", 0, true},    {"241", 241, true}, {"abc", 0, true}, {"-5", -5, true},
                 {"99999999999", INT32_MAX, true}};
    // A duration outside 1 to 240 is reported but still stored, as 241 and -5 show. Text after the
    // digits is ignored, text without digits gives 0, and a number too large for an int is cut to
    // INT32_MAX.
    for (const auto& c : cases) {
        CEkcncPaper paper;
        // Any value but 0 will do: setting a duration, even a refused one, must reset the used
        // seconds.
        paper.m_nUsedSeconds = 77;
        boxes.Clear();
        paper.SetDuration(c.text);
        EXPECT_EQ(paper.m_nDuration, c.minutes) << c.text;
        EXPECT_EQ(paper.m_nUsedSeconds, 0) << c.text;
        // This has to be an ASSERT, since the first box is indexed next.
        ASSERT_EQ(boxes.Shown().size(), c.told ? 1u : 0u) << c.text;
        if (c.told) {
            EXPECT_EQ(boxes.Shown()[0].text, "between 1 and 240");
        }
    }

    CEkcncPaper paper;
    // The weekday 6, the 42 seconds and the 7 milliseconds have no place in the twelve-character
    // text, which ends at the minutes, and must survive the call.
    paper.m_startTime = {2000, 1, 6, 1, 0, 0, 42, 7};
    // Eleven and then thirteen characters, one either side of the accepted length; both must leave
    // the time unchanged.
    paper.SetStartTime("20240307080");
    paper.SetStartTime("2024030708050");
    EXPECT_EQ(paper.m_startTime.year, 2000) << "only twelve characters are a time";
    paper.SetStartTime("202403070805");
    const lumo::SystemTime& t = paper.m_startTime;
    // Comparing the fields as vectors makes a failure print all eight at once.
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds}),
              std::vector<int>({2024, 3, 6, 7, 8, 5, 42, 7}));
}

}  // namespace
