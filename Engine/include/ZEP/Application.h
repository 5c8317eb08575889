#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ZEP/Config.h"
#include "ZEP/Environment.h"
#include "ZEP/FileSystem.h"
#include "ZEP/FrameChanges.h"
#include "ZEP/InputState.h"
#include "ZEP/Localization.h"
#include "ZEP/Log.h"
#include "ZEP/Mesh.h"
#include "ZEP/video/OpenAL_AudioInterface.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/PlayersManager.h"
#include "ZEP/Render.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ResourcesMap.h"
#include "ZEP/SoundManager.h"
#include "ZEP/TextureManager.h"
#include "ZEP/TimeManager.h"
#include "ZEP/Vector.h"
#include "ZEP/VideoManager.h"

namespace ZEP {

enum RenderChangeType { RenderChangeType_Lost = 0, RenderChangeType_Restored = 1 };
enum FocusChangeType { FocusChangeType_Gained = 0, FocusChangeType_Lost = 1 };

class CFont;
struct AtlasImage;

// The engine's one application object: it owns every service, runs the start-up in a fixed
// order and drives the frame loop, forwarding window events to the game's hooks.
class CGameApplication {
 public:
  using Hook = std::function<void()>;
  using KeyHook = std::function<void(int)>;
  using ButtonHook = std::function<void(int)>;
  using RenderChangeHook = std::function<void(RenderChangeType)>;
  using FocusChangeHook = std::function<void(FocusChangeType)>;

  CGameApplication();
  virtual ~CGameApplication();

  virtual int GetBatchLimit() { return BatchLimit; }
  // A new limit shows other batches: the frame is drawn again.
  virtual void SetBatchLimit(int limit) {
    if (limit != BatchLimit) FrameChanges.Mark();
    BatchLimit = limit;
  }
  // Whether the key-up entry point also handles the developer batch keys F5, F6 and F7 (on unless
  // a screen that uses those keys itself turns them off while it runs).
  bool AreBatchKeysEnabled() const { return BatchKeysEnabled; }
  void SetBatchKeysEnabled(bool enabled) { BatchKeysEnabled = enabled; }

  // Early start-up, before any window: sine table, Resources folder, edition map, game pack,
  // configuration, localization. False, with StartProblem saying why, when no display can show
  // the game (nothing else is done then) or the configuration could not be read.
  bool Init();
  // "the configuration " and the configuration file's full path, for messages.
  std::string DescribeConfigFile() const;
  // Prints "The game cannot start: " + problem as an error and shows it in a message box (where a
  // display can show one).
  void ReportStartFailure(const std::string& problem);
  // Window, timer, device, services, then the message loop until Quit.
  bool Run();
  void InitServices();
  // The video manager with its silent log and the OpenAL sound factory; once.
  void StartVideoManager();
  // One turn of the frame loop. Render keeps the 16 ms gate, the frames-per-second cap and the
  // frame-end hook on every gated turn, and draws and presents the frame only when the change
  // record is marked (or skipping is off).
  void Update();
  void Render();
  // Draws the tree as it stands and presents it, whatever the change record says, with nothing
  // around it: no time step, no gate or cap, no frame-end hook. The drawing of Render's frames,
  // and the picture an inactive window shows again when the window system lost it.
  void DrawFrame();
  // Saves every profile and stops the loop; works once.
  void Quit();
  void SetFullscreen(bool on);

  // Entry points of the window procedure.
  void OnMouseDown(int button);
  void OnMouseUp(int button);
  void OnMouseWheel(int steps);
  void OnKeyUp(int key);

  void SetInitHandler(Hook hook) { InitHandler = std::move(hook); }
  void SetMouseMoveHandler(Hook hook) { MouseMoveHandler = std::move(hook); }
  void SetMouseDownHandler(ButtonHook hook) { MouseDownHandler = std::move(hook); }
  void SetMouseUpHandler(ButtonHook hook) { MouseUpHandler = std::move(hook); }
  void SetKeyDownHandler(KeyHook hook) { KeyDownHandler = std::move(hook); }
  void SetKeyUpHandler(KeyHook hook) { KeyUpHandler = std::move(hook); }
  void SetUpdateHandler(Hook hook) { UpdateHandler = std::move(hook); }
  void SetDrawHandler(Hook hook) { DrawHandler = std::move(hook); }
  void SetFrameEndHandler(Hook hook) { FrameEndHandler = std::move(hook); }
  void SetRenderChangeHandler(RenderChangeHook hook) { RenderChangeHandler = std::move(hook); }
  void SetFocusChangeHandler(FocusChangeHook hook) { FocusChangeHandler = std::move(hook); }

