#pragma once
// WAVE images: finding the "fmt " and "data" chunks, and the stream from which the audio output
// pulls the samples (once or in a loop, from a start position).
#include "sharedlib/core/LumoExport.h"

#include <QIODevice>

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace lumo {

struct LUMO_API WaveImage {
    uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    const uint8_t* samples = nullptr;  // inside the image
    uint32_t length = 0;
};

// Walks the chunks from offset 12 to the end the RIFF size gives (never beyond size); the first
// "fmt " chunk and a "data" chunk, in either order. False for a damaged or truncated image or a
// "fmt " chunk shorter than 14 bytes.
LUMO_API bool ParseWave(const uint8_t* image, size_t size, WaveImage& out);

class LUMO_API CWaveStream : public QIODevice {
public:
    CWaveStream();
    void SetSamples(const uint8_t* samples, uint32_t length);
    // Plays from min(start, length); a looping stream wraps to the start at the end.
    void Start(uint32_t start, bool loop);
    void Stop();  // keeps the position
    bool IsPlaying() const;
    bool IsLooping() const;
    uint32_t Position() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable std::mutex m_lock;  // the audio output may pull from its own thread
    const uint8_t* m_samples = nullptr;
    uint32_t m_length = 0;
    uint32_t m_position = 0;
    bool m_playing = false;
    bool m_loop = false;
};

}  // namespace lumo
