// The older carrier's message object and its receive path.
#include "ClassroomPeers.h"
#include "app/classroom/LumoMsg.h"

TEST(LumoMsg, StoresAndLoadsItsArchiveFormWithLongTextsAndLists) {
    CLumoMsg m;
    m.m_flag = 0x1234;
    m.m_type = 122;
    m.m_text = std::string(300, 't');
    m.m_data = std::string("\0\x01\x02", 3);
    m.m_list = {"a", std::string(70000, 'b')};
    std::string archive;
    m.Store(archive);
    // flag, type, text: 0xFF then a uint16 length.
    EXPECT_EQ(archive.substr(0, 9), std::string("\x34\x12\x7A\0\0\0\xFF\x2C\x01", 9));
    CLumoMsg back;
    std::size_t at = 0;
    ASSERT_TRUE(back.Load(archive, at));
    EXPECT_EQ(at, archive.size());
    EXPECT_EQ(back.m_flag, m.m_flag);
    EXPECT_EQ(back.m_type, 122);
    EXPECT_EQ(back.m_text, m.m_text);
    EXPECT_EQ(back.m_data, m.m_data);
    EXPECT_EQ(back.m_list, m.m_list);

    std::string empty;
    WriteLumoMsg("x", 0, "t", 1, empty);
    EXPECT_TRUE(empty.empty());
}

TEST(LumoMsg, BytesThatAreNotAWholeMessageLeaveItAsItWas) {
    CLumoMsg m;
    m.m_type = 6;
    m.m_text = "hello";
    m.m_data = "data";
    std::string archive;
    m.Store(archive);
    std::string wide = archive;
    wide[6] = '\xFF';
    wide.insert(7, "\xFE\xFF", 2);
    const std::string cases[] = {archive.substr(0, archive.size() - 1), archive.substr(0, 3), wide,
                                 std::string("\0\0\x06\0\0\0\x01t\x10\0\0\0ab", 14)};
    for (const std::string& bytes : cases) {
        CLumoMsg loaded;
        loaded.m_text = "before";
        std::size_t at = 0;
        EXPECT_FALSE(loaded.Load(bytes, at));
        EXPECT_EQ(at, 0u);
        EXPECT_EQ(loaded.m_text, "before");
    }
}

class Carrier : public ClassroomFixture {};

TEST_F(Carrier, PendingBytesAreHandledMessageByMessageAndInputEventsCheckTheirStation) {
    RecordingShell shell;
    KTDocument doc(&shell, m_root + "/config/trusted-servers");
    std::string buffer;
    const int32_t mine[6] = {0x0100, 65, 1, 7, 0, 981};
    const int32_t other[6] = {0x0100, 66, 1, 8, 0, 971};
    WriteLumoMsg(other, 24, "", 201, buffer);
    WriteLumoMsg(mine, 24, "", 201, buffer);
    CLumoMsg text;
    text.m_type = 2;
    text.m_text = "exercise text";
    text.Store(buffer);
    CLumoMsg notice;
    notice.m_type = 124;
    notice.m_text = "waiting";
    notice.Store(buffer);
    std::string next;
    notice.Store(next);
    buffer += next.substr(0, 5);

    EXPECT_EQ(doc.ProcessPendingRead(buffer), 4);
    EXPECT_EQ(buffer, next.substr(0, 5));
    EVENTMSG e;
    ASSERT_EQ(doc.TakeQueuedInputEvent(e), 1);
    EXPECT_EQ(e.paramL, 65u);
    EXPECT_EQ(doc.TakeQueuedInputEvent(e), 0);
    EXPECT_EQ(doc.GetWaitingText(0), "waiting");
    WaitUntil([] { return false; }, 100);
    EXPECT_TRUE(std::find(shell.calls.begin(), shell.calls.end(), "wait:waiting|") != shell.calls.end());
}
