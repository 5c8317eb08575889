#pragma once
// The scene of one nonograms level. Layout "xml/screens/nonograms/nonograms.xml", tags found
// through the whole subtree: 200 the background (the pack's "images/game/backgrounds/<pack>.jpg"),
// 201 the cover that fades out as the scene opens, 202 the board picture with the clue panels as
// its direct children 0 and 1, and 100 the back button. The scene holds the field, keeps the
// in-game music going and runs the level flow: a solved level (every filled cell open) records
// its stars for the current player and, after a short pause, the next level opens in a fresh
// scene; after the last level the final comics play, then the credits, then the title. Escape or
// the back button lead back to the title.
//
// The scene constructed last and not yet destroyed is the instance the clue numbers reach.
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"

class CNonogramsField;

enum SceneNonogramsTag {
  SceneNonogramsTag_BackButton = 100,
  SceneNonogramsTag_Background = 200,
  SceneNonogramsTag_Cover = 201,
  SceneNonogramsTag_Board = 202,
};

class CSceneNonograms : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kLayoutPath = "xml/screens/nonograms/nonograms.xml";
  static constexpr float kFadeSeconds = 0.3f;
  // The pause between the last filled cell and the next level: the solved picture (its last cells
  // grow in over 0.3 s) stays on the screen long enough to be taken in.
  static constexpr float kSolvedPause = 2.5f;
  static constexpr int kEscapeKey = 27;
  // Stars: 3 without a wrong left click, 2 with up to this many, 1 otherwise.
  static constexpr int kTwoStarWrongClicks = 3;
  static int StarsFor(int wrongLeftClicks);

  // Becomes the instance.
  CSceneNonograms();
  // Stops being the instance unless a newer scene has taken its place.
  ~CSceneNonograms() override;

  // Loads the layout, takes the screen size, finds the background, cover and board, fades the
  // cover out and creates the field. A missing cover or board is reported; there is then no fade
  // or no board.
  void Init() override;
  // Loads that level on the board with the pack's background.
  void SetLevel(int pack, int level);
  void Reload() override;
  void OnRenderChange(ZEP::RenderChangeType type) override;
  void OnFocusChange(ZEP::FocusChangeType type) override;
  ZEP::veldra::ui::ReturnCodes OnKeyUp(int key) override;
  // The music, the children, then the level flow (see the file comment).
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override;
  // The end of the final comics: the credits, and the title once they close.
  void ShowCredits();

  virtual CNonogramsField* GetField() const { return Field; }
  virtual void SetField(CNonogramsField* field) { Field = field; }
  int GetPack() const { return Pack; }
  int GetLevel() const { return Level; }
  // The next level to play and the flag the next update acts on.
  void SetNextLevel(int pack, int level) {
    Pack = pack;
    Level = level;
  }
  void RaiseLevelDone() { LevelDone = true; }
  void RaiseBackToTitle() { BackToTitle = true; }
  bool IsLevelDone() const { return LevelDone; }
  bool IsBackToTitle() const { return BackToTitle; }
  bool IsSolved() const { return Solved; }
  // Whether SetLevel's level of the packs gave no board (its file missing or broken): the scene
  // then tells the player in a dialog whose OK goes back to the title, and nothing is recorded.
  bool IsLevelUnreadable() const { return LevelUnreadable; }
  int GetStars() const { return Stars; }
  ZEP::veldra::ui::CImageWidget* GetBoard() const { return Board; }
  ZEP::veldra::ui::CImageWidget* GetBackground() const { return Background; }
  ZEP::veldra::ui::CBaseWidget* GetCover() const { return Cover; }

  // "levels_count", or the number of level files shipped when the configuration has none.
  static int GetLevelsCount();
  static CSceneNonograms* GetInstance() { return Instance; }

 private:
  // Records the stars, stores the next level and raises level done after the pause.
  void Complete();
  // The next scene on the stored level, or past the last level the final comics.
  void LoadNextLevel();
  // The dialog for a level that could not be loaded; its OK goes back to the title.
  void ShowUnreadableLevelDialog();

  ZEP::veldra::ui::CImageWidget* Background = nullptr;
  ZEP::veldra::ui::CBaseWidget* Cover = nullptr;
  ZEP::veldra::ui::CImageWidget* Board = nullptr;
  CNonogramsField* Field = nullptr;
  int Pack = -1;
  int Level = -1;
  int Stars = 0;
  bool LevelDone = false;
  bool BackToTitle = false;
  bool Solved = false;
  bool LevelUnreadable = false;

  static CSceneNonograms* Instance;
};
