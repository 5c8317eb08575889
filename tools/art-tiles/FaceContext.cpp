#include "FaceContext.h"

namespace ZEP::arttiles {

using namespace picgen;

void DrawCornerIndex(Canvas& c, const FaceContext& ctx, const char* text, const Color& colour) {
  // Slightly emboldened, so that it stays legible on the tile drawn at three quarters.
  Path index = Path::Text(ctx.Latin, 13.5f, text, -29, -37, Anchor::Center);
  c.Fill(index, colour);
  c.StrokePath(index, colour, Stroke{0.7f});
}

}  // namespace ZEP::arttiles
