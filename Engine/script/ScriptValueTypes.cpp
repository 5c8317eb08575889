// Script classes of the value types: copies that belong to the script state.
#include <string>

#include "ZEP/Color.h"
#include "ZEP/Vector.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"

namespace ZEP {

void CScriptManager::RegisterValueTypes() {
  lua_State* L = State;
  // Only x and y reach the constructor. z keeps whatever Vector(x, y) gives it, but scripts can
  // still read and write it as a property.
  binder::Class<Vector>(L, "Vector", binder::Ownership::Script)
      .Factory([](float x, float y) { return Vector(x, y); })
      .Names(nullptr, "x, y")
      .Method("Normalize", &Vector::Normalize)
      .Method("DotProduct", &Vector::DotProduct)
      .Names("DotProduct", "other")
      .Method("GetLength", &Vector::GetLength)
      .Property("x", &Vector::x)
      .Property("y", &Vector::y)
      .Property("z", &Vector::z);

  // FloatColor's channels are bound as properties r, g, b and a, so scripts read and write them
  // directly, unlike Color below.
  binder::Class<FloatColor>(L, "FloatColor", binder::Ownership::Script)
      .Factory([](const std::string& text) {
        // Opaque white when the text does not parse: the type itself has no defaults.
        FloatColor color{255.0f, 255.0f, 255.0f, 255.0f};
        color.FromString(text);
        return color;
      })
      .Names(nullptr, "\"a r g b\"")
      .Method("SetColor", &FloatColor::SetColor)
      .Names("SetColor", "a, r, g, b")
      .Method("Normalize", &FloatColor::Normalize)
      .Method("GetPackedColor", &FloatColor::GetPackedColor)
      .Property("r", &FloatColor::r)
      .Property("g", &FloatColor::g)
      .Property("b", &FloatColor::b)
      .Property("a", &FloatColor::a);

  // Color exposes its channels only through the GetA to GetB and SetA to SetB methods. Its factory
  // text may take either of the two forms named in the label.
  binder::Class<Color>(L, "Color", binder::Ownership::Script)
      .Factory([](const std::string& text) {
        Color color;  // opaque white, kept when the text does not parse
        color.FromString(text);
        return color;
      })
      .Names(nullptr, "\"#AARRGGBB\" or \"a r g b\"")
      .Method("SetColor", &Color::SetColor)
      .Names("SetColor", "a, r, g, b")
      .Method("Normalize", &Color::Normalize)
      .Method("GetPackedColor", &Color::GetPackedColor)
      .Method("GetA", &Color::GetA)
      .Method("GetR", &Color::GetR)
      .Method("GetG", &Color::GetG)
      .Method("GetB", &Color::GetB)
      .Method("SetA", &Color::SetA)
      .Method("SetR", &Color::SetR)
      .Method("SetG", &Color::SetG)
      .Method("SetB", &Color::SetB);
}

}  // namespace ZEP
