// zep-art-media: makes the moving pictures of the splash screen in <Resources folder>:
//   video/splash_glow.ogv            a 4 s Theora clip of jade light and gold beads, with its
//                                    Vorbis chime, fading in from black and out to black
//   images/fx/sparkle/0-11.png       the frames of a twinkling gold star (sprite animation)
//   images/fx/splash_tile.png        a small ivory tile, and images/fx/glint.png a glint on it,
//   xml/clips/splash_tiles.xml       the clip animation of three tiles drifting up past the logo
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ClipEncoder.h"
#include "ZEP/Diagnostics.h"
#include "Palette.h"
#include "picgen.h"

namespace {

using namespace ZEP::picgen;

// 360 is not a whole number of 16-pixel blocks, so the encoder codes 368 rows. The picture stays
// 640 x 360.
constexpr int kClipWidth = 640;
constexpr int kClipHeight = 360;
constexpr int kClipFrames = 120;  // 4 s at 30 per second
constexpr int kFps = 30;
// 44100 / 30 = 1470 sound frames per picture exactly, so the sound splits evenly among the
// pictures.
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

using namespace ZEP::picgen::palette;

// Clamps x to 0-1 between the edges, then eases the value. For example, Smooth(0, 0.6, 0.3) gives
// t = 0.5 and returns 0.25 · 2 = 0.5.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::fmin(1.0f, std::fmax(0.0f, (x - edge0) / (edge1 - edge0)));
  return t * t * (3 - 2 * t);
}

// One picture of the clip at time t (seconds).
void DrawClipFrame(Canvas& c, float t) {
  const float cx = kClipWidth / 2.0f, cy = kClipHeight / 2.0f;
  // In from black over 0.6 s, out to black over the last 0.8 s.
  const float fade = Smooth(0.0f, 0.6f, t) * (1.0f - Smooth(3.2f, 4.0f, t));
  c.Clear(Color{0, 0, 0, 1});
  // Swings between 0.7 and 1.0, so the glow's radius breathes between 122.5 and 175.
  const float breathe = 0.85f + 0.15f * std::sin(t * 2.2f);
  // Every stop is scaled by fade, so at t = 0 nothing shows over the black.
  c.FillAll(Paint::Radial(cx, cy, 175 * breathe,
                          {{0, kJade.WithAlpha(0.75f * fade)}, {0.45f, kJade.WithAlpha(0.3f * fade)},
                           {1, Color{0, 0, 0, 0}}}));
  // A ring of light that opens out from the middle after the chime.
  const float wave = t - 0.6f;
  // The ring starts at 0.6 s, the chime's time in MakeClipSound, and ends at 3.0 s. Its radius
  // grows from 40 to 40 + 2.4 · 55 = 172.
  if (wave > 0 && wave < 2.4f) {
    const float radius = 40 + wave * 55;
    // Falls linearly to zero at the window's end, so the ring vanishes instead of cutting off.
    const float strength = (1 - wave / 2.4f) * fade;
    c.StrokePath(Path::Circle(cx, cy, radius), kJadeLight.WithAlpha(0.55f * strength), Stroke{6}, Blend::Add);
  }
  // Twelve gold beads turning slowly around the logo.
  for (int k = 0; k < 12; ++k) {
    // The beads sit 30° apart and the ring turns 0.5 radians per second, about 2 radians over the
    // clip.
    const float angle = t * 0.5f + k * (2 * kPi / 12);
    // The ellipse's 250 x 120 radii keep the 14-pixel beads inside the picture: x stays between 56
    // and 584, y between 46 and 314.
    const float x = cx + std::cos(angle) * 250;
    const float y = cy + std::sin(angle) * 120;
    // Ranges from 0.2 to 1. The phase offset k puts each bead out of step with its neighbours.
    const float twinkle = 0.6f + 0.4f * std::sin(t * 4 + k);
    c.Fill(Path::Circle(x, y, 14), Paint::Radial(x, y, 14, {{0, kGoldLight.WithAlpha(0.9f * twinkle * fade)},
                                                            {1, kGold.WithAlpha(0)}}),
           Blend::Add);
  }
}

