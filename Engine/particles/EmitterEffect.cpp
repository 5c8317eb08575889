/*
 * Reads an emitter effect from the root of its XML file into the emitter parameters, and returns
 * the two settings kept outside them: additive blending and the pre-run length. Each parameter is
 * a child element found by its "id" attribute. A missing required element gets an error message,
 * and a missing optional one stays silent. Numbers that are absent or not finite read as 0, angles
 * are turned from degrees to radians, and colours are turned into float channels.
 */
#include "ZEP/particles/EmitterEffect.h"

#include <cmath>
#include <cstring>

#include "ZEP/Diagnostics.h"
#include "ZEP/ui/WidgetLayout.h"

namespace ZEP::veldra::particles {

namespace {

// A value of 90 degrees times this factor gives about 1.5708 radians.
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// A number of a parameter element; absent reads as 0. "inf" or "nan" would carry into every
// particle (and make the pre-run endless), so they read as 0 too.
float ReadNumber(pugi::xml_node element, const char* name) {
  const float value = ui::ReadLayoutFloat(element, name, 0.0f);
  if (std::isfinite(value)) return value;
  PrintError("Effect parameter \"%s\" = \"%s\" is not a finite number, 0 is used", name,
             element.attribute(name).value());
  return 0.0f;
}

// The parameter element with this "id", or a null node after the missing-element message.
pugi::xml_node FindParameter(pugi::xml_node root, const char* id, bool required) {
  // Uses the first child whose "id" matches, so any later duplicate is ignored.
  pugi::xml_node element = root.find_child_by_attribute("id", id);
  if (!element && required) PrintError("%s param is not exist", id);
  return element;
}

// A colour child: 0, 0, 0, 0 when the child is missing; channels keep their low 8 bits.
Color ReadColor(pugi::xml_node colors, const char* id) {
  pugi::xml_node child = colors.find_child_by_attribute("id", id);
  // The attributes are passed in the order a, r, g, b.
  Color color;
  color.SetColor(ui::ReadLayoutInt(child, "a", 0), ui::ReadLayoutInt(child, "r", 0),
                 ui::ReadLayoutInt(child, "g", 0), ui::ReadLayoutInt(child, "b", 0));
  return color;
}

// The zone named by "type"; any other name leaves the zone as it was.
bool ZoneByName(const char* name, EmitterZone& zone) {
  if (std::strcmp(name, "circle") == 0) zone = EmitterZone_Circle;
  else if (std::strcmp(name, "oval") == 0) zone = EmitterZone_Oval;
  else if (std::strcmp(name, "rectangle") == 0) zone = EmitterZone_Rectangle;
  else if (std::strcmp(name, "rectangle_border") == 0) zone = EmitterZone_RectangleBorder;
  else return false;
  return true;
}

}  // namespace

// No scaling takes place: a channel of 200 becomes 200.0f.
FloatColor ToFloatColor(Color color) {
  return FloatColor{static_cast<float>(color.GetR()), static_cast<float>(color.GetG()),
                    static_cast<float>(color.GetB()), static_cast<float>(color.GetA())};
}

EffectExtras ReadEffectParameters(pugi::xml_node root, EmitterParameters& p) {
  EffectExtras extras;
  // When a required element is missing, its fields keep whatever values p had on entry.
  if (pugi::xml_node e = FindParameter(root, "velocity", true)) {
    p.Velocity = ReadNumber(e, "velocity");
    p.MaxVelocity = ReadNumber(e, "max_velocity");
  }
  if (pugi::xml_node e = FindParameter(root, "angle", true)) {
    // An angle of 90 becomes about 1.5708.
    p.Angle = ReadNumber(e, "angle") * kDegreesToRadians;
    p.MaxAngle = ReadNumber(e, "max_angle") * kDegreesToRadians;
  }
  if (pugi::xml_node e = FindParameter(root, "size", true)) {
    p.SizeMin = Vector(ReadNumber(e, "sizex"), ReadNumber(e, "sizey"), ReadNumber(e, "sizez"));
    p.SizeMax = Vector(ReadNumber(e, "maxsizex"), ReadNumber(e, "maxsizey"), ReadNumber(e, "maxsizez"));
  }
  if (pugi::xml_node e = FindParameter(root, "color", true)) {
    p.StartColor = ToFloatColor(ReadColor(e, "start"));
    p.MiddleColor = ToFloatColor(ReadColor(e, "mid"));
    p.EndColor = ToFloatColor(ReadColor(e, "end"));
  }
  if (pugi::xml_node e = FindParameter(root, "life_time", true)) {
    p.LifeTime = ReadNumber(e, "time");
    p.MaxLifeTime = ReadNumber(e, "max_time");
  }
  if (pugi::xml_node e = FindParameter(root, "angular_velocity", true)) {
    p.AngularVelocity = ReadNumber(e, "velocity");
    p.MaxAngularVelocity = ReadNumber(e, "max_velocity");
  }
  if (pugi::xml_node e = FindParameter(root, "speed", true)) {
    p.Speed = ReadNumber(e, "speed");
    p.MaxSpeed = ReadNumber(e, "max_speed");
  }
  if (pugi::xml_node e = FindParameter(root, "emission_rate", true)) {
    // The fraction is cut toward zero: 2.7 becomes 2 and -2.7 becomes -2.
    p.EmissionRate = std::trunc(ReadNumber(e, "rate"));
  }
  if (pugi::xml_node e = FindParameter(root, "additive", true)) {
    // The flag is the "additive" attribute of the element with id "additive", and it is false when
    // that attribute is absent.
    extras.Additive = ui::ReadLayoutFlag(e, "additive", false);
  }
  // The zone is optional, so its absence prints nothing and leaves the zone and its values
  // unchanged.
  if (pugi::xml_node e = FindParameter(root, "zone", false)) {
    // The result is ignored, so an unknown type keeps the earlier zone, while p1 to p4 below are
    // still read.
    ZoneByName(e.attribute("type").value(), p.Zone);
    p.ZoneValues[0] = ReadNumber(e, "p1");
    p.ZoneValues[1] = ReadNumber(e, "p2");
    p.ZoneValues[2] = ReadNumber(e, "p3");
    p.ZoneValues[3] = ReadNumber(e, "p4");
  }
  if (pugi::xml_node e = FindParameter(root, "pre_run", false)) {
    // The pre-run length in seconds comes from this element's "rate" attribute.
    extras.PreRunSeconds = ReadNumber(e, "rate");
  }
  return extras;
}

}  // namespace ZEP::veldra::particles
