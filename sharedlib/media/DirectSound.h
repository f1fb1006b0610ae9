#pragma once
// One short WAVE sound, played once or in a loop through the default audio output. All objects
// of the process share one output device. Without a sound device a sound stays silent: Create
// still succeeds and Play, Stop and Continue keep their state, so callers never see a failure.
#include "sharedlib/core/LumoExport.h"
#include "sharedlib/media/WaveStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAudioSink;
class QIODevice;
class QWidget;

class LUMO_API CDirectSound {
public:
    CDirectSound();
    virtual ~CDirectSound();
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;

    // A WAVE image in memory that the caller keeps alive as long as this object. Without a size
    // the image's own RIFF size is trusted.
    int Create(const void* waveImage, QWidget* window = nullptr);
    int Create(const void* waveImage, size_t size, QWidget* window = nullptr);
    // A "WAVE" resource of the program: the file "res/wave_<name>.wav" (or "wave_<id>.wav") in
    // the program folder.
    int CreateFromResource(const char* resourceName, QWidget* window = nullptr);
    int Create(unsigned resourceId, QWidget* window = nullptr);
    // A WAVE file, read whole into memory owned by the object. A text pointer is a path, never an
    // image.
    int Create(const std::string& filePath, QWidget* window = nullptr);
    int Create(const char* filePath, QWidget* window = nullptr);

    void Play(uint32_t start = 0, bool loop = false);
    void Stop();
    void Pause();
    void Continue();
    CDirectSound& EnableSound(bool enable = true);
    bool IsValid() const;
    bool IsEnabled() const { return m_enabled; }

    // The play state as the output sees it.
    bool IsPlaying() const;
    bool IsLooping() const;
    uint32_t GetPlayPosition() const;
    // The stream the output pulls the samples from.
    QIODevice* GetSource();

private:
    void Release();
    int CreateFromOwned(std::vector<uint8_t> image);
    void StartOutput();

    const uint8_t* m_waveData = nullptr;
    uint32_t m_dataLength = 0;
    std::unique_ptr<lumo::CWaveStream> m_stream;  // stands for the sound buffer
    QAudioSink* m_sink = nullptr;                  // none when no device plays the format
    std::vector<uint8_t> m_owned;
    lumo::WaveImage m_format;
    bool m_enabled = true;
};
