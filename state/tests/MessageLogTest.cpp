// Output messages and the message log: kinds, numbering and texts; the log's format; damaged logs;
// and that a reported message is in the file before the program ends.
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include <cstring>

namespace {

class MessageLogTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        g_LangMain.SetValue("Siemens802C", "ERRLOGBREAK", "log damaged");
        g_LangMain.SetValue("APPMSG", "LOGOUT", "Logout");
    }
    std::string LogPath() { return InBin("ktcncmsg.log"); }

    static std::string Magic(int32_t v = 1209) {
        return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    }
    // A 288-byte record written out by hand: reserved word, number, kind (int32 little-endian),
    // the text in 256 bytes, the time in 17 bytes, 3 bytes of padding.
    static std::string Record(int number, int kind, const std::string& text, const std::string& time = "2026-01-02 03:04") {
        std::string r(288, '\0');
        for (int i = 0; i < 4; ++i) {
            r[size_t(4 + i)] = char((unsigned(number) >> (8 * i)) & 0xFF);
            r[size_t(8 + i)] = char((unsigned(kind) >> (8 * i)) & 0xFF);
        }
        r.replace(12, text.size(), text);
        r.replace(268, time.size(), time);
        return r;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const CEkcncError& e : g_OutputMessages.Snapshot()) texts.push_back(e.GetText());
        return texts;
    }
};

TEST_F(MessageLogTest, AddersSetKindsNumbersAndTexts) {
    struct Window : IEkcncOutput {
        void Refresh() override { ++refreshed; }
        int refreshed = 0;
    } window;
    CStateParams s;
    SetOutputWindow(&window);
    AddOutputMessage("plain", 0);
    AddOutputWarning("w5", 1, 5);
    AddOutputWarning("w2", 0, 2);
    AddOutputError("e1", 1, 1);
    AddOutputError("e0", 0, 0);
    AddOutputNotice("teacher");
    std::string longText(300, 'x');
    AddOutputMessage(longText + "\n", 0);
    AddOutputMessage("line1\nline2 %s %d", 0);
    SetOutputWindow(nullptr);
    AddOutputNotice("no window");

    std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
    ASSERT_EQ(list.size(), 9u);
    const int kinds[] = {0, 10, 12, 21, 20, 30, 0, 0, 30};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].GetKind(), kinds[i]) << i;
        EXPECT_EQ(list[i].GetNumber(), int(i));
    }
    EXPECT_EQ(window.refreshed, 3);
    EXPECT_EQ(list[6].GetText(), std::string(255, 'x'));
    EXPECT_EQ(list[7].GetText(), "line1 line2 %s %d");
    EXPECT_EQ(list[0].GetTime().size(), 16u);
    EXPECT_EQ(list[0].GetTime()[4], '-');
}

TEST_F(MessageLogTest, LogRoundTripsAndNumbersStartAgainAtZero) {
    {
        CStateParams s;
        AddOutputWarning("first", 0, 1);
        AddOutputError("second", 0, 2);
    }
    std::string log = Read(LogPath());
    ASSERT_EQ(log.size(), 4u + 3 * 288);  // two and the logout note
    EXPECT_EQ(log.substr(0, 4), std::string("\xB9\x04\x00\x00", 4));  // 1209
    EXPECT_EQ(log.substr(4, 4), std::string(4, '\0'));  // reserved
    // Each record as written by hand, with the time it was given: "YYYY-MM-DD hh:mm".
    const std::string time = log.substr(4 + 268, 16);
    ASSERT_EQ(time.size(), 16u);
    EXPECT_TRUE(time[4] == '-' && time[7] == '-' && time[10] == ' ' && time[13] == ':') << time;
    EXPECT_EQ(log.substr(4, 288), Record(0, 11, "first", time));
    EXPECT_EQ(log.substr(4 + 288, 288), Record(1, 22, "second", log.substr(4 + 288 + 268, 16)));
    EXPECT_EQ(g_OutputMessages.Size(), 0u);  // emptied at the end

    CStateParams s;
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first", "second", "Logout KTCNC: Lab"}));
    std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
    EXPECT_EQ(list[1].GetKind(), 22);
    EXPECT_EQ(list[2].GetNumber(), 2);
    AddOutputMessage("new", 0);
    EXPECT_EQ(g_OutputMessages.Snapshot().back().GetNumber(), 0);
}

TEST_F(MessageLogTest, DamagedLogsLoadWhatCanBeTrusted) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> texts;
    } cases[] = {
        {"empty file", "", {"log damaged"}},
        {"short header", Magic().substr(0, 3), {"log damaged"}},
        {"wrong magic", Magic(1210) + Record(0, 0, "lost"), {"log damaged"}},
        {"header only", Magic(), {}},
        {"partial last record", Magic() + Record(4, 10, "kept") + Record(5, 0, "cut").substr(0, 287), {"kept"}},
        {"text without its NUL", Magic() + Record(1, 0, "") .replace(12, 256, std::string(256, 'y')), {std::string(255, 'y')}},
    };
    for (const Case& c : cases) {
        g_OutputMessages.Clear();
        Write(LogPath(), c.file);
        CStateParams s;
        EXPECT_EQ(Texts(), c.texts) << c.what;
        // The file now holds the list, ready for the next record.
        EXPECT_EQ(Read(LogPath()).size(), 4 + c.texts.size() * CEkcncError::kRecordSize) << c.what;
    }
}

