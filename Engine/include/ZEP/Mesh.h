#pragma once
#include <cstdint>
#include <vector>

#include "ZEP/Color.h"
#include "ZEP/Transform.h"
#include "ZEP/Vector.h"

namespace ZEP {

// 24 bytes, the layout of the renderer's vertex buffer. Colour is 0xAARRGGBB (B, G, R, A in memory).
struct Vertex {
  float x = 0, y = 0, z = 0;
  uint32_t color = 0xFFFFFFFF;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "the vertex buffer expects 24-byte vertices");

// The drawable unit handed to the renderer: vertices, 16-bit indices and four corner offsets
// that warp a quad.
class CMesh {
 public:
  CMesh() = default;
  CMesh(const CMesh&) = delete;
  CMesh& operator=(const CMesh&) = delete;

  // n vertices at the origin, white, uv 0; m zeroed indices.
  void Allocate(int vertexCount, int indexCount);
  // 4 black vertices and the indices 0, 1, 2, 3, 2, 1.
  void MakeScreenQuad();
  // One textured quad; see the .cpp for the mirror and repeat rules. uv = {uL, vT, uR, vB}.
  void BuildSpriteQuad(const float uv[4], const Transform& transform, float width, float height,
                       Color color, const Vector& textureSize, bool repeat, float hotSpotX,
                       float hotSpotY);

  Vector CornerOffsets[4];
  Color CornerColors[4] = {Color(0), Color(0), Color(0), Color(0)};
  std::vector<Vertex> Vertices;
  bool Changed = true;
  std::vector<uint16_t> Indices;
  bool IndicesBuilt = false;
  std::vector<Vertex> TransformedVertices;
};

}  // namespace ZEP
