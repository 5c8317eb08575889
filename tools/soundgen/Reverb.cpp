/*
 * Reverberates a mono input into two outputs: each side sums a bank of damped feedback combs in
 * parallel, then passes the sum through all-passes in series. The left and right banks have the
 * same structure, but their lengths differ by kStereoSpread frames, which makes the two outputs
 * differ. Delay lines and filter states live in the object and carry over from one Apply call to
 * the next.
 */
#include "Reverb.h"

#include "Dsp.h"

namespace ZEP::soundgen {

namespace {

// Delay lengths in frames at 44100 Hz: mutually prime-ish so that the echoes do not pile up.
const int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllPassLengths[] = {556, 441, 341, 225};
const int kStereoSpread = 23;
const float kInputGain = 0.015f;
const float kAllPassFeedback = 0.5f;

}  // namespace

CReverb::CReverb(double roomSize, double damping, double preDelaySeconds)
    : Feedback(0.7 + 0.28 * roomSize), Damping(damping * 0.4), PreDelay(SecondsToFrames(preDelaySeconds)) {
  for (int length : kCombLengths) {
    CombsLeft.push_back(Comb{std::vector<float>(length, 0.0f)});
    CombsRight.push_back(Comb{std::vector<float>(length + kStereoSpread, 0.0f)});
  }
  for (int length : kAllPassLengths) {
    PassesLeft.push_back(AllPass{std::vector<float>(length, 0.0f)});
    PassesRight.push_back(AllPass{std::vector<float>(length + kStereoSpread, 0.0f)});
  }
}

float CReverb::ProcessSide(std::vector<Comb>& combs, std::vector<AllPass>& passes, float input) {
  float sum = 0.0f;
  for (Comb& comb : combs) {
    float delayed = comb.Line[comb.Position];
    // A one-pole low-pass in the feedback path: a higher Damping keeps more of the previous filter
    // value, so the highs fade faster on each round trip.
    comb.Filter = static_cast<float>(delayed * (1.0 - Damping) + comb.Filter * Damping);
    comb.Line[comb.Position] = static_cast<float>(input + comb.Filter * Feedback);
    if (++comb.Position == comb.Line.size()) comb.Position = 0;
    // The sample read before the write is summed, so each comb contributes its delayed signal.
    sum += delayed;
  }
  for (AllPass& pass : passes) {
    float delayed = pass.Line[pass.Position];
    pass.Line[pass.Position] = sum + delayed * kAllPassFeedback;
    if (++pass.Position == pass.Line.size()) pass.Position = 0;
    // The all-pass outputs its delayed sample minus its input, while the line stores the input
    // plus half of the delayed sample.
    sum = delayed - sum;
  }
  return sum;
}

void CReverb::Apply(const std::vector<float>& send, CAudioBuffer& out, float wet) {
  const int frames = out.GetFrames();
  const int channels = out.GetChannels();
  for (int frame = 0; frame < frames; ++frame) {
    // Frames before PreDelay or past the end of the send feed silence, while the combs keep
    // ringing into the tail.
    int source = frame - PreDelay;
    float input = (source >= 0 && source < static_cast<int>(send.size())) ? send[source] * kInputGain : 0.0f;
    float left = ProcessSide(CombsLeft, PassesLeft, input);
    float right = ProcessSide(CombsRight, PassesRight, input);
    float* target = out.Frame(frame);
    if (channels == 2) {
      target[0] += left * wet;
      target[1] += right * wet;
    } else {
      // A mono target gets the average of both sides.
      target[0] += (left + right) * 0.5f * wet;
    }
  }
}

}  // namespace ZEP::soundgen
