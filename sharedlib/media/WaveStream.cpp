/*
 * Finds the format and samples in a WAVE image and hands the samples out as a sequential read-only
 * device. ParseWave copies no samples: its result points into the image, and SetSamples keeps such
 * a pointer, so the image must outlive its use by the stream. Start and Stop set the state that
 * readData follows when the output pulls, and readData itself ends a sound that has run out. One
 * non-recursive mutex guards that state, so a method holding it must not call another that locks.
 */
#include "sharedlib/media/WaveStream.h"

#include <algorithm>
#include <cstring>

namespace lumo {

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 hex
// reads as 44100.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool ParseWave(const uint8_t* image, size_t size, WaveImage& out) {
    if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return false;
    size_t end = std::min<size_t>(size, size_t(8) + Le32(image + 4));
    WaveImage found;
    bool haveFormat = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= end) {
        const uint8_t* chunk = image + at;
        uint32_t chunkSize = Le32(chunk + 4);
        size_t body = at + 8;
        // The loop has checked that body is at most end, so the subtraction cannot wrap.
        if (chunkSize > end - body) return false;  // a chunk that runs past the image
        if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 14) return false;
            const uint8_t* f = image + body;
            found.formatTag = Le16(f);
            found.channels = Le16(f + 2);
            found.sampleRate = Le32(f + 4);
            found.blockAlign = Le16(f + 12);
            // A 14-byte chunk has no bit depth, so it is worked out from the block size: 4 bytes
            // for 2 channels give 8 * 4 / 2 = 16.
            found.bitsPerSample = chunkSize >= 16 ? Le16(f + 14)
                : static_cast<uint16_t>(found.channels ? 8 * found.blockAlign / found.channels : 0);
            haveFormat = true;
        } else if (!haveData && std::memcmp(chunk, "data", 4) == 0) {
            found.samples = image + body;
            found.length = chunkSize;
            haveData = true;
        }
        if (haveFormat && haveData) {
            // out is written only here, so a false result leaves it as it was.
            out = found;
            return true;
        }
        // Chunks are padded to an even length: a body of 5 bytes is skipped as 6.
        at = body + chunkSize + (chunkSize & 1);
    }
    return false;
}

CWaveStream::CWaveStream() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }  // unbuffered: the position is what the output took

void CWaveStream::SetSamples(const uint8_t* samples, uint32_t length) {
    std::lock_guard guard(m_lock);
    m_samples = samples;
    m_length = length;
    m_position = 0;
    m_playing = false;
}

// start counts bytes, not sample frames. At or past the end, a single pass ends at the first read,
// while a loop goes on from 0.
void CWaveStream::Start(uint32_t start, bool loop) {
    std::lock_guard guard(m_lock);
    m_position = std::min(start, m_length);
    m_loop = loop;
    m_playing = true;
}

void CWaveStream::Stop() {
    std::lock_guard guard(m_lock);
    m_playing = false;
}

bool CWaveStream::IsPlaying() const {
    std::lock_guard guard(m_lock);
    return m_playing;
}

bool CWaveStream::IsLooping() const {
    std::lock_guard guard(m_lock);
    return m_loop;
}

uint32_t CWaveStream::Position() const {
    std::lock_guard guard(m_lock);
    return m_position;
}

qint64 CWaveStream::bytesAvailable() const {
    std::lock_guard guard(m_lock);
    if (!m_playing) return QIODevice::bytesAvailable();
    // The position never exceeds the length, so the difference cannot wrap. At position 400 of
    // 1000, a single pass reports 600 and a loop 1000.
    return (m_loop ? qint64(m_length) : qint64(m_length - m_position)) + QIODevice::bytesAvailable();
}

qint64 CWaveStream::readData(char* data, qint64 maxSize) {
    std::lock_guard guard(m_lock);
    qint64 done = 0;
    while (m_playing && done < maxSize) {
        if (m_position >= m_length) {
            // The test for a length of 0 keeps an empty loop from running forever.
            if (!m_loop || m_length == 0) {
                m_playing = false;
                break;
            }
            m_position = 0;
        }
        // Looping over 10 bytes from position 8, a request for 5 copies 2, wraps, copies 3 and
        // leaves the position at 3.
        qint64 n = std::min<qint64>(maxSize - done, m_length - m_position);
        std::memcpy(data + done, m_samples + m_position, static_cast<size_t>(n));
        m_position += static_cast<uint32_t>(n);
        done += n;
    }
    // A sound that reached its end stops at once, so that its state reads as the device's does.
    if (m_playing && !m_loop && m_position >= m_length) m_playing = false;
    // A stopped stream gives 0, which means no data now; -1 would signal an error.
    return done;
}

}  // namespace lumo
