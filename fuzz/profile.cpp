// The profile loader of the game's own player class on an arbitrary player document, stored
// with a matching size file so that it is read, not taken as corrupted; then the sums the
// selection windows show.
#include <string>

#include "FuzzSupport.h"
#include "ZEP/PlayersManager.h"
#include "core/ProfileStore.h"
#include "shell/MahjongPlayer.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string profiles = [] {
    ZEP::CGameApplication* app = zepfuzz::Application();
    const std::string folder = app->Environment.ResourcesPath + "profiles/";
    zepfuzz::MakeFolder("profiles");
    app->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    app->Config.LoadFromXML("xml/config.xml");
    app->Localization.LoadFromXML("xml/strings.xml");
    return folder;
  }();
  ZEP::CGameApplication* app = zepfuzz::Application();
  const std::string stored = ZEP::EncodeProfileText(std::string(reinterpret_cast<const char*>(data), size));
  WriteFile(profiles + "player_0.dat", stored);
  WriteFile(profiles + "player_0.dat.size", ZEP::EncodeStoredLength(static_cast<uint32_t>(stored.size())));
  WriteFile(profiles + "players.dat", "<config current_player=\"0\"/>");

  app->Players.InitPlayers([] { return new CMahjongPlayer(); });
  app->Players.SetProfileFolderPath(profiles);
  app->Players.LoadAll();
  app->Players.AfterLoadAll();
  if (auto* player = dynamic_cast<CMahjongPlayer*>(app->Players.GetPlayer(0))) {
    for (int mode = 0; mode < kGameModeCount; ++mode) {
      player->SetMode(static_cast<GameMode>(mode));
      for (int pack = 0; pack < 4; ++pack) player->GetPackStars(pack);
      player->GetLastCompletedLevel();
    }
  }
  return 0;
}
