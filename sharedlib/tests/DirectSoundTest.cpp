/*
 * Checks the wave parser and the sound object with small wave images assembled in memory. The
 * helpers build an image from the inside out: fields, chunks, then the RIFF frame around them.
 * Parser tests reorder or damage that image. Playback tests load it with Create, start it with
 * Play and then read from GetSource in place of an audio device, so the bytes pulled show the
 * position, looping and the end of the sound.
 */
#include "TestSupport.h"

#include "sharedlib/media/DirectSound.h"
#include "sharedlib/media/WaveStream.h"

#include <gtest/gtest.h>

#include <QIODevice>

#include <cstdint>
#include <string>

namespace {

// Writes the low byte first, whatever the byte order of the machine: 8000 is 0x1F40 and becomes 40
// 1F 00 00.
std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// The size field holds the length without padding. A body of 3 bytes such as "abc" is stored with
// size 3 followed by one zero byte, so the next chunk starts at an even offset.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// 16-bit mono PCM at 8 kHz; the fmt chunk cut to fmtSize bytes.
std::string Format(size_t fmtSize = 16) {
    // The fields depend on each other: 2 bytes per frame times 8000 frames gives 16000 bytes per
    // second. The last field, bits per sample, occupies bytes 14 and 15, so Format(14) drops
    // exactly that one.
    std::string fmt = Le16(1) + Le16(1) + Le32(8000) + Le32(16000) + Le16(2) + Le16(16);
    return Chunk("fmt ", fmt.substr(0, fmtSize));
}

// The RIFF size counts what follows it, hence 4 for "WAVE" plus the chunks.
std::string Riff(const std::string& chunks) { return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

// Each byte names its own offset, so the text read back shows where playback began and stopped.
const std::string kSamples = "0123456789";

bool Parses(const std::string& image, lumo::WaveImage& wave) {
    return lumo::ParseWave(reinterpret_cast<const uint8_t*>(image.data()), image.size(), wave);
}

std::string Pull(QIODevice* source, qint64 bytes) { return source->read(bytes).toStdString(); }

TEST(WaveParsing, FindsFormatAndDataInEitherOrder) {
    struct Case { const char* name; std::string image; uint16_t bits; };
    const Case cases[] = {
        {"fmt first", Riff(Format() + Chunk("data", kSamples)), 16},
        {"data first", Riff(Chunk("data", kSamples) + Format()), 16},
        {"odd chunk padded", Riff(Chunk("LIST", "abc") + Format() + Chunk("data", kSamples)), 16},
        {"14-byte fmt", Riff(Format(14) + Chunk("data", kSamples)), 16},
    };
    for (const Case& c : cases) {
        lumo::WaveImage wave;
        ASSERT_TRUE(Parses(c.image, wave)) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave.samples), wave.length), kSamples) << c.name;
        EXPECT_EQ(wave.sampleRate, 8000u) << c.name;
        EXPECT_EQ(wave.channels, 1) << c.name;
        // The 14-byte format has no bits field, yet 16 is expected for it too.
        EXPECT_EQ(wave.bitsPerSample, c.bits) << c.name;
    }
}

TEST(WaveParsing, RefusesBrokenImages) {
    std::string good = Riff(Format() + Chunk("data", kSamples));
    std::string liesAboutData = good;
    // The last 14 bytes are the size field and the ten samples, so this overwrites the size of the
    // data chunk alone. It now claims 1000 bytes where 10 exist.
    liesAboutData.replace(good.size() - kSamples.size() - 4, 4, Le32(1000));
    std::string wrongRiffSize = "RIFF" + Le32(8) + good.substr(8);  // ends before the chunks
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"fmt of 12 bytes", Riff(Format(12) + Chunk("data", kSamples))},
        {"no data", Riff(Format())},
        {"truncated", good.substr(0, good.size() - 3)},
        {"data chunk lies about its size", liesAboutData},
        {"RIFF size ends early", wrongRiffSize},
    };
    for (const auto& [name, image] : cases) {
        lumo::WaveImage wave;
        EXPECT_FALSE(Parses(image, wave)) << name;
        // The same broken images go through Create as well, which must return 0 and leave the
        // object without a sound.
        CDirectSound sound;
        EXPECT_EQ(sound.Create(image.data(), image.size()), 0) << name;
        EXPECT_FALSE(sound.IsValid()) << name;
    }
}

