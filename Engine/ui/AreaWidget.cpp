/*
 * A widget whose touch area is a rectangle, a circle or a polygon, chosen by the area_type XML
 * attribute or by the setters. IsPointInside picks the test by AreaType. In debug mode
 * DrawOverChildren draws the circle or polygon outline, which is why the setters mark the frame
 * changed only while debug is on.
 */
#include "ZEP/ui/AreaWidget.h"

#include <cmath>
#include <string>

#include "ZEP/Application.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/WidgetLayout.h"

namespace ZEP::veldra::ui {

namespace {

// 36 steps of this angle make the outline of a circle (6.28 radians in all).
constexpr float kOutlineStep = 0.17444445f;
constexpr int kOutlineSegments = 36;
constexpr uint32_t kOutlineColor = 0xFFFFFFFFu;

}  // namespace

void CAreaWidget::Init() {
  SetCatchTouch(true);
  // Starts as a rectangle that catches touches, so the base quad test applies until a shape is
  // read.
  AreaType = kAreaRectangle;
  Radius = 0.0f;
}

bool CAreaWidget::IsPointInside(const Vector& point) {
  switch (AreaType) {
    case kAreaRectangle:
      return CBaseWidget::IsPointInside(point);
    case kAreaCircle: {
      const Vector centre = GetWorldTransform().Position;
      const float dx = point.x - centre.x;
      const float dy = point.y - centre.y;
      // Squared distances spare a square root; a point exactly on the circle counts as inside.
      return Radius * Radius >= dx * dx + dy * dy;
    }
    case kAreaPolygon:
      // Polygon points are offsets from the widget's world position, so only that position moves
      // them here.
      return IsPointInPolygon(point - GetWorldTransform().Position, Polygon);
    default:
      return false;
  }
}

void CAreaWidget::ReadXmlAttributes(pugi::xml_node node) {
  pugi::xml_attribute type = node.attribute("area_type");
  // Without area_type, or with an unknown name, the shape read earlier stays.
  if (!type) return;
  const std::string name = type.value();
  if (name == "rectangle") {
    AreaType = kAreaRectangle;
  } else if (name == "circle") {
    AreaType = kAreaCircle;
    Radius = ReadLayoutFloat(node, "radius", 0.0f);
  } else if (name == "polygon") {
    AreaType = kAreaPolygon;
    // Read afresh, so that a node read twice (over a template) does not repeat its points.
    Polygon.clear();
    // Points are ';'-separated "x,y" pairs: "10,0;0,10;-10,0" gives three points, and a missing
    // coordinate reads as 0.
    for (const std::string& piece : SplitString(node.attribute("polygon").value(), ';')) {
      const std::vector<std::string> values = SplitString(piece, ',');
      const float x = values.size() > 0 ? ParseLayoutFloat(values[0].c_str()) : 0.0f;
      const float y = values.size() > 1 ? ParseLayoutFloat(values[1].c_str()) : 0.0f;
      Polygon.push_back(Vector(x, y, 0.0f));
    }
  }
}

ReturnCodes CAreaWidget::DrawOverChildren() {
  if (!IsDebug() || g_Application == nullptr) return ReturnCodes_Ok;
  CRender& renderer = g_Application->Renderer;
  const Vector centre = GetWorldTransform().Position;
  if (AreaType == kAreaCircle) {
    for (int k = 1; k <= kOutlineSegments; ++k) {
      const float from = static_cast<float>(k - 1) * kOutlineStep;
      const float to = static_cast<float>(k) * kOutlineStep;
      // Each segment joins the points at angles from and to, with the sine subtracted from y.
      renderer.DrawLine(1.0f, centre.x + std::cos(from) * Radius, centre.y - std::sin(from) * Radius,
                        centre.x + std::cos(to) * Radius, centre.y - std::sin(to) * Radius, kOutlineColor);
    }
  } else if (AreaType == kAreaPolygon && !Polygon.empty()) {
    for (size_t k = 0; k < Polygon.size(); ++k) {
      const Vector& from = Polygon[k];
      // The modulo joins the last point back to the first, closing the outline.
      const Vector& to = Polygon[(k + 1) % Polygon.size()];
      renderer.DrawLine(1.0f, centre.x + from.x, centre.y + from.y, centre.x + to.x, centre.y + to.y, kOutlineColor);
    }
  }
  return ReturnCodes_Ok;
}

int CAreaWidget::GetAreaType() const { return AreaType; }
// The outline of a debugged area is drawn from its shape.
void CAreaWidget::SetAreaType(int type) {
  if (type != AreaType && IsDebug()) MarkFrameChanged();
  AreaType = type;
}
float CAreaWidget::GetRadius() const { return Radius; }
void CAreaWidget::SetRadius(float radius) {
  if (radius != Radius && IsDebug()) MarkFrameChanged();
  Radius = radius;
}
std::vector<Vector> CAreaWidget::GetPolygon() const { return Polygon; }
void CAreaWidget::SetPolygon(const std::vector<Vector>& points) {
  // Vectors are not compared, so any polygon set while debugging marks the frame.
  if (IsDebug()) MarkFrameChanged();
  Polygon = points;
}

}  // namespace ZEP::veldra::ui
