#pragma once

namespace ZEP::platform {

// The one shader program of the OpenGL device: the position is multiplied by the world-view-
// projection matrix, and every fragment is the texel of unit 0 times the vertex colour (colour and
// alpha). Attribute locations: 0 position (3 floats), 1 colour (4 normalised bytes), 2 uv.
class CGLShaderProgram {
 public:
  // Compiles and links in the current context; prints the compiler's log and returns false when
  // that fails.
  bool Build();
  // Deletes the program in the current context.
  void Release();
  // Forgets the program without a GL call (its context is gone).
  void Forget();
  bool IsBuilt() const { return Program != 0; }
  void Use() const;
  // A column-major 4 x 4 matrix, for the program in use.
  void SetWorldViewProj(const float* matrix) const;

 private:
  unsigned Program = 0;
  int WorldViewProjLocation = -1;
};

}  // namespace ZEP::platform