class DirectSoundTest : public ::testing::Test {
protected:
    std::string image = Riff(Format() + Chunk("data", kSamples));
};

TEST_F(DirectSoundTest, PlaysOnceFromTheStartPosition) {
    CDirectSound sound;
    EXPECT_FALSE(sound.IsValid());
    sound.Play();  // not created: nothing
    EXPECT_FALSE(sound.IsPlaying());
    // The cast selects the overload that takes an image in memory. A plain character pointer is
    // treated as a file name, as in the file test below.
    ASSERT_EQ(sound.Create(static_cast<const void*>(image.data())), 1);  // the image's own size
    EXPECT_TRUE(sound.IsValid());
    sound.Play(4, false);
    EXPECT_TRUE(sound.IsPlaying());
    // 100 bytes are asked for but just the six from offset 4 to the end arrive. Reaching the end
    // is also what stops the playing state.
    EXPECT_EQ(Pull(sound.GetSource(), 100), "456789");
    EXPECT_FALSE(sound.IsPlaying());
    // A start beyond the end starts at the end: nothing to hear.
    sound.Play(1000, false);
    EXPECT_EQ(sound.GetPlayPosition(), kSamples.size());
    EXPECT_EQ(Pull(sound.GetSource(), 100), "");
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(DirectSoundTest, LoopWrapsAndContinueAfterPausePlaysToTheEnd) {
    CDirectSound sound;
    ASSERT_EQ(sound.Create(image.data(), image.size()), 1);
    sound.Play(0, true);
    // 25 bytes are two full rounds of ten plus five, which leaves the position at 5.
    EXPECT_EQ(Pull(sound.GetSource(), 25), "0123456789012345678901234");
    EXPECT_TRUE(sound.IsPlaying());
    sound.Pause();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(Pull(sound.GetSource(), 5), "");
    // Resumes at offset 5 but without the loop, so the rest is "56789" and the sound then ends.
    sound.Continue();
    EXPECT_FALSE(sound.IsLooping());
    EXPECT_EQ(Pull(sound.GetSource(), 100), "56789");
    EXPECT_FALSE(sound.IsPlaying());
    sound.Play(0, true);
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(DirectSoundTest, DisabledSoundIgnoresPlay) {
    CDirectSound sound;
    ASSERT_EQ(sound.Create(image.data(), image.size()), 1);
    sound.Play(0, true);
    // EnableSound returns the object, which allows the chained calls. Switching off also stops a
    // sound that is already playing.
    EXPECT_FALSE(sound.EnableSound(false).IsEnabled());
    EXPECT_FALSE(sound.IsPlaying());
    sound.Play();
    EXPECT_FALSE(sound.IsPlaying());
    sound.EnableSound(true).Play();
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(DirectSoundTest, ObjectsShareTheDeviceAndOutliveEachOther) {
    // Held by pointer so that it can be destroyed in the middle of the test, while the second
    // object is still in use.
    auto first = std::make_unique<CDirectSound>();
    CDirectSound second;
    ASSERT_EQ(first->Create(image.data(), image.size()), 1);
    ASSERT_EQ(second.Create(image.data(), image.size()), 1);
    first.reset();
    EXPECT_TRUE(second.IsValid());
    second.Play();
    EXPECT_EQ(Pull(second.GetSource(), 3), "012");
}

TEST_F(DirectSoundTest, FilesAndResourcesAreReadIntoTheObject) {
    lumotest::TempDir dir;
    lumotest::WriteFile(dir / "beep.wav", image);
    CDirectSound sound;
    EXPECT_EQ(sound.Create(dir / "missing.wav"), 0);
    ASSERT_EQ(sound.Create((dir / "beep.wav").c_str()), 1);
    // A broken file afterwards leaves the loaded sound playable.
    lumotest::WriteFile(dir / "broken.wav", image.substr(0, 20));
    // The first 20 bytes end right after the header of the fmt chunk, so there is no format to
    // read. The failed load must not discard beep.wav.
    EXPECT_EQ(sound.Create(dir / "broken.wav"), 0);
    EXPECT_TRUE(sound.IsValid());
    // Called without a loop argument this plays once: from offset 8 there are two bytes left
    // although ten are requested.
    sound.Play(8);
    EXPECT_EQ(Pull(sound.GetSource(), 10), "89");
    EXPECT_EQ(sound.Create(4711u), 0);  // no such resource beside the program
    EXPECT_EQ(sound.CreateFromResource(nullptr), 0);
}

}  // namespace
