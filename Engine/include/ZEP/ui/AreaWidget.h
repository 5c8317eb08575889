#pragma once
// An invisible hit area: its rectangle, a circle around its world position or a polygon of points
// relative to it. Layout type "area". With the debug flag it outlines its circle or polygon.
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Vector.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

// The area types (plain ints in layouts and game code): 0 rectangle, 1 circle, 2 polygon.
constexpr int kAreaRectangle = 0;
constexpr int kAreaCircle = 1;
constexpr int kAreaPolygon = 2;

class CAreaWidget : public CBaseWidget {
 public:
  // Catches touch; a rectangle of radius 0.
  void Init() override;
  // Rectangle: the quad test. Circle: within the radius of the world position. Polygon: the
  // point relative to the world position inside the points (fewer than three never hit). The
  // widget's scale and rotation change neither the circle nor the polygon. Any other type: false.
  bool IsPointInside(const Vector& point) override;
  // "area_type": "rectangle", "circle" (with "radius", 0 when absent) or "polygon" (with
  // "polygon": "x,y;x,y;...", a missing coordinate 0); any other text keeps the type.
  void ReadXmlAttributes(pugi::xml_node node) override;
  // With the debug flag: the circle in 36 segments, or the closed polygon, in white lines.
  ReturnCodes DrawOverChildren() override;

  virtual int GetAreaType() const;
  virtual void SetAreaType(int type);
  virtual float GetRadius() const;
  virtual void SetRadius(float radius);
  virtual std::vector<Vector> GetPolygon() const;
  virtual void SetPolygon(const std::vector<Vector>& points);

 private:
  int AreaType = kAreaRectangle;
  float Radius = 0.0f;
  std::vector<Vector> Polygon;
};

}  // namespace ZEP::veldra::ui
