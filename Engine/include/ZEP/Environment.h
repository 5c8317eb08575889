#pragma once
#include <string>

#include "ZEP/Vector.h"

namespace ZEP {

// Where the Resources folder is, which locale to use, and how the 1024 x 768 design canvas
// is fitted onto the real window.
class CEnvironment {
 public:
  // Finds the Resources folder and stores the desktop size in WindowSize.
  void InitResourcesPath();
  // The Resources folder for an executable in `exeFolder`: "<exeFolder>/Resources/" when that is a
  // folder, else "<exeFolder>/../../Resources/" (the development layout), taken without a test.
  static std::string ChooseResourcesPath(const std::string& exeFolder);
  std::string GetResourcesPath() const { return ResourcesPath; }
  // The locale; while empty, asks the configuration ("locale") again on every call.
  const std::string& GetLocale();
  // Recomputes the viewport for a client area of that size; writes the base size into outBaseSize.
  void UpdateViewport(const Vector& windowSize, Vector& outBaseSize);
  // The per-user profile folder, each level created when missing; ends with "/".
  void GetProfilePath(std::string& outPath, const std::string& company, const std::string& product,
                      const std::string& publisher);

  Vector WindowSize;       // client size in pixels (the desktop size before the first viewport)
  Vector Scale;            // pixels per design unit, per axis
  float ScaledWidth = 0;   // the base size times the scale
  float ScaledHeight = 0;
  Vector LogicalSize;      // the visible area in design units
  float OffsetX = 0;       // half the difference between the scaled canvas and the window
  float OffsetY = 0;
  std::string ResourcesPath;  // absolute, ends with "/"
  std::string Locale;
};

// The logical screen (the visible area in design units) and the design size.
Vector GetScreenSize();
Vector GetBaseSize();

}  // namespace ZEP
