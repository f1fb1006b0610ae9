// The message forms byte for byte, and what the reader makes of damaged ones.
#include "net/MessageForms.h"

#include <gtest/gtest.h>

using namespace ktnet;

TEST(MessageForms, TextDataAndRawFormsAreLaidOutByteForByte) {
    EXPECT_EQ(BuildTextForm(5, ""), std::string(1, '\x05'));
    EXPECT_EQ(BuildTextForm(0x1FF, "ab"), std::string("\xFF" "ab", 3));  // low 8 bits of the type

    const std::string data = BuildDataForm(30, "\x01\x00\x02", 3, "hi");
    EXPECT_EQ(data, std::string("\x1E$$$$$\x03\x00\x00\x00\x01\x00\x02hi", 15));

    const int32_t event[5] = {0x0100, 0x41, 1, 0x01020304, -1};
    const std::string raw = BuildRawForm(event, 981);
    ASSERT_EQ(raw.size(), kRawFormSize);
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), 200);
    EXPECT_EQ(raw.substr(13, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(raw.substr(17, 4), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(raw.substr(21, 4), std::string("\xD5\x03\x00\x00", 4));
}

TEST(MessageForms, ReaderTellsTheFormsApart) {
    struct Case {
        std::string bytes;
        ReadResult result;
        int type;
        bool dataForm;
        std::string data, text;
    };
    std::string big = BuildDataForm(4, std::string(200, 'd').data(), 200, "tail");
    const Case cases[] = {
        {BuildTextForm(250, "hello"), ReadResult::Ok, 250, false, "", "hello"},
        {std::string(1, '\x06'), ReadResult::Ok, 6, false, "", ""},
        // A text that starts with "$$$$$" reads as a data form.
        {BuildTextForm(2, std::string("$$$$$\x02\x00\x00\x00xyz", 12)), ReadResult::Ok, 2, true, "xy", "z"},
        {big, ReadResult::Ok, 4, true, std::string(200, 'd'), "tail"},
        {BuildDataForm(1, nullptr, 0, ""), ReadResult::Ok, 1, true, "", ""},
        // Damaged lengths: negative, past the end, no room for the length.
        {std::string("\x01$$$$$\xFF\xFF\xFF\xFF", 10), ReadResult::BadLength, 0, false, "", ""},
        {std::string("\x01$$$$$\x05\x00\x00\x00" "abcd", 14), ReadResult::BadLength, 0, false, "", ""},
        {std::string("\x01$$$$$\x05", 7), ReadResult::BadLength, 0, false, "", ""},
        {std::string(), ReadResult::Empty, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        ClassroomMessage m;
        m.type = 0;
        EXPECT_EQ(ReadMessage(c.bytes, m), c.result) << testing::PrintToString(c.bytes);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.dataForm, c.dataForm);
        EXPECT_EQ(m.data, c.data);
        EXPECT_EQ(m.text, c.text);
    }
    // The text of the data form with n = 200 starts at offset 210.
    EXPECT_EQ(big.substr(210), "tail");
}

TEST(MessageForms, ReceivedTextsAreBounded) {
    ClassroomMessage m;
    ASSERT_EQ(ReadMessage(BuildTextForm(6, std::string(kMaxTextBytes + 100, 'x')), m), ReadResult::Ok);
    EXPECT_EQ(m.text.size(), kMaxTextBytes);
}