// The clip's sound: a soft pad that swells and a two-partial chime at 0.6 s, in stereo.
std::vector<float> MakeClipSound() {
  // 44100 · 120 / 30 = 176400 frames. The product 5292000 fits in an int.
  const int frames = kRate * kClipFrames / kFps;
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  const float pad[] = {220.0f, 277.18f, 329.63f, 440.0f};
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Rises over the first 1.2 s and reaches zero at 4.0 s, the same moment the picture has faded
    // to black.
    const float envelope = Smooth(0.0f, 1.2f, t) * (1 - Smooth(3.0f, 4.0f, t));
    float left = 0, right = 0;
    for (int k = 0; k < 4; ++k) {
      const float tone = std::sin(2 * kPi * pad[k] * t) * 0.05f * envelope;
      // Even partials are louder on the left, odd ones on the right.
      left += tone * (k % 2 == 0 ? 1.0f : 0.6f);
      right += tone * (k % 2 == 0 ? 0.6f : 1.0f);
    }
    const float since = t - 0.6f;
    if (since >= 0) {
      // The bell decays as e^(-2.5 s), to about 8% after one second. The peak per channel is 0.16
      // of pad plus 0.30 of bell, so samples stay well inside -1 to 1.
      const float bell = std::exp(-since * 2.5f) *
                         (std::sin(2 * kPi * 880.0f * since) * 0.22f + std::sin(2 * kPi * 2428.8f * since) * 0.08f);
      left += bell;
      right += bell * 0.8f;
    }
    // Interleaved: left at even indices, right at odd ones.
    samples[static_cast<size_t>(i) * 2] = left;
    samples[static_cast<size_t>(i) * 2 + 1] = right;
  }
  return samples;
}

bool MakeClip(const std::string& path) {
  ZEP::tools::ClipSettings settings;
  settings.Width = kClipWidth;
  settings.Height = kClipHeight;
  settings.FpsNumerator = kFps;
  settings.Quality = 40;
  settings.AudioChannels = 2;
  settings.AudioRate = kRate;
  settings.AudioQuality = 0.2f;
  ZEP::tools::CClipEncoder encoder(settings);
  std::string error;
  // Start must succeed before any AddAudio or AddFrame.
  if (!encoder.Start(&error)) {
    ZEP::PrintError("zep-art-media: %s", error.c_str());
    return false;
  }
  const std::vector<float> sound = MakeClipSound();
  const int framesPerPicture = kRate / kFps;
  // One buffer of 640 · 360 · 3 = 691200 bytes is reused for every picture.
  std::vector<uint8_t> rgb(static_cast<size_t>(kClipWidth) * kClipHeight * 3);
  Canvas canvas(kClipWidth, kClipHeight);
  for (int frame = 0; frame < kClipFrames; ++frame) {
    // Each picture's sound goes in before the picture, as the encoder asks. The last picture's
    // slice ends at 120 · 1470 = 176400 frames, exactly the sound's end.
    encoder.AddAudio(sound.data() + static_cast<size_t>(frame) * framesPerPicture * 2, framesPerPicture);
    DrawClipFrame(canvas, static_cast<float>(frame) / kFps);
    for (int y = 0; y < kClipHeight; ++y)
      for (int x = 0; x < kClipWidth; ++x) {
        // Additive blending can push channels past 1, so fmin clamps them before scaling. lround
        // rounds halves up, so 0.5 becomes 128.
        const Color p = canvas.Pixel(x, y);
        uint8_t* out = &rgb[(static_cast<size_t>(y) * kClipWidth + x) * 3];
        out[0] = static_cast<uint8_t>(std::lround(std::fmin(1.0f, p.R) * 255));
        out[1] = static_cast<uint8_t>(std::lround(std::fmin(1.0f, p.G) * 255));
        out[2] = static_cast<uint8_t>(std::lround(std::fmin(1.0f, p.B) * 255));
      }
    encoder.AddFrame(rgb.data());
  }
  // Finish must come before GetBytes; until then the file is incomplete.
  encoder.Finish();
  return ZEP::tools::WriteBytes(path, encoder.GetBytes());
}

