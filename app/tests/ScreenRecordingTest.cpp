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

// The settings of a recording of the area from the screen's corner, the other values as they come.
RecordParams Area(int width, int height) {
    RecordParams params;
    params.width = width;
    params.height = height;
    return params;
}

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

TEST_F(ScreenRecordingTest, ARealRecordingPlaysWithTheAreaSize) {
    // A real clock under load gives fewer frames than the time allows: only loosely counted here.
    for (auto [width, height] : {std::pair{160, 120}, std::pair{33, 17}}) {
        RecordParams params = Area(width, height);
        params.path = m_dir + "/a" + std::to_string(width) + ".avi";
        FakeGrabber grabber;
        RecordStats stats;
        ASSERT_EQ(RecordFor(params, grabber, 500, stats), RecordResult::Done);
        const VideoProbe probe = ProbeVideo(params.path);
        ASSERT_TRUE(probe.ok) << params.path;
        EXPECT_EQ(probe.codec, "mjpeg");
        EXPECT_EQ(probe.width, width);
        EXPECT_EQ(probe.height, height);
        EXPECT_GE(probe.frames, 2);
        EXPECT_LE(probe.frames, 11);
    }
}

// The recording's time on a clock of the test: every sleep and every grab advance it by what the
// case says, and the recording stops after a number of grabs.
TEST_F(ScreenRecordingTest, FramesAreNumberedByTheTimeLine) {
    struct Case {
        const char* name;
        int grabMs, grabs;    // what a grab costs, how many before the stop
        int frames, last;     // written, and the number of the last one on the time line
    } cases[] = {
        {"a second at 20 a second", 0, 20, 20, 19},
        // The time is taken before each grab: 150 ms a frame gives 0, 1, 4, 7 ... 16.
        {"slow grabs leave gaps", 100, 7, 7, 16},
        // 10 ms a frame (a clock going back during the grab): each number is written once, 0 .. 4.
        {"a fast clock writes no number twice", -40, 20, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t nowMs = 1000;
        std::atomic<int> recording{1};
        class TimedGrabber : public FakeGrabber {
        public:
            TimedGrabber(int64_t& now, int cost, int stopAfter, std::atomic<int>& recording)
                : m_now(now), m_cost(cost), m_stopAfter(stopAfter), m_recording(recording) {}
            bool Grab(int l, int t, int w, int h, GrabbedFrame& f) override {
                if (m_grabs > 0) m_now += m_cost;
                if (m_grabs + 1 >= m_stopAfter) m_recording = 0;
                return FakeGrabber::Grab(l, t, w, h, f);
            }
            int64_t& m_now;
            int m_cost, m_stopAfter;
            std::atomic<int>& m_recording;
        } grabber(nowMs, c.grabMs, c.grabs, recording);
        RecordClock clock;
        clock.nowMs = [&] { return nowMs; };
        clock.sleepMs = [&](int ms, const std::atomic<int>&) { nowMs += ms; };
        RecordParams params = Area(32, 24);
        params.path = m_dir + "/timed.avi";
        RecordStats stats;
        ASSERT_EQ(RecordVideo(params, grabber, recording, stats, nullptr, clock), RecordResult::Done);
        EXPECT_EQ(grabber.m_grabs, c.grabs);
        EXPECT_EQ(stats.framesWritten.load(), c.frames);
        EXPECT_EQ(stats.currentFrame.load(), c.last);
        const VideoProbe probe = ProbeVideo(params.path);
        ASSERT_TRUE(probe.ok);
        EXPECT_EQ(probe.frames, c.frames);
        EXPECT_GT(probe.timeLine, c.last - 2);  // the file's time line reaches the last number
    }
}

TEST_F(ScreenRecordingTest, ASlowGrabLeavesGapsOnTheTimeLine) {
    // One frame written every 150 ms still fills the second of the recording. The grabber ends the
    // recording a real second after its first frame on the time line, so a slow start under load cannot shorten it.
    class SlowGrabber : public FakeGrabber {
    public:
        explicit SlowGrabber(std::atomic<int>& recording) : m_recording(recording) {}
        bool Grab(int l, int t, int w, int h, GrabbedFrame& f) override {
            // The first grab learns the size before the time line starts; the second is on it.
            if (m_grabs == 1) m_start = std::chrono::steady_clock::now();
            if (m_grabs > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                if (std::chrono::steady_clock::now() - m_start >= std::chrono::milliseconds(1000)) m_recording = 0;
            }
            return FakeGrabber::Grab(l, t, w, h, f);
        }
        std::atomic<int>& m_recording;
        std::chrono::steady_clock::time_point m_start;
    };
    std::atomic<int> recording{1};
    SlowGrabber grabber(recording);
    RecordParams params = Area(64, 48);
    params.path = m_dir + "/slow.avi";
    RecordStats stats;
    ASSERT_EQ(RecordVideo(params, grabber, recording, stats), RecordResult::Done);
    EXPECT_LE(stats.framesWritten.load(), 7);
    const VideoProbe probe = ProbeVideo(params.path);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.frames, stats.framesWritten.load());
    EXPECT_GE(probe.timeLine, 15) << probe.seconds;
    EXPECT_GE(probe.seconds, 0.75);
}

TEST_F(ScreenRecordingTest, AFrameThatCannotBeHadEndsWithAPlayableFile) {
    RecordParams params = Area(64, 48);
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
    RecordParams params = Area(64, 48);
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
