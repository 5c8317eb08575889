/*
 * Sets up the application in a fixed order. It fills in the sizes and file paths, lets Init load
 * and check the platform, then checks the required settings. Only then does it install the hooks,
 * open the optional log and create the players. Any failure is reported and returns false before
 * the players are touched.
 */
#include "shell/GameMain.h"

#include "ZEP/Application.h"
#include "shell/ConfigCheck.h"
#include "shell/GameHooks.h"
#include "shell/InitPlayers.h"

using ZEP::g_Application;

bool CreateGameApplication() {
  g_Application = new ZEP::CGameApplication();
  // Window and fullscreen are 1366 × 768, while layouts are designed for a 1024 × 768 base.
  g_Application->WindowedSize = ZEP::Vector(1366, 768, 0);
  g_Application->FullscreenSize = ZEP::Vector(1366, 768, 0);
  g_Application->BaseSize = ZEP::Vector(1024, 768, 0);
  g_Application->FontsFile = "xml/fonts.xml";
  g_Application->StringsFile = "xml/strings.xml";
  g_Application->ConfigFile = "xml/config.xml";
  g_Application->AtlasFolder = "atlases";
  g_Application->EditionFile = "edition.xml";
  g_Application->EditionsFolder = "xml/editions";
  // A start that cannot go on stops here, before any profile is read or written.
  if (!g_Application->Init()) {
    g_Application->ReportStartFailure(g_Application->StartProblem);
    return false;
  }
  // Runs after Init, since it reads the configuration through g_Application.
  const std::string problem = FindConfigurationProblem();
  if (!problem.empty()) {
    g_Application->ReportStartFailure(problem);
    return false;
  }

  // Hooks are installed only after both checks have passed, so HandleInit never runs on a bad
  // configuration.
  g_Application->SetInitHandler(HandleInit);
  g_Application->SetMouseMoveHandler(HandleMouseMove);
  g_Application->SetMouseUpHandler(HandleMouseUp);
  g_Application->SetMouseDownHandler(HandleMouseDown);
  g_Application->SetKeyUpHandler(HandleKeyUp);
  g_Application->SetKeyDownHandler(HandleKeyDown);
  g_Application->SetRenderChangeHandler(HandleRenderChange);
  g_Application->SetFocusChangeHandler(HandleFocusChange);
  g_Application->SetUpdateHandler(HandleUpdate);
  g_Application->SetDrawHandler(HandleDraw);
  g_Application->SetFrameEndHandler(HandleFrameEnd);

  // Logging stays off unless "use_log" is read as true.
  bool useLog = false;
  g_Application->Config.GetBool("use_log", &useLog);
  if (useLog) g_Application->Log.Open("log.txt");

  // The seven player slots and the default player, of the configured game's player class.
  InitPlayers();
  return true;
}

// Run is reached only when creation succeeded, and its result becomes the return value.
bool GameMain() { return CreateGameApplication() && g_Application->Run(); }
