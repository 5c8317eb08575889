// Runs the built sound generator for real and decodes what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The tool is looked for in a tools folder beside the folder holding this test program, found
// through the /proc/self/exe link. If reading the link fails, the error is dropped and the path
// falls back to ../tools/zep-soundgen relative to the working folder.
std::string ToolPath() {
  std::error_code ignored;
  fs::path self = fs::read_symlink("/proc/self/exe", ignored);
  return (self.parent_path() / ".." / "tools" / "zep-soundgen").lexically_normal().string();
}

// Wraps the text in single quotes for the shell, and turns each quote inside it into '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s', so names with spaces or quotes
// reach the tool as one argument.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct ToolRun {
  int ExitCode = -1;
  std::string Output;
};

// The 2>&1 merges standard error into the captured output, so a failing run's messages show up in
// the assertion text. If popen fails, the result keeps ExitCode -1 and an empty Output.
ToolRun RunTool(const std::vector<std::string>& arguments) {
  std::string command = Quoted(ToolPath());
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  size_t count;
  while ((count = fread(chunk, 1, sizeof chunk, pipe)) > 0) run.Output.append(chunk, count);
  int status = pclose(pipe);
  // A tool killed by a signal has no exit status, so it reports -1, the same as a failed popen.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Decoded {
  bool Opened = false;
  long Rate = 0;
  int Channels = 0;
  // Samples are interleaved, so channel c of frame i is at i * Channels + c.
  std::vector<float> Samples;  // interleaved

  // Guards the division for a file that never opened, where Channels stays 0.
  size_t Frames() const { return Channels > 0 ? Samples.size() / Channels : 0; }
  float Peak() const {
    float peak = 0.0f;
    for (float sample : Samples) peak = std::max(peak, std::fabs(sample));
    return peak;
  }
  // Root mean square of the frames [first, first + count) over every channel.
  double Rms(size_t first, size_t count) const {
    double sum = 0.0;
    size_t used = 0;
    // The window is cut off at the end of the samples, and used counts only the samples actually
    // summed. For example, with 2 channels, first 10 and count 5, it reads indices 20 to 29, which
    // is 10 samples. An empty window gives 0 rather than dividing by zero.
    for (size_t i = first * Channels; i < (first + count) * Channels && i < Samples.size(); ++i, ++used) {
      sum += Samples[i] * Samples[i];
    }
    return used ? std::sqrt(sum / used) : 0.0;
  }
};

Decoded Decode(const std::string& path) {
  Decoded decoded;
  OggVorbis_File file;
  // On failure the result keeps Opened false, Rate 0 and no samples, and the caller's ASSERT on
  // Opened stops the test.
  if (ov_fopen(path.c_str(), &file) != 0) return decoded;
  decoded.Opened = true;
  const vorbis_info* info = ov_info(&file, -1);
  decoded.Rate = info->rate;
  decoded.Channels = info->channels;
  float** pcm = nullptr;
  int section = 0;
  long frames;
  // ov_read_float returns the frames per channel and fills one array per channel. The loop
  // interleaves them into Samples and stops when it returns 0 at the end of the stream.
  while ((frames = ov_read_float(&file, &pcm, 4096, &section)) != 0) {
    if (frames < 0) continue;  // a hole in the data; decoding goes on
    for (long i = 0; i < frames; ++i) {
      for (int c = 0; c < decoded.Channels; ++c) decoded.Samples.push_back(pcm[c][i]);
    }
  }
  ov_clear(&file);
  return decoded;
}

class SoundGenTool : public testing::Test {
 protected:
  void SetUp() override {
    // Checking here turns a missing build into one clear message instead of every test failing on
    // an unusable run.
    ASSERT_TRUE(fs::exists(ToolPath())) << ToolPath() << " is missing: build the zep-soundgen target first";
  }
};

