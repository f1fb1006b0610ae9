// Pictures of questions and exercises: the whole file, or an error box and no picture.
#include "exam/paper/EkcncQElem.h"
#include "platform/MessageBox.h"
#include "state/EkcncExeElem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

// Both loaders go through one table, so questions and exercises must give the same sizes, results
// and boxes at each step.
TEST(Picture, QuestionsAndExercisesLoadTheWholeFileOrSayWhy) {
    const std::string path = (std::filesystem::temp_directory_path() / ("kt_picture_" + std::to_string(getpid()))).string();
    // The explicit length 6 keeps the zero byte and the byte after it; a plain literal would stop
    // at four. The temporary stream closes at the end of the statement, before any load.
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\0\1", 6);
    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink scoped(&boxes);
    CEkcncQElem question;
    CEkcncExeElem exercise;
    const struct {
        const char* what;
        std::function<bool(const std::string&)> load;
        std::function<size_t()> size;
    } loaders[] = {
        {"question", [&](const std::string& p) { return question.LoadPicture(p); }, [&] { return question.m_pPicture.size(); }},
        {"exercise", [&](const std::string& p) { return exercise.LoadPicture(p); }, [&] { return exercise.GetPicture().size(); }},
    };
    for (const auto& l : loaders) {
        boxes.Clear();
        ASSERT_TRUE(l.load(path)) << l.what;
        EXPECT_EQ(l.size(), 6u) << l.what;
        EXPECT_FALSE(l.load(path + ".missing")) << l.what;
        // A failed load also drops the picture loaded before it.
        EXPECT_EQ(l.size(), 0u) << l.what;
        ASSERT_EQ(boxes.Shown().size(), 1u) << l.what;
        EXPECT_EQ(boxes.Shown()[0].caption, "KTCNC Picture Error");
        EXPECT_NE(boxes.Shown()[0].text.find("No such file"), std::string::npos) << boxes.Shown()[0].text;
        EXPECT_FALSE(l.load(std::filesystem::temp_directory_path().string())) << l.what << ": a folder";
        // Loaded again so that the empty path below has a picture to clear.
        ASSERT_TRUE(l.load(path));
        EXPECT_TRUE(l.load("")) << l.what;
        EXPECT_EQ(l.size(), 0u) << l.what;
        // Two boxes, for the missing file and the folder: the empty path clears without one.
        EXPECT_EQ(boxes.Shown().size(), 2u) << l.what;
    }
    std::filesystem::remove(path);
}

}  // namespace
