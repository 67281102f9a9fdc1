// The WAVE reader, the conversion to the device's format, and the sound service on the headless
// backend: what is played, cut off and beeped, and how long a synchronous play blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/WindowManager.h"
#include "platform/resource/Resources.h"
#include "platform/sound/SoundService.h"
#include "platform/sound/Wave.h"
#include "tests/support/Files.h"
#include "tests/support/Harness.h"

using namespace plat;

namespace {

constexpr int kDeviceRate = kAudioRate;  // what the headless device reports

std::vector<uint8_t> ReadSourceFile(const std::string& relative) {
    if (!test::GetEnv("TARNWICK_SOURCE_DIR")) {
        ADD_FAILURE() << "TARNWICK_SOURCE_DIR is not set; run the test through ctest";
        return {};
    }
    std::ifstream in(test::SourcePath(relative), std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Shipped(const std::string& file) {
    return ReadSourceFile("resources/sound/" + file);
}

std::vector<uint8_t> Fixture(const std::string& file) {
    return ReadSourceFile("tests/fixtures/wave/" + file);
}

// A WAVE image built in the test: PCM with the given format and sample bytes.
std::vector<uint8_t> MakeWave(uint32_t rate, uint16_t channels, uint16_t bits,
                              const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    uint32_t padded = static_cast<uint32_t>(data.size() + (data.size() & 1));
    tag("RIFF");
    put32(4 + 24 + 8 + padded);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    put32(rate * align);
    put16(align);
    put16(bits);
    tag("data");
    put32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
    return out;
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> out;
    for (int16_t v : values) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}

struct ShippedSound {
    const char* file;
    uint32_t rate;
    double lengthMs;  // the length the program's sounds are made to
};

const ShippedSound kShipped[] = {
    {"click.wav", 8000, 3},    {"zoom.wav", 8000, 1270},   {"correct.wav", 22050, 1260},
    {"wrong.wav", 8000, 1000}, {"arrow.wav", 11025, 1320}, {"nosound.wav", 8000, 0.375},
};

// Broken images and the words the reader's refusal must contain.
struct BrokenImage {
    const char* file;
    const char* error;
    bool fitsItsHeader;  // the RIFF header's size does not exceed the file, so a bare pointer is
                         // safe
};

const BrokenImage kBroken[] = {
    {"header_only.wav", "cut off", false},
    {"truncated.wav", "cut off", false},
    {"riff_size_lies.wav", "RIFF chunk lies", false},
    {"data_size_lies.wav", "'data' chunk at offset 36 says 4000 bytes", true},
    {"fmt_size_lies.wav", "'fmt ' chunk at offset 12 says 65535 bytes", true},
    {"fmt_too_short.wav", "fmt chunk has 14 bytes", true},
    {"chunk_header_cut.wav", "chunk header at offset 444 is cut off", true},
    {"not_pcm_float.wav", "format tag 0x0003 is not PCM", true},
    {"not_pcm_adpcm.wav", "format tag 0x0002 is not PCM", true},
    {"bits_24.wav", "24 bits per sample", true},
    {"channels_3.wav", "3 channels", true},
    {"channels_0.wav", "0 channels", true},
    {"zero_rate.wav", "sample rate is 0", true},
    {"block_align_lies.wav", "block align 2 does not match", true},
    {"no_data.wav", "no data chunk", true},
    {"no_fmt.wav", "no fmt chunk", true},
    {"not_wave.wav", "not 'WAVE'", true},
    {"not_riff.wav", "not a RIFF image", true},
};

int SignChanges(const std::vector<int16_t>& s) {
    int changes = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++changes;
    return changes;
}

}  // namespace

// --- The reader ---

TEST(WaveReader, EveryShippedSoundParsesWithItsRateAndLength) {
    for (const ShippedSound& s : kShipped) {
        SCOPED_TRACE(s.file);
        std::vector<uint8_t> bytes = Shipped(s.file);
        Result<Wave> r = ParseWave(bytes);
        ASSERT_TRUE(r) << r.Error().message;
        EXPECT_EQ(r->format, (WaveFormat{s.rate, 1, 8}));
        EXPECT_NEAR(r->LengthMs(), s.lengthMs, 1.0);
        EXPECT_EQ(r->DurationMs(), static_cast<uint32_t>(std::ceil(s.lengthMs)));
    }
}

TEST(WaveReader, BrokenImagesAreRefusedWithTheReason) {
    for (const BrokenImage& b : kBroken) {
        SCOPED_TRACE(b.file);
        std::vector<uint8_t> bytes = Fixture(b.file);
        ASSERT_FALSE(bytes.empty());
        Result<Wave> r = ParseWave(bytes);
        EXPECT_FALSE(r);
        EXPECT_NE(r.Error().message.find(b.error), std::string::npos) << r.Error().message;
    }
}

TEST(WaveReader, EveryCutOfAnImageIsRefused) {
    // Copies of exactly the cut length, so that a read past the end is one past the allocation.
    for (const char* file : {"click.wav", "nosound.wav"}) {
        std::vector<uint8_t> whole = Shipped(file);
        ASSERT_TRUE(ParseWave(whole));
        for (size_t n = 0; n < whole.size(); ++n) {
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
            Result<Wave> r = ParseWave(cut);
            EXPECT_FALSE(r) << file << " cut to " << n << " bytes";
            EXPECT_FALSE(r.Error().message.empty());
        }
    }
}

TEST(WaveReader, UnusualButSoundImagesAreRead) {
    struct Case {
        const char* file;
        WaveFormat format;
        uint32_t frames;
    } cases[] = {
        {"stereo16_44100.wav", {44100, 2, 16}, 4410},
        {"odd_chunk_first.wav", {11025, 1, 8}, 1103},       // LIST with a pad byte, fmt of 18, fact
        {"mono16_partial_frame.wav", {16000, 1, 16}, 800},  // the odd last byte is no frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> bytes = Fixture(c.file);
        Result<Wave> r = ParseWave(bytes);
        ASSERT_TRUE(r) << r.Error().message;
        EXPECT_EQ(r->format, c.format);
        EXPECT_EQ(r->Frames(), c.frames);
    }
}

TEST(WaveReader, TrailingBytesAfterTheRiffChunkAreIgnoredAndAMissingLastPadIsForgiven) {
    std::vector<uint8_t> image = MakeWave(8000, 1, 8, {0x80, 0x90, 0xA0});  // odd: padded
    std::vector<uint8_t> longer = image;
    longer.insert(longer.end(), {'j', 'u', 'n', 'k'});
    Result<Wave> r = ParseWave(longer);
    ASSERT_TRUE(r) << r.Error().message;
    EXPECT_EQ(r->Frames(), 3u);
    // The same image whose RIFF size leaves the pad byte out, and without it.
    std::vector<uint8_t> unpadded(image.begin(), image.end() - 1);
    unpadded[4] -= 1;
    r = ParseWave(unpadded);
    ASSERT_TRUE(r) << r.Error().message;
    EXPECT_EQ(r->Frames(), 3u);
}

// --- Conversion to the device's format ---

TEST(WaveConversion, SamplesBecomeSigned16BitMono) {
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        std::vector<int16_t> expected;
    } cases[] = {
        {"8-bit is centred at 128 and scaled",
         MakeWave(kDeviceRate, 1, 8, {0x00, 0x80, 0xFF, 0x81}),
         {-32768, 0, 32512, 256}},
        {"16-bit mono passes unchanged",
         MakeWave(kDeviceRate, 1, 16, Samples16({-32768, -1, 0, 32767})),
         {-32768, -1, 0, 32767}},
        {"stereo frames are averaged",
         MakeWave(kDeviceRate, 2, 16, Samples16({1000, 3000, -200, -400, 32767, 32767})),
         {2000, -300, 32767}},
        {"8-bit stereo too", MakeWave(kDeviceRate, 2, 8, {0x00, 0xFF, 0x90, 0x90}), {-128, 4096}},
        {"doubling the rate interpolates between frames",
         MakeWave(kDeviceRate / 2, 1, 16, Samples16({0, 1000, -3000})),
         {0, 500, 1000, -1000, -3000, -3000}},
        {"halving the rate takes every other frame",
         MakeWave(kDeviceRate * 2, 1, 16, Samples16({0, 7, 100, 7, 200, 7, 300, 7})),
         {0, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result<Wave> r = ParseWave(c.image);
        ASSERT_TRUE(r) << r.Error().message;
        EXPECT_EQ(ConvertWave(*r, kDeviceRate), c.expected);
    }
}

TEST(WaveConversion, ChangingTheRateKeepsTheLength) {
    // One second of 8-bit sound at 8000 Hz is one second at 22050 Hz.
    std::vector<uint8_t> ramp(8000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i % 256);
    std::vector<uint8_t> image = MakeWave(8000, 1, 8, ramp);  // the parsed wave points into it
    Result<Wave> r = ParseWave(image);
    ASSERT_TRUE(r);
    std::vector<int16_t> out = ConvertWave(*r, 22050);
    EXPECT_EQ(out.size(), 22050u);
    // Interpolated values stay between their neighbours: within a ramp step, never beyond it.
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i + 1] >= out[i]) {
            EXPECT_LE(out[i + 1] - out[i], 256) << "at " << i;
        }
    }

