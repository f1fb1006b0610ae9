// The exercise record: written and read back, and short or damaged records refused with nothing
// kept.
#include "state/EkcncExeElem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The temporary file is deleted by the system when the pointer closes it, so nothing has to be
// cleaned up.
File Memory() { return File(std::tmpfile(), &std::fclose); }

std::vector<unsigned char> Bytes(const CEkcncExeElem& e) {
    File f = Memory();
    EXPECT_TRUE(e.Write(f.get()));
    // Write leaves the position at the end of the record, which gives its size.
    std::vector<unsigned char> out(size_t(std::ftell(f.get())));
    std::rewind(f.get());
    EXPECT_EQ(std::fread(out.data(), 1, out.size(), f.get()), out.size());
    return out;
}

bool ReadBytes(CEkcncExeElem& e, const std::vector<unsigned char>& bytes) {
    File f = Memory();
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::rewind(f.get());
    return e.Read(f.get());
}

TEST(EkcncExeElem, RoundTripAndTheSetters) {
    CEkcncExeElem e;
    EXPECT_FALSE(e.Set("short", 1, "t", "x", "y", 1.0));
    // The empty text makes Set fail, but the valid identifier is taken over even so.
    EXPECT_FALSE(e.Set("20240307080512", 3, "Title", "", "answer", 5.0));
    EXPECT_EQ(e.GetId(), "20240307080512") << "the identifier stays";
    ASSERT_TRUE(e.Set("20240307080512", 3, "Title", "G01 X10", "answer", 5.0));
    // An empty title is no error here and leaves the earlier one in place.
    EXPECT_TRUE(e.SetTexts("", "G02 X5", "answer", 6.0));
    EXPECT_EQ(e.GetTitle(), "Title");
    e.SetPicture({1, 2, 3});
    const std::vector<unsigned char> bytes = Bytes(e);
    // The identifier field takes 16 bytes, the type 4 and the score 8; the three texts and the
    // picture each follow a 4-byte length. That makes 64 bytes in all.
    EXPECT_EQ(bytes.size(), 16u + 4 + (4 + 5) + (4 + 6) + (4 + 6) + 8 + (4 + 3));
    CEkcncExeElem back;
    ASSERT_TRUE(ReadBytes(back, bytes));
    EXPECT_EQ(back.GetId(), "20240307080512");
    EXPECT_EQ(back.GetType(), 3);
    EXPECT_EQ(back.GetText(), "G02 X5");
    EXPECT_EQ(back.GetText3(), "answer");
    EXPECT_DOUBLE_EQ(back.GetScore(), 6.0);
    EXPECT_EQ(back.GetPicture(), (std::vector<unsigned char>{1, 2, 3}));
}

TEST(EkcncExeElem, ShortNegativeAndOversizedRecordsAreRefused) {
    CEkcncExeElem e;
    ASSERT_TRUE(e.Set("20240307080512", 3, "Title", "text", "answer", 5.0));
    const std::vector<unsigned char> good = Bytes(e);
    // Works on a copy, so each record made here differs from the good one in a single length
    // field.
    auto withLength = [&good](size_t at, int32_t length) {
        std::vector<unsigned char> b = good;
        std::memcpy(b.data() + at, &length, 4);
        return b;
    };
    const size_t title = 20;  // the first text's length field
    // The record has no picture, so its zero length is the last four bytes.
    const size_t picture = good.size() - 4;
    const std::vector<std::vector<unsigned char>> bad = {
        std::vector<unsigned char>(good.begin(), good.end() - 1),
        std::vector<unsigned char>(good.begin(), good.begin() + 10),
        withLength(title, -1),
        withLength(title, CEkcncExeElem::kMaxTextBytes + 1),
        withLength(title, 1000),  // longer than the file
        withLength(picture, CEkcncExeElem::kMaxPictureBytes + 1),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        CEkcncExeElem read;
        // The picture is filled beforehand, so finding it empty shows that a refused read also
        // clears what the object held.
        read.SetPicture({9});
        EXPECT_FALSE(ReadBytes(read, bad[i])) << i;
        EXPECT_TRUE(read.GetTitle().empty()) << i;
        EXPECT_TRUE(read.GetPicture().empty()) << i;
    }
}

}  // namespace
