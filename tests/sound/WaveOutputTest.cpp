// What the mixer really produced: OpenAL Soft's wave driver writes the mixed output to a WAV file.
// The driver is chosen once per process when the library starts, so the hearing tests run in a
// child process of this test program, started with a configuration file of their own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "support/RunThisTestProgram.h"
#include "support/TempFolder.h"
#include "support/SoundTestSupport.h"
#include "support/Skips.h"

using namespace ZEP;

namespace {

constexpr const char* kWaveFileVariable = "ZEP_SOUND_WAVE_FILE";

// The 16-bit samples of the WAV file's data chunk (all channels interleaved).
std::vector<int16_t> ReadWaveSamples(const std::string& path) {
  std::string bytes = zeptest::ReadText(path);
  std::vector<int16_t> samples;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return samples;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      size_t begin = at + 8;
      // While the device is open the size is not written yet; the data runs to the end of the file.
      size_t end = (size == 0 || size == 0xFFFFFFFFu || begin + size > bytes.size()) ? bytes.size() : begin + size;
      samples.resize((end - begin) / 2);
      std::memcpy(samples.data(), bytes.data() + begin, samples.size() * 2);
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  return samples;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

// The hearing tests, run only inside the child process that has the wave driver.
class Heard : public zeptest::SoundTest {
 protected:
  void SetUp() override {
    const char* file = std::getenv(kWaveFileVariable);
    if (file == nullptr) ZEP_SKIP_BY_DESIGN("runs in the child process started by WaveDriver.HearingTests");
    WaveFile = file;
    SoundTest::SetUp();
  }
  // Closes the device, which completes the file, and gives what was mixed.
  std::vector<int16_t> Output() {
    Sounds().Shutdown();
    return ReadWaveSamples(WaveFile);
  }

  std::string WaveFile;
};

}  // namespace

TEST(WaveDriver, HearingTests) {
  if (std::getenv(kWaveFileVariable) != nullptr) ZEP_SKIP_BY_DESIGN("already the child process");
  zeptest::TempFolder folder;
  ASSERT_FALSE(folder.Path.empty());
  const std::string wave = folder / "mixed.wav";
  const std::string config = folder / "alsoft.conf";
  zeptest::WriteText(config, "[general]\ndrivers=wave\nchannels=stereo\nfrequency=44100\nsample-type=int16\n"
                             "dither=false\n[wave]\nfile=" + wave + "\n");

  const int status = zeptest::RunThisTestProgram(
      "Heard.*", {"ALSOFT_CONF=" + config, "ALSOFT_DRIVERS=wave", std::string(kWaveFileVariable) + "=" + wave},
      {"ALSOFT_", kWaveFileVariable});
  ASSERT_NE(status, -1) << "the hearing tests could not be started";
  ASSERT_TRUE(WIFEXITED(status)) << "the hearing tests crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a hearing test failed; its output is above";
}

TEST_F(Heard, APlayedSoundIsInTheMixedOutput) {
  Start();
  Sounds().Play("long");
  zeptest::UpdateFor(Sounds(), 150);
  std::vector<int16_t> samples = Output();
  ASSERT_GT(samples.size(), 44100u / 10);  // at least a tenth of a second was mixed
  EXPECT_GT(Peak(samples), 3000);
}

TEST_F(Heard, AGroupVolumeOfZeroSilencesItsSounds) {
  Sounds().SetGroupVolume(0.0f, "sounds");
  Start();
  Sounds().Play("long");
  zeptest::UpdateFor(Sounds(), 150);
  ASSERT_TRUE(Sounds().IsPlaying("long"));
  std::vector<int16_t> samples = Output();
  ASSERT_GT(samples.size(), 44100u / 10);
  EXPECT_EQ(Peak(samples), 0);
}

TEST_F(Heard, EverySoundOfTheGameSoundListPlaysThroughTheManager) {
  App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  Sounds().Init();
  ASSERT_TRUE(Sounds().HasDevice());
  ASSERT_TRUE(Sounds().LoadSounds("xml/sounds.xml"));

  pugi::xml_document list;
  ASSERT_TRUE(list.load_file((std::string(ZEP_SOURCE_DIR) + "/Resources/xml/sounds.xml").c_str()));
  int count = 0;
  for (pugi::xml_node node : list.document_element().children("sound")) {
    std::string name = node.attribute("name").as_string();
    ++count;
    CSound& sound = Sound(name);
    ASSERT_TRUE(sound.IsLoaded()) << name;
    Sounds().Play(name);
    unsigned int source = sound.GetSource();
    ASSERT_NE(source, 0u) << name;
    // The mixer has taken samples from it.
    EXPECT_TRUE(zeptest::UpdateUntil(Sounds(), [&] { return zeptest::SourceInt(source, AL_SAMPLE_OFFSET) > 0; }, 500))
        << name;
    Sounds().Stop(name);
  }
  EXPECT_GT(count, 0);
  EXPECT_GT(Peak(Output()), 1000);
}
