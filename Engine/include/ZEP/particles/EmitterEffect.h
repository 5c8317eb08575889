#pragma once
// The parameters of a particle effect and the reader of effect files.
//
// An effect file is an XML document whose root element (any name) carries "texture" (a picture
// file used whole by every particle) and "count" (the pool size). Its parameters are child
// elements of any name, each identified by its "id":
//   "velocity"          "velocity", "max_velocity"         speed change per second
//   "angle"             "angle", "max_angle"               direction, degrees
//   "size"              "sizex", "sizey", "sizez",          side at birth, half life, death
//                       "maxsizex", "maxsizey", "maxsizez"
//   "color"             children "id" = "start", "mid", "end", each "r", "g", "b", "a" (0-255)
//   "life_time"         "time", "max_time"                 seconds
//   "angular_velocity"  "velocity", "max_velocity"         radians per second
//   "speed"             "speed", "max_speed"               units per second
//   "emission_rate"     "rate"                             particles per second, whole
//   "additive"          "additive"                         flag: additive blending
//   "zone"              "type", "p1" .. "p4"               see EmitterZone (optional)
//   "pre_run"           "rate"                             seconds simulated at load (optional)
// Each pair is a range a particle draws its own value from. A missing attribute of a present
// element reads as 0.
#include <pugixml.hpp>

#include "ZEP/Color.h"
#include "ZEP/Vector.h"

namespace ZEP::veldra::particles {

// Where new particles start, around the emission point.
enum EmitterZone {
  EmitterZone_Point = 0,            // at the point itself
  EmitterZone_Circle = 1,           // "circle": radius from p1 to p2
  EmitterZone_Oval = 2,             // "oval": vertical radius p1 to p2, horizontal p3 to p4
  EmitterZone_Rectangle = 3,        // "rectangle": p1 wide, p2 high
  EmitterZone_RectangleBorder = 4,  // "rectangle_border": inside p1 x p2, outside p3 x p4
};

// The ranges new particles draw from, and the zone they start in.
struct EmitterParameters {
  float Speed = 0.0f, MaxSpeed = 0.0f;
  float Velocity = 0.0f, MaxVelocity = 0.0f;
  float AngularVelocity = 0.0f, MaxAngularVelocity = 0.0f;
  float LifeTime = 0.0f, MaxLifeTime = 0.0f;
  FloatColor StartColor{255.0f, 255.0f, 255.0f, 255.0f};
  FloatColor MiddleColor{255.0f, 255.0f, 255.0f, 255.0f};
  FloatColor EndColor{255.0f, 255.0f, 255.0f, 255.0f};
  // Particles per second; a whole number. 0 when the file gives none.
  float EmissionRate = 0.0f;
  // x: size at birth, y: at half life, z: at death.
  Vector SizeMin;
  Vector SizeMax;
  // Radians.
  float Angle = 0.0f, MaxAngle = 0.0f;
  EmitterZone Zone = EmitterZone_Point;
  float ZoneValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// What an effect file gives besides the ranges.
struct EffectExtras {
  // The "additive" element was present and set.
  bool Additive = false;
  // Seconds to simulate when the emitter plays from the start; 0 without "pre_run".
  float PreRunSeconds = 0.0f;
};

// The four 0-255 channels of a packed colour as floats.
FloatColor ToFloatColor(Color color);

// Reads the parameter elements of an effect's root element into `parameters`, in the order of
// the table above. A missing element prints "<id> param is not exist" as an error (the zone and
// the pre-run are optional) and leaves its fields as they were. A null root reads as an empty
// effect. Numbers that are not finite read as 0.
EffectExtras ReadEffectParameters(pugi::xml_node root, EmitterParameters& parameters);

}  // namespace ZEP::veldra::particles
