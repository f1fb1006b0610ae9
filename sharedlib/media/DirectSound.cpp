/*
 * Turns a WAVE image from caller memory, a file or a resource file into a stream and, where the
 * default device takes the format, a sink that pulls from it. The Create overloads all end in the
 * one that takes a size, which checks the image before it gives up the old sound. Play and
 * Continue set the stream's state first and then start the sink. The device is process-wide state
 * without a lock, opened by the first Create that succeeds and dropped with the last object.
 */
#include "sharedlib/media/DirectSound.h"

#include "common/IniStore.h"
#include "platform/Paths.h"
#include "sharedlib/core/LumoSetup.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstring>

namespace {

// The device every sound of the process plays on; a null device means silence.
struct SharedDevice {
    int objects = 0;
    // Tells a null device that was looked up, and so stays silent, from one not looked up yet.
    bool open = false;
    QAudioDevice device;
};

SharedDevice& Device() {
    static SharedDevice shared;
    return shared;
}

// Looks the default output up once: a new default device is not noticed until the last object is
// gone and a later Create opens it again.
void OpenDevice() {
    SharedDevice& shared = Device();
    if (shared.open) return;
    shared.device = QMediaDevices::defaultAudioOutput();
    shared.open = true;
}

// Other pairs of tag and depth, such as 24-bit PCM, return false and leave format untouched.
bool ToAudioFormat(const lumo::WaveImage& wave, QAudioFormat& format) {
    QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
    if (wave.formatTag == 1 && wave.bitsPerSample == 8) sample = QAudioFormat::UInt8;
    else if (wave.formatTag == 1 && wave.bitsPerSample == 16) sample = QAudioFormat::Int16;
    else if (wave.formatTag == 1 && wave.bitsPerSample == 32) sample = QAudioFormat::Int32;
    else if (wave.formatTag == 3 && wave.bitsPerSample == 32) sample = QAudioFormat::Float;
    if (sample == QAudioFormat::Unknown || wave.channels == 0 || wave.sampleRate == 0) return false;
    format.setSampleFormat(sample);
    format.setChannelCount(wave.channels);
    format.setSampleRate(static_cast<int>(wave.sampleRate));
    return true;
}

}  // namespace

CDirectSound::CDirectSound() { ++Device().objects; }

CDirectSound::~CDirectSound() {
    Release();
    SharedDevice& shared = Device();
    if (--shared.objects == 0) {
        shared.device = QAudioDevice();
        shared.open = false;
    }
}

// The sink goes first because it pulls from the stream. m_owned stays, as CreateFromOwned has
// already put the new image there when this runs.
void CDirectSound::Release() {
    delete m_sink;
    m_sink = nullptr;
    m_stream.reset();
    m_waveData = nullptr;
    m_dataLength = 0;
}

int CDirectSound::Create(const void* waveImage, QWidget* window) {
    if (!waveImage) return 0;
    uint32_t riffSize = 0;
    const auto* bytes = static_cast<const uint8_t*>(waveImage);
    if (std::memcmp(bytes, "RIFF", 4) != 0) return 0;
    // RIFF stores the size low byte first and does not count the 8 bytes of tag and size: 24 08 00
    // 00 hex gives 2084, so the image has 2092 bytes.
    riffSize = uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8 | uint32_t(bytes[6]) << 16 | uint32_t(bytes[7]) << 24;
    return Create(waveImage, size_t(riffSize) + 8, window);
}

int CDirectSound::Create(const void* waveImage, size_t size, QWidget*) {
    lumo::WaveImage wave;
    if (!lumo::ParseWave(static_cast<const uint8_t*>(waveImage), size, wave)) return 0;
    QAudioFormat format;
    // A format no audio output can take would fail to make a buffer.
    if (!ToAudioFormat(wave, format)) return 0;
    // Nothing below returns 0, so a rejected image leaves the current sound as it was.
    Release();
    OpenDevice();
    m_format = wave;
    m_waveData = wave.samples;
    m_dataLength = wave.length;
    m_stream = std::make_unique<lumo::CWaveStream>();
    m_stream->SetSamples(m_waveData, m_dataLength);
    const QAudioDevice& device = Device().device;
    if (!device.isNull() && device.isFormatSupported(format)) m_sink = new QAudioSink(device, format);
    return 1;
}

int CDirectSound::CreateFromOwned(std::vector<uint8_t> image) {
    // The image of a failed Create must not replace the one a playing sound reads.
    std::vector<uint8_t> previous;
    // Swapping moves no sample bytes, so m_waveData of the current sound stays good while Create
    // runs, and after the swap back as well.
    previous.swap(m_owned);
    m_owned = std::move(image);
    if (Create(m_owned.data(), m_owned.size())) return 1;
    m_owned.swap(previous);
    return 0;
}

int CDirectSound::Create(const std::string& filePath, QWidget*) {
    std::string data;
    if (!kt::ReadWholeFile(filePath, data)) return 0;
    return CreateFromOwned(std::vector<uint8_t>(data.begin(), data.end()));
}

int CDirectSound::Create(const char* filePath, QWidget* window) {
    return filePath ? Create(std::string(filePath), window) : 0;
}

int CDirectSound::CreateFromResource(const char* resourceName, QWidget* window) {
    if (!resourceName || !*resourceName) return 0;
    std::string path = kt::ResolvePath(kt::JoinPath(lumo::GetLibProgramFolder(),
        std::string("res/wave_") + resourceName + ".wav"));
    return kt::PathExists(path) ? Create(path, window) : 0;
}

int CDirectSound::Create(unsigned resourceId, QWidget* window) {
    return CreateFromResource(std::to_string(resourceId).c_str(), window);
}

void CDirectSound::StartOutput() {
    if (!m_sink) return;
    m_sink->stop();
    m_sink->start(m_stream.get());
}

void CDirectSound::Play(uint32_t start, bool loop) {
    if (!IsValid() || !m_enabled) return;
    // The stream must count as playing before the sink pulls, since it hands out no bytes
    // otherwise.
    m_stream->Start(start, loop);
    StartOutput();
}

void CDirectSound::Stop() {
    if (!IsValid()) return;
    m_stream->Stop();
    if (m_sink) m_sink->stop();
}

void CDirectSound::Pause() { Stop(); }

// Resumes for a single pass: a sound that was looping plays to its end and stops.
void CDirectSound::Continue() {
    if (!IsValid()) return;
    m_stream->Start(m_stream->Position(), false);
    StartOutput();
}

// Disabling stops the sound at its position; enabling starts nothing by itself.
CDirectSound& CDirectSound::EnableSound(bool enable) {
    m_enabled = enable;
    if (!enable) Stop();
    return *this;
}

// A WAVE with an empty data chunk passes Create but is not valid here, so Play ignores it.
bool CDirectSound::IsValid() const { return Device().open && m_stream && m_waveData && m_dataLength > 0; }
bool CDirectSound::IsPlaying() const { return m_stream && m_stream->IsPlaying(); }
bool CDirectSound::IsLooping() const { return m_stream && m_stream->IsLooping(); }
uint32_t CDirectSound::GetPlayPosition() const { return m_stream ? m_stream->Position() : 0; }
QIODevice* CDirectSound::GetSource() { return m_stream.get(); }