TEST_F(MessageLogTest, ReportedMessagesAreInTheFileWithinOneBatch) {
    Write(LogPath(), Magic() + Record(7, 0, "earlier"));
    CStateParams s;
    AddOutputError("crash follows", 0, 2);
    g_OutputMessages.FlushJournal();
    // Read the file as a restart after a crash would, while the state still lives.
    COutputMessageList afterCrash;
    ASSERT_EQ(afterCrash.Load(LogPath()), COutputMessageList::LoadResult::Loaded);
    std::vector<CEkcncError> list = afterCrash.Snapshot();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].GetText(), "earlier");
    EXPECT_EQ(list[0].GetNumber(), 7);
    EXPECT_EQ(list[1].GetText(), "crash follows");
    EXPECT_EQ(list[1].GetKind(), 22);

    // Dropping the oldest entries rewrites the file whole.
    g_OutputMessages.RemoveOldest(1);
    g_OutputMessages.FlushJournal();
    ASSERT_EQ(afterCrash.Load(LogPath()), COutputMessageList::LoadResult::Loaded);
    EXPECT_EQ(afterCrash.Size(), 1u);
    AddOutputMessage("after trim", 0);
    g_OutputMessages.FlushJournal();
    ASSERT_EQ(afterCrash.Load(LogPath()), COutputMessageList::LoadResult::Loaded);
    EXPECT_EQ(afterCrash.Snapshot().back().GetText(), "after trim");
    // Removing what a predicate picks (the output window's deletions) rewrites it too.
    AddOutputMessage("kept", 0);
    EXPECT_EQ(g_OutputMessages.RemoveIf([](const CEkcncError& e) { return e.GetText() == "after trim"; }), 1u);
    g_OutputMessages.FlushJournal();
    ASSERT_EQ(afterCrash.Load(LogPath()), COutputMessageList::LoadResult::Loaded);
    EXPECT_EQ(afterCrash.Size(), 2u);
    EXPECT_EQ(afterCrash.Snapshot().back().GetText(), "kept");
}

// The list keeps the newest messages up to its capacity, and the log stays within twice that: past
// it the file is written again with the list alone, the file as it was kept beside it.
TEST_F(MessageLogTest, TheListKeepsTheNewestAndTheLogStaysBounded) {
    const std::size_t before = g_OutputMessages.Capacity();
    g_OutputMessages.SetCapacity(100);
    {
        CStateParams s;
        for (int i = 0; i < 1000; ++i) AddOutputMessage("m" + std::to_string(i), 0);
        g_OutputMessages.FlushJournal();
        const std::vector<std::string> texts = Texts();
        ASSERT_EQ(texts.size(), 100u);
        EXPECT_EQ(texts.front(), "m900");
        EXPECT_EQ(texts.back(), "m999");
        const std::size_t size = Read(LogPath()).size();
        EXPECT_LE(size, 4 + 200 * CEkcncError::kRecordSize);
        EXPECT_GE(Read(LogPath() + ".1").size(), 4 + 100 * CEkcncError::kRecordSize);
        // What the log holds at any moment ends with the newest message.
        COutputMessageList reread;
        reread.SetCapacity(1000);
        ASSERT_EQ(reread.Load(LogPath()), COutputMessageList::LoadResult::Loaded);
        EXPECT_EQ(reread.Snapshot().back().GetText(), "m999");
    }
    // A longer log than the capacity loads its newest records.
    Write(LogPath(), Magic() + Record(1, 0, "old") + Record(2, 0, "new"));
    g_OutputMessages.SetCapacity(1);
    ASSERT_EQ(g_OutputMessages.Load(LogPath()), COutputMessageList::LoadResult::Loaded);
    EXPECT_EQ(Texts(), std::vector<std::string>{"new"});
    g_OutputMessages.SetCapacity(before);
}

TEST_F(MessageLogTest, MissingLogStartsEmptyAndUnwritableFolderLosesOnlyTheFile) {
    {
        CStateParams s;
        EXPECT_EQ(g_OutputMessages.Size(), 0u);
        EXPECT_TRUE(g_OutputMessages.IsJournalOpen());
    }
    SetAppDirectory(m_root + "/missing-folder");
    CStateParams s;
    EXPECT_FALSE(g_OutputMessages.IsJournalOpen());
    AddOutputMessage("kept in memory", 0);
    EXPECT_EQ(g_OutputMessages.Size(), 1u);
}

}  // namespace

namespace {

TEST_F(MessageLogTest, TrimRemovesTheOldestQuarterPastTheLimit) {
    for (int i = 0; i < 2000; ++i) AddOutputMessage("m", 0);
    EXPECT_EQ(TrimOutputMessages(2000), 0u);
    AddOutputMessage("newest", 0);
    EXPECT_EQ(TrimOutputMessages(2000), 500u);
    std::vector<CEkcncError> list = g_OutputMessages.Snapshot();
    ASSERT_EQ(list.size(), 1501u);
    EXPECT_EQ(list.front().GetNumber() - list.back().GetNumber(), -1500);
    EXPECT_EQ(list.back().GetText(), "newest");
    EXPECT_EQ(TrimOutputMessages(-1), 0u);
}

}  // namespace
