#include "TileLook.h"

namespace ZEP::arttiles {

using picgen::Color;

namespace {

Color H(uint32_t rgb, float alpha = 1) { return Color::Hex(rgb, alpha); }

// Classic ivory: cream faces on a jade back, the marks' bones on red lacquer, gold on gold.
const TileLook kIvory = {
    "classic ivory",
    /*Silver*/ {H(0xFFFBEF), H(0xEADFC4), H(0xF3EAD3), H(0x3FA47F), H(0x17604A), H(0x2E2416, 0.75f), H(0, 0), 0.16f, 0},
    /*Gold*/ {H(0xFFF1C4), H(0xF0C766), H(0xF8DC8A), H(0xD9A22E), H(0x8A5A12), H(0x4A3208, 0.8f), H(0xB98316), 0.16f, 0},
    /*Normal*/ {H(0xFFFBEF), H(0xEADFC4), H(0xF3EAD3), H(0xB8413A), H(0x6A1C18), H(0x2E1A14, 0.75f), H(0, 0), 0.16f, 0},
    /*Inks*/ {H(0x1F2C5C), H(0xC42B2B), H(0x1E7B47), H(0x1E56A8), H(0xC58A17), H(0xFBF5E4), H(0x7A4E2A),
              H(0xE8708E), H(0x8A4BB8), H(0xF2B21B), H(0xFFFFFF, 0.85f), 0.7f, 0.9f},
    0.42f,
    H(0xFFB11F),
    H(0x2FC6FF),
};

// Jade: pale celadon faces on deep jade, marks on white marble, gold on gold.
const TileLook kJade = {
    "jade",
    /*Silver*/ {H(0xE4F5E6), H(0xA3D2B2), H(0xC4E6CD), H(0x23876A), H(0x083E2F), H(0x0B2E23, 0.8f), H(0, 0), 0.16f, 0.5f},
    /*Gold*/ {H(0xFBF3C8), H(0xE3C46A), H(0xF0DC8E), H(0xCF9B2C), H(0x7C5210), H(0x3E2C08, 0.8f), H(0xB07F18), 0.16f, 0.25f},
    /*Normal*/ {H(0xE4F5E6), H(0xA3D2B2), H(0xC4E6CD), H(0xE9E4D8), H(0x8F8979), H(0x2E2A22, 0.75f), H(0, 0), 0.16f, 0.5f},
    /*Inks*/ {H(0x0E3531), H(0xB31F2C), H(0x0A5534), H(0x18459A), H(0xA06F0E), H(0xDDF0E1), H(0x6A4A2A),
              H(0xD95C80), H(0x7B3FA6), H(0xE8A512), H(0xFFFFFF, 0.8f), 0.7f, 0.9f},
    0.45f,
    H(0xFFC233),
    H(0x38D4FF),
};

// Dark lacquer: black-red lacquered faces with bright inks, on cinnabar; marks on black; gold on gold.
const TileLook kLacquer = {
    "dark lacquer",
    /*Silver*/ {H(0x4A1C1A), H(0x230B0B), H(0xD6A94E), H(0xA8322A), H(0x4E0F0D), H(0x120404, 0.85f), H(0xC9A052, 0.55f), 0.35f, 0},
    /*Gold*/ {H(0xAE7A2A), H(0x5A3208), H(0xF4CF6A), H(0xD9A22E), H(0x7A4E0E), H(0x1E1204, 0.9f), H(0xFFD86A), 0.35f, 0},
    /*Normal*/ {H(0x4A1C1A), H(0x230B0B), H(0xD6A94E), H(0x3A3232), H(0x0E0B0B), H(0x050303, 0.9f), H(0xC9A052, 0.55f), 0.35f, 0},
    /*Inks*/ {H(0xF6E6BC), H(0xFF5B4D), H(0x43D17F), H(0x5DB6FF), H(0xF5C64E), H(0x2E1010), H(0xB78450),
              H(0xFF8FB0), H(0xC48CF0), H(0xFFD23F), H(0x000000, 0.7f), 0.8f, 1.1f},
    0.5f,
    H(0xFFD04A),
    H(0x4FE0FF),
};

}  // namespace

const TileLook* LookForSet(int set) {
  switch (set) {
    case 1: return &kIvory;
    case 2: return &kJade;
    case 3: return &kLacquer;
    default: return nullptr;
  }
}

}  // namespace ZEP::arttiles
