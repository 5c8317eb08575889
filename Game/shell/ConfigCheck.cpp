/*
 * Checks that the loaded configuration has the settings the game cannot start without: a positive
 * "levels_count" and three scene keys that each name a registered scene. It returns an empty
 * string when all are present, otherwise the first problem found, worded around the configuration
 * file's description.
 */
#include "shell/ConfigCheck.h"

#include "ZEP/Application.h"
#include "shell/SceneFactories.h"

using ZEP::g_Application;

std::string FindConfigurationProblem() {
  const ZEP::CConfig& config = g_Application->Config;
  // Starts at 0, so the check below fails unless GetInt writes a positive value into it.
  int levels = 0;
  config.GetInt("levels_count", &levels);
  if (levels <= 0) return g_Application->DescribeConfigFile() + " has no \"levels_count\" (an int above 0)";
  // The keys are checked in this order and only the first bad one is reported; an empty or unknown
  // name fails IsSceneName.
  for (const char* key : {"start_scene", "after_splash_scene", "after_preloader_scene"}) {
    std::string scene;
    config.GetString(key, &scene);
    if (!IsSceneName(scene))
      return g_Application->DescribeConfigFile() + " has no \"" + key + "\" naming one of the game's scenes";
  }
  return std::string();
}
