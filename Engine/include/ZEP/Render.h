#pragma once
#include <memory>

namespace ZEP {
namespace platform { class IDevice; }
class CMesh;
struct Transform;
struct Vector;

// The engine's only drawing path.
class CRender {
 public:
  CRender();
  virtual ~CRender();

  virtual void SetRenderMode(int kind) {}
  virtual void Flush(bool relock) {}

  // Creates the device object (the OpenGL device unless one was installed) and the device.
  void CreateDirect3D();
  // Creates the device or resets it, announced by the render-change hook with 0 before and 1 after.
  void CreateDevice();
  // Recreates a lost device when it can be used again.
  void CheckDevice();
  // Clears to opaque black.
  void BeginFrame();
  // Flushes and presents.
  void EndFrame();

  // Tests install a fake device before CreateDirect3D.
  void SetDevice(std::unique_ptr<platform::IDevice> device);
  platform::IDevice* GetDevice() const { return Device.get(); }
  bool HasDevice() const { return DeviceCreated; }
  // The configuration flag "cheats" as read at the end of the last device creation or reset.
  bool DeveloperFlag = false;

 private:
  std::unique_ptr<platform::IDevice> Device;
  bool DeviceCreated = false;
};

// Stencil mask around every frame; filled in with the batching renderer.
void BeginStencilMask();
void ApplyStencilMask();
void EndStencilMask();
// Draws the mesh's four vertices as a rectangle of that size centred on the transform's world position.
void DrawTransformedQuad(CMesh& mesh, const Transform& transform, const Vector& size);

}  // namespace ZEP
