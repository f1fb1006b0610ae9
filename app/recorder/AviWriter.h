#pragma once
// An AVI file of MJPEG frames, written through FFmpeg. Frames carry their number on the
// recording's time line (frame rate per second); numbers that are skipped become empty frames of
// the file, so a slow grab leaves a gap instead of slowing the replay.
#include <cstdint>
#include <memory>
#include <string>

class CAviWriter {
public:
    CAviWriter();
    ~CAviWriter();
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;

    // Creates the file; false with the reason in GetError.
    bool Open(const std::string& path, int width, int height, int frameRate, int quality = 6500);
    bool IsOpen() const;
    // One frame of 32-bit pixels (blue, green, red, unused; 'stride' bytes a row), numbered on the
    // time line. Numbers must grow.
    bool WriteFrame(const uint8_t* pixels, int stride, int64_t number);
    // Finishes the file so that it plays; also done by the destructor.
    bool Close();
    const std::string& GetError() const { return m_error; }
    int FramesWritten() const { return m_written; }

private:
    struct Impl;
    bool Fail(const std::string& what, int code);
    bool Drain(bool flush);

    std::unique_ptr<Impl> m_impl;
    std::string m_error;
    int m_written = 0;
};
