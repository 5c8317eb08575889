#include "ZEP/Environment.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "platform/Paths.h"
#include "platform/Window.h"

namespace ZEP {

namespace {
// The fit-by-width test compares with this fixed width, whatever the base size is.
constexpr float NarrowLogicalWidth = 1024.0f;
// An exactly 5:4 window is stretched per axis.
constexpr float FiveToFour = 1.25f;

bool IsFolderOnDisk(const std::string& path) {
  if (g_Application && g_Application->FileSystem) return g_Application->FileSystem->IsFolderOnDisk(path);
  return platform::IsFolder(path);
}

// A configured name may only add one folder level below the data folder.
bool IsPlainFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Appends "/" + name and creates that level. A name that is not a plain folder name is replaced
// by the fallback; without a fallback (the optional publisher level) it is left out.
void AppendProfileLevel(std::string& path, const std::string& name, const char* what,
                        const char* fallback) {
  std::string level = name;
  if (!IsPlainFolderName(level)) {
    if (!level.empty() || fallback != nullptr)
      PrintError("The %s \"%s\" is not a plain folder name; using \"%s\"", what, level.c_str(),
                  fallback ? fallback : "");
    if (fallback == nullptr) return;
    level = fallback;
  }
  path += "/" + level;
  // A level that cannot be made shows up later, when the profile files fail to open.
  if (g_Application && g_Application->FileSystem) g_Application->FileSystem->CreateFolder(path);
}
}  // namespace

std::string CEnvironment::ChooseResourcesPath(const std::string& exeFolder) {
  std::string beside = exeFolder + "/Resources/";
  if (IsFolderOnDisk(beside)) return beside;
  std::string development = exeFolder + "/../../Resources/";
  if (!IsFolderOnDisk(development))
    PrintError("No Resources folder: neither %s nor %s exists", beside.c_str(), development.c_str());
  return development;
}

void CEnvironment::InitResourcesPath() {
  std::string executable = g_Application && g_Application->FileSystem
                               ? g_Application->FileSystem->GetExecutablePath()
                               : platform::ExecutablePath();
  ResourcesPath = ChooseResourcesPath(platform::FolderOf(executable));
  int width = 0;
  int height = 0;
  platform::GetDesktopSize(width, height);
  WindowSize = Vector(static_cast<float>(width), static_cast<float>(height), 0.0f);
}

const std::string& CEnvironment::GetLocale() {
  // An absent key leaves it empty, so the configuration is asked again next time.
  if (Locale.empty() && g_Application) g_Application->Config.GetString("locale", &Locale);
  return Locale;
}

void CEnvironment::UpdateViewport(const Vector& windowSize, Vector& outBaseSize) {
  const Vector window = windowSize;  // the out argument may alias the application's sizes
  const Vector base = g_Application ? g_Application->BaseSize : Vector(1024.0f, 768.0f, 0.0f);
  WindowSize = window;
  outBaseSize = base;

  const float w = window.x;
  const float h = window.y;
  const float bw = base.x;
  const float bh = base.y;

  // Fit by height.
  float scale = h / bh;
  Scale = Vector(scale, scale, 1.0f);
  ScaledWidth = bw * scale;
  ScaledHeight = bh * scale;
  LogicalSize = Vector(w / scale, h / scale, 0.0f);
  if (LogicalSize.y > bh) LogicalSize.y = bh;

  if (w / h == FiveToFour) {
    Scale = Vector(w / bw, h / bh, 1.0f);
    ScaledWidth = bw * Scale.x;
    ScaledHeight = bh * Scale.y;
    LogicalSize = Vector(ScaledWidth / Scale.x, ScaledHeight / Scale.y, 0.0f);
  } else if (LogicalSize.x < NarrowLogicalWidth) {
    // Narrower than the canvas needs: fit by width and letterbox above and below.
    scale = w / bw;
    Scale = Vector(scale, scale, 1.0f);
    ScaledWidth = bw * scale;
    ScaledHeight = bh * scale;
    LogicalSize = Vector(bw, bh, 0.0f);
  }

  OffsetX = (ScaledWidth - w) / 2.0f;
  OffsetY = (ScaledHeight - h) / 2.0f;
}

void CEnvironment::GetProfilePath(std::string& outPath, const std::string& company, const std::string& product,
                                  const std::string& publisher) {
  std::string path;
  if (g_Application && g_Application->FileSystem) path = g_Application->FileSystem->GetAppDataFolder();
  if (!publisher.empty()) AppendProfileLevel(path, publisher, "publisher name", nullptr);
  AppendProfileLevel(path, company, "company name", "Zepland");
  AppendProfileLevel(path, product, "product name", "Mahjong");
  outPath = path + "/";
}

Vector GetScreenSize() { return g_Application->Environment.LogicalSize; }

Vector GetBaseSize() { return g_Application->BaseSize; }

}  // namespace ZEP
