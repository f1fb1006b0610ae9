#include "app/recorder/AviWriter.h"
#include "app/recorder/ScreenRecording.h"
#include "app/tests/RecorderProbe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

class ScreenRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kt-rec-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

// Frames of changing colour; fails from a given grab on, as when no frame memory can be had.
class FakeGrabber : public IFrameGrabber {
public:
    explicit FakeGrabber(int failFrom = -1) : m_failFrom(failFrom) {}
    bool Grab(int, int, int width, int height, GrabbedFrame& frame) override {
        if (m_failFrom >= 0 && m_grabs >= m_failFrom) return false;
        frame.width = width;
        frame.height = height;
        frame.stride = width * 4;
        frame.pixels.assign(size_t(frame.stride) * height, uint8_t(m_grabs * 10));
        ++m_grabs;
        return true;
    }
    int m_grabs = 0;
    int m_failFrom;
};

RecordResult RecordFor(const RecordParams& params, IFrameGrabber& grabber, int ms, RecordStats& stats) {
    std::atomic<int> recording{1};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        recording = 0;
    });
    RecordResult result = RecordVideo(params, grabber, recording, stats);
    stopper.join();
    return result;
}

TEST_F(ScreenRecordingTest, ASecondGivesTwentyFramesOfTheAreaSize) {
    for (auto [width, height] : {std::pair{160, 120}, std::pair{33, 17}}) {
        RecordParams params{0, 0, width, height};
        params.path = m_dir + "/a" + std::to_string(width) + ".avi";
        FakeGrabber grabber;
        RecordStats stats;
        ASSERT_EQ(RecordFor(params, grabber, 1000, stats), RecordResult::Done);
        const VideoProbe probe = ProbeVideo(params.path);
        ASSERT_TRUE(probe.ok) << params.path;
        EXPECT_EQ(probe.codec, "mjpeg");
        EXPECT_EQ(probe.width, width);
        EXPECT_EQ(probe.height, height);
        // Frames are numbered by time at 20 a second: 0 .. 19 or 20.
        EXPECT_GE(probe.frames, 19);
        EXPECT_LE(probe.frames, 21);
    }
}

TEST_F(ScreenRecordingTest, ASlowGrabLeavesGapsOnTheTimeLine) {
    // One frame written every 200 ms still fills the second of the recording.
    class SlowGrabber : public FakeGrabber {
    public:
        bool Grab(int l, int t, int w, int h, GrabbedFrame& f) override {
            if (m_grabs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return FakeGrabber::Grab(l, t, w, h, f);
        }
    } grabber;
    RecordParams params{0, 0, 64, 48};
    params.path = m_dir + "/slow.avi";
    RecordStats stats;
    ASSERT_EQ(RecordFor(params, grabber, 1000, stats), RecordResult::Done);
    EXPECT_LE(stats.framesWritten.load(), 7);
    const VideoProbe probe = ProbeVideo(params.path);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.frames, stats.framesWritten.load());
    EXPECT_GE(probe.timeLine, 15) << probe.seconds;
    EXPECT_GE(probe.seconds, 0.75);
}

TEST_F(ScreenRecordingTest, AFrameThatCannotBeHadEndsWithAPlayableFile) {
    RecordParams params{0, 0, 64, 48};
    params.path = m_dir + "/cut.avi";
    FakeGrabber grabber(5);
    RecordStats stats;
    std::string error;
    std::atomic<int> recording{1};
    EXPECT_EQ(RecordVideo(params, grabber, recording, stats, &error), RecordResult::FrameError);
    EXPECT_EQ(error, "Error reading a frame!");
    EXPECT_EQ(stats.framesWritten.load(), 5);
    const VideoProbe probe = ProbeVideo(params.path);
    ASSERT_TRUE(probe.ok);
    EXPECT_GE(probe.frames, 5);

    // Not even the first frame: nothing is written.
    FakeGrabber none(0);
    params.path = m_dir + "/none.avi";
    EXPECT_EQ(RecordVideo(params, none, recording, stats), RecordResult::FrameError);
    EXPECT_FALSE(std::filesystem::exists(params.path));
}

TEST_F(ScreenRecordingTest, AFileThatCannotBeCreatedIsAFileError) {
    RecordParams params{0, 0, 64, 48};
    params.path = m_dir + "/no/such/folder/x.avi";
    FakeGrabber grabber;
    RecordStats stats;
    std::string error;
    std::atomic<int> recording{1};
    EXPECT_EQ(RecordVideo(params, grabber, recording, stats, &error), RecordResult::FileError);
    EXPECT_FALSE(error.empty());
}

TEST(RecordRectTest, FramesAreFittedToTheScreen) {
    struct Case {
        RecordRect in, out;
    };
    const Case cases[] = {
        {{10, 10, 109, 59}, {10, 10, 109, 59}},          // inside
        {{109, 59, 10, 10}, {10, 10, 109, 59}},          // normalised
        {{-20, -5, 79, 94}, {0, 0, 99, 99}},             // moved right and down keeping its size
        {{750, 550, 849, 649}, {700, 500, 799, 599}},    // moved back onto the last column and row
        {{0, 0, 1999, 99}, {0, 0, 799, 99}},             // wider than the screen
        {{5, 5, 5, 5}, {5, 5, 5, 5}},                    // one pixel
    };
    for (const Case& c : cases) EXPECT_EQ(FitRectToScreen(c.in, 800, 600), c.out) << c.in.left << "," << c.in.top;
    EXPECT_EQ(AreaInfoText({10, 20, 10, 29}), "Left : 10  Top : 20  Width : 1  Height : 10");
    EXPECT_TRUE(RecordRect({4, 4, 4, 9}).IsEmpty());
}

TEST_F(ScreenRecordingTest, ATemporaryNameThatIsTakenGetsANumber) {
    EXPECT_EQ(MakeTemporaryName(m_dir, "~temp", ".avi"), m_dir + "/~temp.avi");
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/~temp.avi"));
    ::close(::open((m_dir + "/~temp.avi").c_str(), O_CREAT | O_WRONLY, 0600));
    const std::string other = MakeTemporaryName(m_dir, "~temp", ".avi");
    EXPECT_NE(other, m_dir + "/~temp.avi");
    EXPECT_EQ(other.rfind(m_dir + "/~temp", 0), 0u);
    EXPECT_EQ(other.substr(other.size() - 4), ".avi");
    EXPECT_EQ(MakeTemporaryName(m_dir + "/~temp.avi/below", "~temp", ".avi"), "");
}

}  // namespace
