#pragma once
// The colours of one tile set: its bones, the ink of its faces and its highlights.
#include "picgen.h"

namespace ZEP::arttiles {

// The colours of one kind of bone.
struct BoneColours {
  picgen::Color FaceLight, FaceDark;  // the face, lit from the upper left
  picgen::Color Band;                 // the layer just behind the face
  picgen::Color BackLight, BackDark;  // the back layer, from the face towards the rear
  picgen::Color Outline;              // the thin line around the whole bone
  picgen::Color Rim;                  // a line just inside the face's edge; alpha 0 for none
  float Gloss;                        // strength of the highlight over the face's top
  float Marble;                       // strength of soft clouds in the face (jade); 0 for none
};

// The inks the faces are drawn in.
struct FaceInks {
  picgen::Color Ink;    // numerals, winds
  picgen::Color Red;
  picgen::Color Green;
  picgen::Color Blue;
  picgen::Color Gold;
  picgen::Color Paper;  // the face's own colour, for gaps cut into symbols
  picgen::Color Wood;   // branches and stems
  picgen::Color Pink;   // blossoms
  picgen::Color Purple; // orchids
  picgen::Color Yellow; // chrysanthemums, the sun
  // The engraved look: a light offset below-right on light faces, a shadow on dark ones.
  picgen::Color Engrave;
  float EngraveX, EngraveY;
};

struct TileLook {
  const char* Name;
  BoneColours Silver;  // ordinary tiles
  BoneColours Gold;    // the gold tiles of normal mode
  BoneColours Normal;  // tiles that carry a mark; also the hover glow
  FaceInks Inks;
  float ShadowAlpha;       // how dark a blocked tile becomes
  picgen::Color Select;    // the glow of the selected tile
  picgen::Color Hint;      // the glow of a hinted pair
};

// The look of tile set 1 (classic ivory), 2 (jade) or 3 (dark lacquer); null for any other.
const TileLook* LookForSet(int set);

}  // namespace ZEP::arttiles