TEST_F(SoundGenTool, ShortSoundsDecodeAsAudibleMonoWithoutClicksOrClipping) {
  zeptest::TempFolder out;
  const std::vector<std::string> names = {"button_click", "tile_take", "shuffle_use", "level_3"};
  std::vector<std::string> arguments = {out.Path};
  arguments.insert(arguments.end(), names.begin(), names.end());
  ToolRun run = RunTool(arguments);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Decoded sound = Decode(out / ("sounds/" + name + ".ogg"));
    ASSERT_TRUE(sound.Opened);
    EXPECT_EQ(sound.Rate, 44100);
    EXPECT_EQ(sound.Channels, 1);
    // Short: a fraction of a second to a few seconds.
    EXPECT_GT(sound.Frames(), 44100u / 20);
    EXPECT_LT(sound.Frames(), 44100u * 6);
    EXPECT_GT(sound.Peak(), 0.1f);
    EXPECT_LE(sound.Peak(), 1.0f);
    // Starts from silence (the codec smears a sharp onset by a few hundredths) and has died away
    // at its end: no click on either side.
    EXPECT_LT(std::fabs(sound.Samples.front()), 0.05f);
    // The last 441 frames are the final 10 ms at 44100 Hz, and their RMS must stay under 0.01.
    EXPECT_LT(sound.Rms(sound.Frames() - 441, 441), 0.01);
  }
  // Naming sounds renders only those: no sound list, no music.
  EXPECT_FALSE(fs::exists(out / "xml/sounds.xml"));
  EXPECT_FALSE(fs::exists(out / "music"));
}

TEST_F(SoundGenTool, SameBytesOnEveryRunWhetherRenderedAloneOrWithOthers) {
  zeptest::TempFolder first, second, together;
  ASSERT_EQ(RunTool({first.Path, "shuffle_use"}).ExitCode, 0);
  ASSERT_EQ(RunTool({second.Path, "shuffle_use"}).ExitCode, 0);
  ASSERT_EQ(RunTool({together.Path, "tile_fly", "shuffle_use", "error"}).ExitCode, 0);

  const std::string bytes = zeptest::ReadText(first / "sounds/shuffle_use.ogg");
  // Requiring real content keeps two empty or failed reads from passing the equality checks below.
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes, zeptest::ReadText(second / "sounds/shuffle_use.ogg"));
  EXPECT_EQ(bytes, zeptest::ReadText(together / "sounds/shuffle_use.ogg"));
}

TEST_F(SoundGenTool, LoopedTitleRunsOnAcrossItsEndIntoItsStart) {
  zeptest::TempFolder out;
  ToolRun run = RunTool({out.Path, "title"});
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  Decoded title = Decode(out / "music/title.ogg");
  ASSERT_TRUE(title.Opened);
  EXPECT_EQ(title.Rate, 44100);
  EXPECT_EQ(title.Channels, 2);
  // 44100 * 60 frames is at least one minute of stereo music.
  EXPECT_GE(title.Frames(), 44100u * 60);
  EXPECT_LE(title.Peak(), 1.0f);

  // The music still sounds at the seam, equally loud on both sides, and the last frame leads
  // into the first without a jump.
  const size_t window = 2205;
  // 2205 frames is 50 ms, measured on each side of the loop seam.
  double end = title.Rms(title.Frames() - window, window);
  double start = title.Rms(0, window);
  EXPECT_GT(end, 0.01);
  EXPECT_GT(start, 0.01);
  // The level difference in decibels must stay under 6. For example, an end RMS of 0.2 against a
  // start RMS of 0.1 gives about 6.02 dB and fails.
  EXPECT_LT(std::fabs(20.0 * std::log10(end / start)), 6.0);
  for (int c = 0; c < 2; ++c) {
    // (Frames() - 1) * 2 + c is channel c of the last stereo frame, and Samples[c] is channel c of
    // the first.
    float last = title.Samples[(title.Frames() - 1) * 2 + c];
    float firstSample = title.Samples[c];
    EXPECT_LT(std::fabs(last - firstSample), 0.03f) << "channel " << c;
  }
}

TEST_F(SoundGenTool, BadArgumentsPrintUsageAndUnknownNamesWriteNothing) {
  // No arguments, an unknown option and an empty output path must each end with exit code 2 and
  // the usage text.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"--bogus"},
                                                    std::vector<std::string>{""}}) {
    ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("usage: zep-soundgen"), std::string::npos) << run.Output;
  }
  zeptest::TempFolder out;
  ToolRun run = RunTool({out.Path, "button_click", "no_such_sound"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find("no_such_sound"), std::string::npos) << run.Output;
  // One unknown name fails the whole run with exit code 1, and even the valid button_click is not
  // written.
  EXPECT_TRUE(fs::is_empty(out.Path));
}

}  // namespace