// Frame k of 12: a four-pointed gold star that grows, turns and fades again.
bool MakeSparkleFrames(const std::string& folder) {
  for (int k = 0; k < 12; ++k) {
    Canvas c(64, 64);
    // Frame 0 gives sin(π/24) ≈ 0.13 and frames 5 and 6 give ≈ 0.99. The half-step offset keeps
    // every frame visible and makes the sequence symmetric.
    const float size = std::sin(kPi * (k + 0.5f) / 12.0f);
    c.Fill(Path::Circle(32, 32, 26 * size), Paint::Radial(32, 32, 26 * size, {{0, kGoldLight.WithAlpha(0.7f)},
                                                                              {1, kGold.WithAlpha(0)}}));
    // The glow was drawn in canvas coordinates. The star is drawn about the origin, so it turns
    // about the canvas centre.
    c.Translate(32, 32);
    // 12 · 7.5° = 90°, a four-pointed star's symmetry, so frame 11 loops back smoothly to frame 0.
    c.Rotate(k * 7.5f);
    c.Fill(Path::Star(0, 0, 4, 30 * size, 5 * size), Paint::Radial(0, 0, 30 * size, {{0, Color{1, 1, 1, 1}},
                                                                                    {0.5f, kGoldLight},
                                                                                    {1, kGold.WithAlpha(0.2f)}}));
    // Files are named 0.png to 11.png. The first failed write stops the loop.
    if (!c.WritePng(folder + "/" + std::to_string(k) + ".png")) return false;
  }
  return true;
}

bool MakeTilePictures(const std::string& fx) {
  Canvas tile(48, 64);
  // Inset by 3 pixels (3 + 58 = 61 of 64), which leaves room for the drop shadow.
  Path body = Path::RoundedRect(3, 3, 42, 58, 7);
  // The shadow goes first, so the body fill covers its inner part.
  tile.DropShadow(body, Shadow{0, 2, 3, Color{0, 0, 0, 0.5f}});
  tile.Fill(body, Paint::Linear(0, 3, 0, 61, {{0, Color{1, 1, 1, 1}}, {1, kIvory.Shade(-0.1f)}}));
  tile.Bevel(body, 2, Color{1, 1, 1, 0.6f}, Color{0, 0, 0, 0.3f});
  tile.Fill(Path::Circle(24, 32, 11), Paint::Radial(21, 29, 12, {{0, kJadeLight}, {1, kJade}}));
  // The gold edge comes last, so it lies over the bevel.
  tile.StrokePath(body, kGold, Stroke{1.5f});
  if (!tile.WritePng(fx + "/splash_tile.png")) return false;

  Canvas glint(24, 24);
  glint.Fill(Path::Star(12, 12, 4, 12, 2.5f), Paint::Radial(12, 12, 12, {{0, Color{1, 1, 1, 1}}, {1, kGoldLight.WithAlpha(0)}}));
  return glint.WritePng(fx + "/glint.png");
}