    for (const ShippedSound& s : kShipped) {
        SCOPED_TRACE(s.file);
        std::vector<uint8_t> bytes = Shipped(s.file);
        Result<Wave> w = ParseWave(bytes);
        ASSERT_TRUE(w);
        for (int device : {8000, 22050, 44100, 48000}) {
            double ms = ConvertWave(*w, device).size() * 1000.0 / device;
            EXPECT_NEAR(ms, w->LengthMs(), 1000.0 / device) << "at " << device << " Hz";
        }
    }
}

TEST(WaveConversion, ASteadyLevelStaysSteadyAtAnyRate) {
    std::vector<uint8_t> image = MakeWave(11025, 1, 8, std::vector<uint8_t>(1103, 0xC0));
    Result<Wave> r = ParseWave(image);
    ASSERT_TRUE(r);
    for (int device : {8000, 22050, 48000}) {
        std::vector<int16_t> out = ConvertWave(*r, device);
        ASSERT_FALSE(out.empty());
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0x40 * 256; }))
            << device;
    }
    EXPECT_TRUE(ConvertWave(*r, 0).empty());
}

// --- The sound service on the headless backend ---

class SoundTest : public ::testing::Test {
  protected:
    test::Harness h;
    std::vector<uint8_t> zoom = Shipped("zoom.wav");
    std::vector<uint8_t> click = Shipped("click.wav");
    std::vector<uint8_t> correct = Shipped("correct.wav");
    std::vector<uint8_t> nosound = Shipped("nosound.wav");