  // Replace a pointer service (tests install fakes before Init or Run).
  void SetOperatingSystem(std::unique_ptr<IOperatingSystem> os) { OperatingSystem = std::move(os); }
  void SetTimeManager(std::unique_ptr<ITimeManager> tm) { TimeManager = std::move(tm); }
  void SetFileSystem(std::unique_ptr<IFileSystem> fs) { FileSystem = std::move(fs); }
  void SetTextureManager(std::unique_ptr<ITextureManager> tm) { TextureManager = std::move(tm); }

  bool UpdateEnabled = true;
  // Whether a gated turn whose frame would show what is already on screen skips its drawing
  // (tests compare against drawing every frame).
  bool SkipUnchangedFrames = true;
  std::string FontsFile = "xml/fonts.xml";
  std::string StringsFile = "xml/strings.xml";
  std::string SoundsFile;
  std::string ConfigFile = "xml/config.xml";
  std::string AtlasFolder = "atlases";
  std::string EditionFile = "edition.xml";
  std::string EditionsFolder = "xml/editions";
  Vector FullscreenSize = Vector(1024, 768, 0);
  Vector WindowedSize = Vector(1024, 768, 0);
  Vector BaseSize = Vector(1024, 768, 0);
  Vector CurrentSize = Vector(1024, 768, 0);
  bool Fullscreen = false;
  // Why Init failed; empty after an Init that succeeded.
  std::string StartProblem;
  bool Stopped = false;
  bool Inactive = false;
  double FrameTime = 0.0;
  double TotalTime = 0.0;
  CConfig Config;
  CLog Log;
  std::map<std::string, CFont*> Fonts;
  CLocalization Localization;
  CPlayersManager Players;
  CSoundManager SoundManager;
  OpenAL_AudioInterfaceFactory VideoAudioFactory{SoundManager};
  // Made by InitServices, after the sound manager, with the factory of the clips' sound; null
  // before (a video widget then plays nothing).
  std::unique_ptr<CVideoManager> VideoManager;
  std::unique_ptr<IOperatingSystem> OperatingSystem;
  std::unique_ptr<ITimeManager> TimeManager;
  std::unique_ptr<ITextureManager> TextureManager;
  std::unique_ptr<IFileSystem> FileSystem;
  CRender Renderer;
  // Marked by every change to what is drawn; cleared by the renderer's present.
  CFrameChanges FrameChanges;
  CEnvironment Environment;
  CInputState Input;
  std::map<std::string, AtlasImage*> Atlases;
  CResourcesMap ResourcesMap;
  // Declared after the texture manager and the file system, so destroyed before them (members go
  // in reverse order): the cache's destructor gives the textures nobody holds back to a manager
  // that still exists.
  CResourceManager Resources;
  CMesh ScreenQuad;
  double RenderAccumulator = 0.0;
  float RenderFlag = 0.0f;
  int BatchLimit = -1;
  bool BatchKeysEnabled = true;
  int FramesThisSecond = 0;
  float SecondAccumulator = 0.0f;

  Hook InitHandler;
  Hook UpdateHandler;
  Hook DrawHandler;
  Hook FrameEndHandler;
  KeyHook KeyDownHandler;
  KeyHook KeyUpHandler;
  Hook MouseMoveHandler;
  ButtonHook MouseDownHandler;
  ButtonHook MouseUpHandler;
  ButtonHook MouseWheelHandler;
  RenderChangeHook RenderChangeHandler;
  FocusChangeHook FocusChangeHandler;
};

// The one instance, set right after construction and never destroyed.
extern CGameApplication* g_Application;

}  // namespace ZEP
