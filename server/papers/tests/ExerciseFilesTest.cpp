/*
 * Checks the exercise files byte by byte and by reading them back: the type file with many
 * records, and the single record sent to students. It also covers what must be refused or limited,
 * such as cut files, keys of a wrong length and type counts out of range.
 */
#include "server/papers/ExerciseFiles.h"

#include "server/core/tests/ServerFixture.h"
#include "sharedlib/tests/ExamRecordBuilder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ExerciseFilesTest : public ServerFixture {
protected:
    static CEkcncExeElem Exercise(const std::string& label) {
        CEkcncExeElem exercise;
        EXPECT_TRUE(exercise.Set("20250101120000", 0, label, "text", "answer", 2.5));
        exercise.SetPicture({0xFF, 0xD8});
        return exercise;
    }
};

TEST_F(ExerciseFilesTest, TheTypeFileHoldsTheScoreAfterTheTextsAndACutFileIsRefusedWhole) {
    const CEkcncExeElem a = Exercise("a"), b = Exercise("bb");
    const std::string path = m_root + "/exercise.dat";
    ASSERT_TRUE(WriteExerciseFile(path, {&a, &b}));
    // The expected bytes are built apart from the writer, so an error shared by writer and reader
    // cannot hide. Two integers lead, the second being the record count; each key takes 16 bytes,
    // 14 digits and two zeros.
    lumotest::RecordBytes expected;
    expected.Int(1).Int(2);
    for (const char* label : {"a", "bb"})
        expected.Raw(std::string("20250101120000\0\0", 16)).Int(0).Text(label).Text("text").Text("answer").Double(2.5)
            .Text("\xFF\xD8");
    const std::string whole = Read(path);
    EXPECT_EQ(whole, expected.bytes);

    ExerciseList list;
    ASSERT_TRUE(ReadExerciseFile(path, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->GetTitle(), "bb");
    EXPECT_DOUBLE_EQ(list[1]->GetScore(), 2.5);
    // Tries every length from 0 to one byte short of the whole. A failed read must leave the
    // caller's list alone, so the two entries read before stay.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Write(path, whole.substr(0, cut));
        EXPECT_FALSE(ReadExerciseFile(path, list)) << cut;
        EXPECT_EQ(list.size(), 2u) << cut;
    }
    // A count far beyond the bytes is refused before anything is read.
    Write(path, lumotest::RecordBytes().Int(1).Int(0x7fffffff).bytes);
    EXPECT_FALSE(ReadExerciseFile(path, list));
}

TEST_F(ExerciseFilesTest, IdentifiersOfOtherLengthsAreRefused) {
    CEkcncExeElem exercise = Exercise("a");
    for (const char* id : {"2025010112000", "202501011200001"}) {
        // One character short of 14 and one too many. The refused Set changes no field, so the
        // title stays "a" as well.
        EXPECT_FALSE(exercise.Set(id, 0, "b", "c", "d", 1.0)) << id;
        EXPECT_EQ(exercise.GetId(), "20250101120000");
        EXPECT_EQ(exercise.GetTitle(), "a");
    }
}

TEST_F(ExerciseFilesTest, TheSentExerciseIsOneRecordInTheExeFolderOfAnyCase) {
    fs::create_directories(InProgram("ExE"));
    EXPECT_EQ(GetExerciseFolder(), InProgram("ExE"));
    const CEkcncExeElem exercise = Exercise("a");
    std::string path;
    // Only ExE exists at this point; the Temp folder below it is made by the call, and the last
    // argument becomes the file name.
    ASSERT_TRUE(WriteSingleExercise(exercise, path, "12281045001230"));
    EXPECT_EQ(path, InProgram("ExE/Temp/12281045001230"));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CEkcncExeElem back;
    EXPECT_TRUE(back.Read(file));
    // Nothing follows the record, and the read began at the first byte, so there is no leading
    // count as in the type file.
    EXPECT_EQ(std::fgetc(file), EOF);
    std::fclose(file);
    EXPECT_EQ(back.GetText3(), "answer");
    // A count too high is cut to the maximum and a negative one becomes 0, so a damaged number
    // cannot drive a loop too far.
    EXPECT_EQ(ExerciseTypeCount(1001), kMaxExerciseTypes);
    EXPECT_EQ(ExerciseTypeCount(-999999), 0);
}

}  // namespace
