#pragma once
// How far apart two colours look: the CIEDE2000 colour difference (with the weights kL = kC =
// kH = 1) of their CIELAB values, taken from sRGB under the D65 white. A puzzle's colours must
// stand at least kMinColourDistance apart, so that a player tells every clue's colour from the
// others. Header-only, so that the puzzle tool and the tests share one formula.
#include <cmath>
#include <cstdint>

namespace nonotool {

constexpr double kMinColourDistance = 15.0;

struct LabColour {
  double L = 0.0;
  double A = 0.0;
  double B = 0.0;
};

// 0xRRGGBB in sRGB to CIELAB (D65, 2 degree observer).
inline LabColour LabOfRgb(uint32_t rgb) {
  auto linear = [](uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb >> 16), g = linear(rgb >> 8), b = linear(rgb);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
  };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The CIEDE2000 difference of two CIELAB colours.
inline double Ciede2000(const LabColour& first, const LabColour& second) {
  constexpr double kPi = 3.14159265358979323846;
  auto radians = [](double degrees) { return degrees * kPi / 180.0; };
  auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
  const double pow7Of25 = pow7(25.0);

  // a' stretched by G so that near-neutral colours get their hue right.
  const double chromaMean = (std::hypot(first.A, first.B) + std::hypot(second.A, second.B)) / 2.0;
  const double g = 0.5 * (1.0 - std::sqrt(pow7(chromaMean) / (pow7(chromaMean) + pow7Of25)));
  const double a1 = (1.0 + g) * first.A, a2 = (1.0 + g) * second.A;
  const double c1 = std::hypot(a1, first.B), c2 = std::hypot(a2, second.B);
  auto hue = [](double a, double b) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = std::atan2(b, a) * 180.0 / kPi;
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(a1, first.B), h2 = hue(a2, second.B);

  // The differences of lightness, chroma and hue.
  const double dL = second.L - first.L;
  const double dC = c2 - c1;
  double dh = 0.0;
  if (c1 * c2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) {
      dh -= 360.0;
    } else if (dh < -180.0) {
      dh += 360.0;
    }
  }
  const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

  // The means, the hue mean taken the short way round the circle.
  const double lMean = (first.L + second.L) / 2.0;
  const double cMean = (c1 + c2) / 2.0;
  double hMean = h1 + h2;
  if (c1 * c2 != 0.0) {
    if (std::abs(h1 - h2) <= 180.0) {
      hMean = (h1 + h2) / 2.0;
    } else if (h1 + h2 < 360.0) {
      hMean = (h1 + h2 + 360.0) / 2.0;
    } else {
      hMean = (h1 + h2 - 360.0) / 2.0;
    }
  }

  // The weights, and the rotation that couples chroma and hue in the blues.
  const double t = 1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
                   0.32 * std::cos(radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hMean - 63.0));
  const double lOff = (lMean - 50.0) * (lMean - 50.0);
  const double sL = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
  const double sC = 1.0 + 0.045 * cMean;
  const double sH = 1.0 + 0.015 * cMean * t;
  const double theta = 30.0 * std::exp(-((hMean - 275.0) / 25.0) * ((hMean - 275.0) / 25.0));
  const double rC = 2.0 * std::sqrt(pow7(cMean) / (pow7(cMean) + pow7Of25));
  const double rT = -std::sin(radians(2.0 * theta)) * rC;

  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

// The CIEDE2000 difference of two sRGB colours 0xRRGGBB.
inline double ColourDistance(uint32_t first, uint32_t second) { return Ciede2000(LabOfRgb(first), LabOfRgb(second)); }

}  // namespace nonotool