    const std::vector<SoundLogEntry>& Log() { return h.Backend().SoundLog(); }
    static size_t DeviceSamples(const std::vector<uint8_t>& image) {
        return ConvertWave(*ParseWave(image), kDeviceRate).size();
    }
};

// The service is the platform's: a new platform has a new one, and without one all is silent.
TEST(SoundService, EachPlatformHasItsOwnAndWithoutOneThereIsNoSound) {
    {
        test::Harness first;
        SetMmsystemVersionForTest(0x0100);
        EXPECT_EQ(mmsystemGetVersion(), 0x0100);
    }
    EXPECT_EQ(mmsystemGetVersion(), 0);
    EXPECT_FALSE(MessageBeep(MB_OK));
    test::Harness second;
    EXPECT_EQ(mmsystemGetVersion(), kMmsystemVersion);
    EXPECT_TRUE(MessageBeep(MB_ICONHAND));
    ASSERT_EQ(second.Backend().SoundLog().size(), 1u);
    EXPECT_EQ(second.Backend().SoundLog()[0].label, "beep 16");
}

TEST_F(SoundTest, VersionWordTellsWhetherThereIsADevice) {
    EXPECT_EQ(mmsystemGetVersion(), 0x030A);
    SetMmsystemVersionForTest(0x030B);
    EXPECT_EQ(mmsystemGetVersion(), 0x030B);
    EXPECT_TRUE(MessageBeep(MB_OK));  // the device is there all the same
    SetMmsystemVersionForTest(std::nullopt);
    EXPECT_EQ(mmsystemGetVersion(), 0x030A);
}

