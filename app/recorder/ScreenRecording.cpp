#include "app/recorder/ScreenRecording.h"

#include "app/recorder/AviWriter.h"
#include "platform/TextFormat.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

RecordRect NormalizeRect(RecordRect r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

RecordRect FitRectToScreen(RecordRect r, int screenWidth, int screenHeight) {
    r = NormalizeRect(r);
    if (r.Width() > screenWidth) {
        r.left = 0;
        r.right = screenWidth - 1;
    }
    if (r.Height() > screenHeight) {
        r.top = 0;
        r.bottom = screenHeight - 1;
    }
    if (r.left < 0) {
        r.right -= r.left;
        r.left = 0;
    }
    if (r.top < 0) {
        r.bottom -= r.top;
        r.top = 0;
    }
    if (r.right > screenWidth - 1) {
        r.left -= r.right - (screenWidth - 1);
        r.right = screenWidth - 1;
    }
    if (r.bottom > screenHeight - 1) {
        r.top -= r.bottom - (screenHeight - 1);
        r.bottom = screenHeight - 1;
    }
    return r;
}

std::string AreaInfoText(const RecordRect& r, const std::string& format) {
    return kt::FormatText(format.empty() ? "Left : %d  Top : %d  Width : %d  Height : %d" : format,
                          {r.left, r.top, r.Width(), r.Height()});
}

RecordResult RecordVideo(const RecordParams& p, IFrameGrabber& grabber, const std::atomic<int>& recording,
                         RecordStats& stats, std::string* error, const RecordClock& clock) {
    const auto now = [&clock]() -> int64_t {
        if (clock.nowMs) return clock.nowMs();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    const auto sleep = [&clock, &recording](int ms) {
        if (clock.sleepMs) return clock.sleepMs(ms, recording);
        // Waking early when the recording stops.
        for (int slept = 0; slept < ms && recording.load(); slept += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, ms - slept)));
    };
    auto setError = [&](const std::string& text) {
        if (error) *error = text;
    };
    GrabbedFrame frame;
    if (!grabber.Grab(p.left, p.top, p.width, p.height, frame)) {
        setError("Error reading a frame!");
        return RecordResult::FrameError;
    }
    grabber.ShowFlashFrame(true);
    CAviWriter avi;
    if (!avi.Open(p.path, frame.width, frame.height, p.frameRate, p.quality)) {
        grabber.ShowFlashFrame(false);
        setError(avi.GetError());
        return RecordResult::FileError;
    }
    RecordResult result = RecordResult::Done;
    const int64_t start = now();
    int64_t lastWritten = -1;
    bool first = true;
    stats.framesWritten = 0;
    while (recording.load()) {
        const int64_t elapsed = first ? 0 : now() - start;
        // The first frame was grabbed already to learn the size.
        if (!first && !grabber.Grab(p.left, p.top, p.width, p.height, frame)) {
            setError("Error reading a frame!");
            result = RecordResult::FrameError;
            break;
        }
        const int64_t number = first ? 0 : elapsed * p.frameRate / 1000;
        first = false;
        if (number > lastWritten) {
            if (!avi.WriteFrame(frame.pixels.data(), frame.stride, number)) {
                setError(avi.GetError());
                result = RecordResult::FileError;
                break;
            }
            lastWritten = number;
            stats.framesWritten = avi.FramesWritten();
            stats.currentFrame = int(number);
            stats.elapsedMs = int(elapsed);
        }
        sleep(p.intervalMs);
    }
    frame.pixels = std::vector<uint8_t>();
    grabber.ShowFlashFrame(false);
    if (!avi.Close() && result == RecordResult::Done) {
        setError(avi.GetError());
        result = RecordResult::FileError;
    }
    return result;
}

std::string MakeTemporaryName(const std::string& folder, const std::string& stem, const std::string& ext) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string path = folder + "/" + stem + ext;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return path;
        }
        std::srand(unsigned(std::time(nullptr)) + unsigned(attempt));
        path = folder + "/" + stem + std::to_string(std::rand() % 32768) + ext;
    }
    return {};
}
