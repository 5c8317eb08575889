#pragma once
// A plate-like room: eight damped feedback combs in parallel and four all-passes in series per
// side, the right side's delays slightly longer for width. It gives the voices a soft space.
#include <vector>

#include "AudioBuffer.h"

namespace ZEP::soundgen {

class CReverb {
 public:
  // roomSize 0..1 sets the decay (0.85 is a large hall), damping 0..1 how fast the highs fade.
  CReverb(double roomSize, double damping, double preDelaySeconds);

  // Reverberates the mono send and adds the result, scaled by wet, to every channel of out.
  void Apply(const std::vector<float>& send, CAudioBuffer& out, float wet);

 private:
  struct Comb {
    std::vector<float> Line;
    size_t Position = 0;
    float Filter = 0.0f;
  };
  struct AllPass {
    std::vector<float> Line;
    size_t Position = 0;
  };

  float ProcessSide(std::vector<Comb>& combs, std::vector<AllPass>& passes, float input);

  double Feedback;
  double Damping;
  int PreDelay;
  std::vector<Comb> CombsLeft, CombsRight;
  std::vector<AllPass> PassesLeft, PassesRight;
};

}  // namespace ZEP::soundgen