TEST_F(SoundTest, ASynchronousPlayBlocksForTheSoundsLengthOnTheClock) {
    for (const ShippedSound& s : kShipped) {
        SCOPED_TRACE(s.file);
        std::vector<uint8_t> image = Shipped(s.file);
        h.Backend().ClearSoundLog();
        uint32_t start = h.Now();
        EXPECT_TRUE(sndPlaySound(image.data(), SND_MEMORY | SND_SYNC));
        EXPECT_EQ(h.Now() - start, static_cast<uint32_t>(std::ceil(s.lengthMs)));
        ASSERT_EQ(Log().size(), 1u);  // the one before had ended: nothing to cut off
        EXPECT_EQ(Log()[0].kind, SoundLogEntry::Play);
        EXPECT_EQ(Log()[0].time, start);
        EXPECT_EQ(Log()[0].samples, DeviceSamples(image));
        EXPECT_EQ(Log()[0].label, "wave");
    }
}

TEST_F(SoundTest, TheLogNamesTheEmbeddedSoundThatPlayed) {
    for (const char* name : {"SOUND_CLICK", "SOUND_ZOOM", "SOUND_CORRECT", "SOUND_WRONG",
                             "SOUND_ARROW", "SOUND_NOSOUND"}) {
        SCOPED_TRACE(name);
        auto found = FindResource("WAVE", name);
        ASSERT_TRUE(found);
        h.Backend().ClearSoundLog();
        EXPECT_TRUE(sndPlaySound(found->data(), SND_MEMORY | SND_ASYNC));
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().back().label, name);
        h.Backend().AdvanceClock(2000);
    }
}

TEST_F(SoundTest, AnAsynchronousPlayReturnsAtOnceAndASecondPlayCutsTheFirstOff) {
    EXPECT_TRUE(sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC));
    EXPECT_EQ(h.Now(), 0u);
    h.Backend().AdvanceClock(100);
    EXPECT_TRUE(sndPlaySound(click.data(), SND_MEMORY | SND_ASYNC));
    h.Backend().AdvanceClock(500);  // the click has long ended
    EXPECT_TRUE(sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC));
    ASSERT_EQ(Log().size(), 4u);
    EXPECT_EQ(Log()[0].kind, SoundLogEntry::Play);
    EXPECT_EQ(Log()[0].samples, DeviceSamples(zoom));
    EXPECT_EQ(Log()[1].kind, SoundLogEntry::Stop);
    EXPECT_EQ(Log()[1].time, 100u);
    EXPECT_EQ(Log()[2].kind, SoundLogEntry::Play);
    EXPECT_EQ(Log()[2].time, 100u);
    EXPECT_EQ(Log()[2].samples, DeviceSamples(click));
    EXPECT_EQ(Log()[3].kind, SoundLogEntry::Play);
    EXPECT_EQ(Log()[3].time, 600u);
}

TEST_F(SoundTest, TheSilentSoundPlayedSynchronouslyCutsOffWhatPlaysAndReturnsAlmostAtOnce) {
    sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC);
    h.Backend().AdvanceClock(300);
    EXPECT_TRUE(sndPlaySound(nosound.data(), SND_MEMORY | SND_SYNC));
    EXPECT_LE(h.Now(), 301u);
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[1].kind, SoundLogEntry::Stop);
    EXPECT_EQ(Log()[1].time, 300u);
    EXPECT_EQ(Log()[2].samples, DeviceSamples(nosound));
}

TEST_F(SoundTest, ANullImageStopsWhatPlaysAndPlaysNothing) {
    for (unsigned mode : {SND_ASYNC, SND_SYNC}) {
        h.Backend().ClearSoundLog();
        sndPlaySound(correct.data(), SND_MEMORY | SND_ASYNC);
        uint32_t before = h.Now();
        EXPECT_FALSE(sndPlaySound(nullptr, SND_MEMORY | mode));
        EXPECT_EQ(h.Now(), before);
        ASSERT_EQ(Log().size(), 2u);
        EXPECT_EQ(Log()[1].kind, SoundLogEntry::Stop);
        h.Backend().AdvanceClock(2000);
    }
}

