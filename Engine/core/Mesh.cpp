#include "ZEP/Mesh.h"

#include <algorithm>
#include <utility>

namespace ZEP {

namespace {

const uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};

void WriteQuadIndices(std::vector<uint16_t>& indices) {
  std::copy(kQuadIndices, kQuadIndices + 6, indices.begin());
}

}  // namespace

void CMesh::Allocate(int vertexCount, int indexCount) {
  Vertex blank;  // origin, opaque white, uv 0
  size_t vertices = static_cast<size_t>(std::max(vertexCount, 0));
  size_t indices = static_cast<size_t>(std::max(indexCount, 0));
  Vertices.assign(vertices, blank);
  TransformedVertices.assign(vertices, blank);
  Indices.assign(indices, 0);
  // The indices are zero again, so a quad builder must write them anew.
  IndicesBuilt = false;
  Changed = true;
}

void CMesh::MakeScreenQuad() {
  Allocate(4, 6);
  for (Vertex& vertex : Vertices) vertex.color = 0xFF000000;
  WriteQuadIndices(Indices);
  IndicesBuilt = true;
}

// Vertices are numbered 0 upper left, 1 upper right, 2 lower left, 3 lower right; the indices
// 0, 1, 2 and 3, 2, 1 give two triangles of the same winding.
void CMesh::BuildSpriteQuad(const float uv[4], const Transform& transform, float width,
                            float height, Color color, const Vector& textureSize, bool repeat,
                            float hotSpotX, float hotSpotY) {
  // A mesh too small for a quad gets the room it needs rather than being written past its end.
  if (Vertices.size() < 4) {
    Vertices.resize(4);
    TransformedVertices.resize(Vertices.size());
  }
  if (Indices.size() < 6) {
    Indices.resize(6, 0);
    IndicesBuilt = false;
  }

  const Matrix2x3 matrix = MakeTransformMatrix(transform);
  const bool mirrorX = transform.Scale.x < 0.0f;
  const bool mirrorY = transform.Scale.y < 0.0f;

  Changed = true;
  if (!IndicesBuilt) {
    WriteQuadIndices(Indices);
    IndicesBuilt = true;
  }

  // A negative size mirrors the picture and extends the quad to the other side of the hot spot.
  float uLeft = uv[0], vTop = uv[1], uRight = uv[2], vBottom = uv[3];
  float w = width, h = height;
  float offsetX = 0.0f, offsetY = 0.0f;
  if (height < 0.0f) {
    h = -height;
    offsetY = -h;
    std::swap(vTop, vBottom);
  }
  if (width < 0.0f) {
    w = -width;
    offsetX = -w;
    std::swap(uLeft, uRight);
  }

  const float x0 = hotSpotX + offsetX;
  const float y0 = hotSpotY + offsetY;
  const Vector local[4] = {Vector(x0, y0), Vector(x0 + w, y0), Vector(x0, y0 + h),
                           Vector(x0 + w, y0 + h)};

  const uint32_t packed = color.GetPackedColor();
  for (int i = 0; i < 4; ++i) Vertices[i].color = packed;

  // A negative scale moves each transformed corner to the vertex slot that keeps the order
  // upper left, upper right, lower left, lower right on screen, and with it the winding.
  static const int kTarget[4][4] = {
      {0, 1, 2, 3},  // no mirror
      {1, 0, 3, 2},  // mirror-x
      {2, 3, 0, 1},  // mirror-y
      {3, 2, 1, 0},  // both
  };
  const int* target = kTarget[(mirrorX ? 1 : 0) + (mirrorY ? 2 : 0)];
  for (int i = 0; i < 4; ++i) {
    Vector p = matrix.Apply(local[i]);
    Vertex& vertex = Vertices[target[i]];
    vertex.x = p.x + CornerOffsets[i].x + 0.5f;
    vertex.y = p.y + CornerOffsets[i].y + 0.5f;
  }

  float left = uLeft, right = uRight, top = vTop, bottom = vBottom;
  if (mirrorX) std::swap(left, right);
  if (mirrorY) std::swap(top, bottom);
  if (repeat) {
    right = w / textureSize.x;
    bottom = h / textureSize.y;
  }
  Vertices[0].u = left;
  Vertices[0].v = top;
  Vertices[1].u = right;
  Vertices[1].v = top;
  Vertices[2].u = left;
  Vertices[2].v = bottom;
  Vertices[3].u = right;
  Vertices[3].v = bottom;
}

}  // namespace ZEP
