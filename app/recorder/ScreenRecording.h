#pragma once
// The screen recorder's state and its writer loop, apart from any window: the area the user
// chose, the options of the settings dialog, and RecordVideo, which the recording thread runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A rectangle with inclusive right and bottom edges, as the recorder counts its areas.
struct RecordRect {
    int left = 0, top = 0, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const RecordRect&) const = default;
};

// Left <= right, top <= bottom.
RecordRect NormalizeRect(RecordRect r);
// Normalised, no larger than the screen and moved onto it keeping its size.
RecordRect FitRectToScreen(RecordRect r, int screenWidth, int screenHeight);
// "Left : %d  Top : %d  Width : %d  Height : %d" of a frame being chosen; with a format of the
// language file its four numbers fill that one (an empty format takes the English one).
std::string AreaInfoText(const RecordRect& r, const std::string& format = {});

// One grabbed frame: 32-bit pixels (blue, green, red, unused), 'stride' bytes a row.
struct GrabbedFrame {
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> pixels;
};

// Grabs the recording area; run on the recording thread.
class IFrameGrabber {
public:
    virtual ~IFrameGrabber() = default;
    // False when the frame cannot be had (no memory, the display went away).
    virtual bool Grab(int left, int top, int width, int height, GrabbedFrame& frame) = 0;
    // The flashing frame around the area while recording (shown, hidden), when the option is on.
    virtual void ShowFlashFrame(bool show) {}
};

// How a recording ended.
enum class RecordResult {
    Done,         // the file is complete
    FileError,    // the AVI file, its stream or a write failed
    FrameError,   // a frame could not be had: the file holds the frames before it
};

struct RecordStats {
    std::atomic<int> framesWritten{0};
    std::atomic<int> currentFrame{0};
    std::atomic<int> elapsedMs{0};
};

struct RecordParams {
    int left = 0, top = 0, width = 0, height = 0;
    int frameRate = 20;
    int intervalMs = 50;
    int quality = 6500;
    std::string path;
};

// The time of the recording loop: milliseconds since any fixed point, and a sleep that may end
// early when the recording stops. Null members take the steady clock and a real sleep.
struct RecordClock {
    std::function<int64_t()> nowMs;
    std::function<void(int ms, const std::atomic<int>& recording)> sleepMs;
};

// Grabs a frame every interval while 'recording' is set and writes it, numbered by the time since
// the start, to an AVI file. Whatever ends the loop, the file written so far is finished so that
// it plays. 'error' receives a text for the log.
RecordResult RecordVideo(const RecordParams& params, IFrameGrabber& grabber, const std::atomic<int>& recording,
                         RecordStats& stats, std::string* error = nullptr, const RecordClock& clock = {});

// A temporary file name of the recorders: folder + "/" + stem + ext when that file can be
// created exclusively, else folder + "/" + stem + a random number + ext; the folder is made when
// missing. The probe file is deleted again. Empty when no name could be created.
std::string MakeTemporaryName(const std::string& folder, const std::string& stem, const std::string& ext);