// Three tiles drift up past the logo, turning a little and fading in and out, on a 4 s loop; a
// glint pulses on the first one.
bool MakeTileClip(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "<clips>\n  <drift time=\"4\" modifier=\"0\">\n");
  struct Tile {
    float X, Y, Drift, Turn;
    int Order;
  };
  // Key times run 0 to 1. Each key's y and angle are the start value plus Drift and Turn scaled by
  // that time. For example, tile 1 at 0.25 has y = 150 - 22.5 = 127.5 and angle 0.0875.
  const Tile tiles[] = {{-330, 150, -90, 0.35f, 1}, {320, 190, -110, -0.3f, 2}, {-250, -40, -80, -0.2f, 3}};
  for (int k = 0; k < 3; ++k) {
    const Tile& t = tiles[k];
    std::fprintf(file, "    <tile%d centerX=\"24\" centerY=\"32\" texture=\"images\\fx\\splash_tile.png\" moving_type=\"%s\" order=\"%d\">\n",
                 k + 1, k == 1 ? "line" : "sine", t.Order);
    // The first and last keys have alpha 0 and scale 0.8, so each tile fades in and out. The
    // middle keys hold alpha 1 and scale 1.
    std::fprintf(file, "      <key time=\"0\" x=\"%g\" y=\"%g\" scaleX=\"0.8\" scaleY=\"0.8\" angle=\"0\" alpha=\"0\"/>\n", t.X, t.Y);
    std::fprintf(file, "      <key time=\"0.25\" x=\"%g\" y=\"%g\" scaleX=\"1\" scaleY=\"1\" angle=\"%g\" alpha=\"1\"/>\n", t.X,
                 t.Y + t.Drift * 0.25f, t.Turn * 0.25f);
    std::fprintf(file, "      <key time=\"0.75\" x=\"%g\" y=\"%g\" scaleX=\"1\" scaleY=\"1\" angle=\"%g\" alpha=\"1\"/>\n", t.X,
                 t.Y + t.Drift * 0.75f, t.Turn * 0.75f);
    std::fprintf(file, "      <key time=\"1\" x=\"%g\" y=\"%g\" scaleX=\"0.8\" scaleY=\"0.8\" angle=\"%g\" alpha=\"0\"/>\n", t.X,
                 t.Y + t.Drift, t.Turn);
    // The glint is nested inside the first tile only.
    if (k == 0) {
      std::fprintf(file, "      <movingPart centerX=\"12\" centerY=\"12\" texture=\"images/fx/glint.png\" moving_type=\"sine\" order=\"1\">\n");
      std::fprintf(file, "        <key time=\"0\" x=\"8\" y=\"8\" scaleX=\"0.2\" scaleY=\"0.2\" angle=\"0\" alpha=\"0\"/>\n");
      std::fprintf(file, "        <key time=\"0.5\" x=\"8\" y=\"8\" scaleX=\"1.2\" scaleY=\"1.2\" angle=\"1.57\" alpha=\"1\"/>\n");
      std::fprintf(file, "        <key time=\"1\" x=\"8\" y=\"8\" scaleX=\"0.2\" scaleY=\"0.2\" angle=\"3.14\" alpha=\"0\"/>\n");
      std::fprintf(file, "      </movingPart>\n");
    }
    std::fprintf(file, "    </tile%d>\n", k + 1);
  }
  std::fprintf(file, "  </drift>\n</clips>\n");
  // fclose flushes buffered output, so its result tells whether the file was written.
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Refuses a missing, extra, empty or dash-led argument, so options such as --help print the
  // usage. Usage errors exit 2; failures exit 1.
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: zep-art-media <Resources folder>\n"
                 "Makes video/splash_glow.ogv, images/fx/sparkle/*.png, images/fx/splash_tile.png,\n"
                 "images/fx/glint.png and xml/clips/splash_tiles.xml in it (the folders must exist).\n");
    return 2;
  }
  const std::string root = argv[1];
  // && stops at the first step that fails, so the later files are not made.
  const bool made = MakeClip(root + "/video/splash_glow.ogv") && MakeSparkleFrames(root + "/images/fx/sparkle") &&
                    MakeTilePictures(root + "/images/fx") && MakeTileClip(root + "/xml/clips/splash_tiles.xml");
  if (!made) {
    ZEP::PrintError("zep-art-media: the splash media could not be made");
    return 1;
  }
  std::printf("zep-art-media: %s/video, %s/images/fx, %s/xml/clips\n", root.c_str(), root.c_str(), root.c_str());
  return 0;
}