TEST_F(SoundTest, ABrokenImageStopsWhatPlaysAndPlaysNothing) {
    for (const BrokenImage& b : kBroken) {
        SCOPED_TRACE(b.file);
        std::vector<uint8_t> bytes = Fixture(b.file);
        for (bool bare : {false, true}) {
            if (bare && !b.fitsItsHeader) continue;
            h.Backend().ClearSoundLog();
            sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC);
            uint32_t before = h.Now();
            bool played = bare ? sndPlaySound(bytes.data(), SND_MEMORY | SND_SYNC)
                               : PlaySoundImage(bytes, SND_MEMORY | SND_SYNC);
            EXPECT_FALSE(played);
            EXPECT_EQ(h.Now(), before);
            std::vector<std::string> said = h.Backend().TakeDiagnostics();
            ASSERT_EQ(said.size(), 1u);  // told once, why
            EXPECT_EQ(said[0].rfind("sound: a WAVE image was not played: ", 0), 0u) << said[0];
            ASSERT_EQ(Log().size(), 2u);
            EXPECT_EQ(Log()[1].kind, SoundLogEntry::Stop);
            h.Backend().AdvanceClock(2000);
        }
    }
}

TEST_F(SoundTest, OnlyMemoryImagesArePlayed) {
    sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC);
    EXPECT_FALSE(sndPlaySound(click.data(), SND_ASYNC));
    EXPECT_FALSE(sndPlaySound(nullptr, SND_SYNC));
    EXPECT_EQ(Log().size(), 1u);  // the zoom plays on
}

TEST_F(SoundTest, TheTwoBeepsAreDistinctShortTonesThatDoNotBlock) {
    struct Case {
        unsigned type;
        const char* label;
        double freq;
        double seconds;
    } cases[] = {{MB_OK, "beep 0", 880, 0.090},
                 {MB_ICONHAND, "beep 16", 220, 0.250},
                 {0xFFFFFFFFu, "beep 0", 880, 0.090}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        h.Backend().ClearSoundLog();
        h.Backend().AdvanceClock(1000);
        uint32_t before = h.Now();
        EXPECT_TRUE(MessageBeep(c.type));
        EXPECT_EQ(h.Now(), before);
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].label, c.label);
        const std::vector<int16_t>& s = h.Backend().LastSamples();
        EXPECT_NEAR(static_cast<double>(s.size()), c.seconds * kDeviceRate, 1.0);
        EXPECT_NEAR(SignChanges(s), 2 * c.freq * c.seconds, 3);
        // Soft edges: it starts and ends near silence, and is loudest in between.
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 16000);
        EXPECT_LT(std::abs(s.front()), peak / 50);
        EXPECT_LT(std::abs(s.back()), peak / 50);
    }
}

TEST_F(SoundTest, ABeepCutsOffWhatPlays) {
    sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC);
    h.Backend().AdvanceClock(10);
    MessageBeep(MB_ICONHAND);
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[1].kind, SoundLogEntry::Stop);
    EXPECT_EQ(Log()[2].label, "beep 16");
}

TEST_F(SoundTest, WithoutADeviceEverythingIsSilent) {
    h.Backend().SetAudioAvailable(false);
    EXPECT_EQ(mmsystemGetVersion(), 0);
    EXPECT_FALSE(sndPlaySound(correct.data(), SND_MEMORY | SND_SYNC));
    EXPECT_FALSE(sndPlaySound(zoom.data(), SND_MEMORY | SND_ASYNC));
    EXPECT_FALSE(sndPlaySound(nullptr, SND_MEMORY));
    EXPECT_FALSE(MessageBeep(MB_OK));
    EXPECT_FALSE(MessageBeep(MB_ICONHAND));
    EXPECT_EQ(h.Now(), 0u);
    EXPECT_TRUE(Log().empty());
    // The device is tried once: one that turns up later is not used.
    h.Backend().SetAudioAvailable(true);
    EXPECT_EQ(mmsystemGetVersion(), 0);
    EXPECT_FALSE(MessageBeep(MB_OK));
    EXPECT_TRUE(Log().empty());
}

TEST_F(SoundTest, ASynchronousPlayInsideTheProgramHoldsItUpForTheSoundsLength) {
    uint32_t returnedAt = 0;
    h.Start([&] {
        sndPlaySound(correct.data(), SND_MEMORY | SND_SYNC);
        returnedAt = GetTickCount();
        return 0;
    });
    h.RunUntilIdle();
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(returnedAt, 1260u);
}
