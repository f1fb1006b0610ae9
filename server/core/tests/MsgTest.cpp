#include "server/core/Msg.h"

#include "server/core/Archive.h"

#include <gtest/gtest.h>

namespace {

TEST(MsgTest, ClearAndFreeDataKeepTheInvariant) {
    CMsg msg;
    EXPECT_EQ(msg.m_nDataLength, 0);
    EXPECT_EQ(msg.m_pData, nullptr);
    msg.m_wWord = 7;
    msg.m_strText = "text";
    msg.m_Lines = {"a"};
    msg.Clear();
    EXPECT_EQ(msg.m_wWord, 0);
    EXPECT_TRUE(msg.m_strText.empty());
    EXPECT_TRUE(msg.m_Lines.empty());
    EXPECT_EQ(msg.m_nDataLength, 0);
    EXPECT_EQ(msg.m_pData, nullptr);
    msg.FreeData();  // after Clear: nothing to do
    EXPECT_EQ(msg.m_pData, nullptr);

    const char bytes[] = "abc";
    msg.SetData(bytes, 3);
    ASSERT_NE(msg.m_pData, nullptr);
    msg.FreeData();
    EXPECT_EQ(msg.m_nDataLength, 0);
    EXPECT_EQ(msg.m_pData, nullptr);
}

TEST(MsgTest, ArchiveRoundTripWithAndWithoutData) {
    struct Case {
        std::string text;
        std::string data;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello", "", {}},
        {std::string(300, 't'), std::string(5, '\0') + "xyz", {"one", std::string(70000, 'l')}},
        {"", "d", {""}},
    };
    for (const Case& c : cases) {
        CMsg out;
        out.m_wWord = 0xBEEF;
        out.m_nType = 121;
        out.m_strText = c.text;
        out.SetData(c.data.data(), int32_t(c.data.size()));
        out.m_Lines = c.lines;
        CArchive store;
        ASSERT_TRUE(out.Serialize(store));

        CArchive load(store.Bytes());
        CMsg in;
        ASSERT_TRUE(in.Serialize(load)) << c.text.size();
        EXPECT_EQ(load.Remaining(), 0u);
        EXPECT_EQ(in.m_wWord, 0xBEEF);
        EXPECT_EQ(in.m_nType, 121);
        EXPECT_EQ(in.m_strText, c.text);
        ASSERT_EQ(in.m_nDataLength, int32_t(c.data.size()));
        EXPECT_EQ(in.m_pData == nullptr, c.data.empty());
        if (!c.data.empty()) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(in.m_pData.get()), c.data.size()), c.data);
        }
        EXPECT_EQ(in.m_Lines, c.lines);
    }
}

TEST(MsgTest, TextAndCountPrefixesOfTheArchiveForm) {
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, "\xFF\xFD\xFF"},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
    };
    for (const Case& c : cases) {
        CArchive store;
        store.WriteString(std::string(c.length, 'x'));
        EXPECT_EQ(store.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(store.Bytes().size(), c.prefix.size() + c.length);
    }
    CArchive counts;
    counts.WriteCount(3);
    counts.WriteCount(0x10000);
    EXPECT_EQ(counts.Bytes(), std::string("\x03\x00\xFF\xFF\x00\x00\x01\x00", 8));
}

TEST(MsgTest, DamagedArchivesLeaveTheRecordAsItWas) {
    CMsg good;
    good.m_nType = 5;
    good.m_strText = "kept";
    good.SetData("12", 2);
    good.m_Lines = {"a", "b"};
    CArchive store;
    good.Serialize(store);
    const std::string whole = store.Bytes();

    std::string negative = whole;
    negative.replace(2 + 4 + 5, 4, "\xFF\xFF\xFF\xFF");  // the data length: -1
    // The list's count: 0x7FFFFFFF texts in six bytes.
    std::string hugeCount = whole.substr(0, whole.size() - 6) + std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6);
    const std::string wide = std::string("\0\0\5\0\0\0\xFF\xFE\xFF", 9);
    for (const std::string& bytes : {whole.substr(0, whole.size() - 1), whole.substr(0, 3), negative, hugeCount, wide}) {
        CMsg msg;
        msg.m_strText = "before";
        CArchive load(bytes);
        EXPECT_FALSE(msg.Serialize(load)) << bytes.size();
        EXPECT_EQ(msg.m_strText, "before");
        EXPECT_EQ(msg.m_nDataLength, 0);
    }
}

}  // namespace
