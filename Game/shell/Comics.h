#pragma once
// A comic-strip story screen laid over the current scene: the start comics before a player's
// first level and the final comics after the last one. It fades in, plays the page's sound after
// a pause, shows the page's localized subtitle under the picture, and swallows all input and
// freezes the widgets behind it while it is enabled. Its one button turns the pages: the current
// page fades into the next, with that page's subtitle and sound; after the last page it fades the
// comics out, runs the finish callback and destroys the comics.
//
// Callers:
//   CComics* comics = CreateComics();
//   comics->Load("xml/comics/final.xml");
//   comics->SetFinishCallback([] { ... });
//   scene->AddChild(comics);   // before or after Load: the opening waits for both
//
// Layout "xml/screens/comics/comics.xml": 300 page container, 100 button, 400 subtitle label.
// Comics document: <images><image path="..." audio="..." time="..."/>...</images>
//                  <subtitles><subtitle id="..."/>...</subtitles>
// A missing document or one without images gives a comics without pages that its button closes.
#include <functional>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"

namespace ZEP::veldra::ui {
class CImageWidget;
class CTextWidget;
}  // namespace ZEP::veldra::ui

class CComics : public ZEP::veldra::ui::CBaseWidget {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kLayoutFile = "xml/screens/comics/comics.xml";
  static constexpr int kPageContainerTag = 300;
  static constexpr int kButtonTag = 100;
  static constexpr int kSubtitleTag = 400;
  // The pictures are drawn at 1366 x 768 and shown at this scale.
  static constexpr float kPageScale = 0.76f;
  static constexpr float kFadeSeconds = 0.4f;
  // The pause between the end of the opening fade and the first page's sound.
  static constexpr float kSoundDelaySeconds = 1.0f;

  // Disabled until it is loaded.
  CComics();

  // Nothing to do: Load builds the comics.
  void Init() override;
  // Starts the opening once the comics is loaded (see Load).
  void OnAddedToParent() override;
  // The comics' own animations run; an enabled comics then stops the update of what lies behind.
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override;
  // The base walk (so that the button works), then the event is consumed.
  ZEP::veldra::ui::ReturnCodes OnMouseMove(const ZEP::Vector& position) override;
  ZEP::veldra::ui::ReturnCodes OnMouseDown(const ZEP::Vector& position, int button) override;
  ZEP::veldra::ui::ReturnCodes OnMouseUp(const ZEP::Vector& position, int button) override;
  ZEP::veldra::ui::ReturnCodes OnKeyDown(int key) override;
  ZEP::veldra::ui::ReturnCodes OnKeyUp(int key) override;

  // Builds the comics from its layout and the document: every page in the page container (the
  // first visible, the others hidden and transparent), their sounds and times, the subtitles; the
  // comics enabled, catching the mouse, invisible and transparent. When the comics is already
  // attached the opening starts here, otherwise when it is attached.
  void Load(const std::string& path);
  void SetFinishCallback(const Callback& callback) { FinishCallback = callback; }
  // The button's click: the next page, or the closing after the last page. Ignored while a page
  // turns or the comics closes.
  void OnButton(ZEP::veldra::ui::CBaseWidget* sender, ZEP::veldra::ui::CButtonWidget_EventType type);

  int GetCurrentPage() const { return CurrentPage; }
  int GetPageCount() const { return static_cast<int>(Pages.size()); }
  const std::vector<ZEP::veldra::ui::CImageWidget*>& GetPages() const { return Pages; }
  const std::vector<std::wstring>& GetSubtitles() const { return Subtitles; }
  const std::vector<std::string>& GetPageSounds() const { return PageSounds; }
  const std::vector<float>& GetPageTimes() const { return PageTimes; }
  ZEP::veldra::ui::CButtonWidget* GetButton() const { return Button; }
  ZEP::veldra::ui::CTextWidget* GetSubtitleLabel() const { return SubtitleLabel; }
  bool IsClosing() const { return Closing; }

 private:
  // Fade in, pause, then the first page's sound.
  void StartOpening();
  // Fades the current page into the next one, whose subtitle shows at once and whose sound
  // starts when the fade has ended.
  void TurnPage();
  // The button disabled, a fade out, then the finish callback and the comics destroyed.
  void Close();
  // The page's subtitle, or nothing when the page has none.
  std::wstring SubtitleOf(int page) const;
  void PlayPageSound(int page) const;
  void StopPageSound(int page) const;

  ZEP::veldra::ui::CBaseWidget* PageContainer = nullptr;
  ZEP::veldra::ui::CButtonWidget* Button = nullptr;
  ZEP::veldra::ui::CTextWidget* SubtitleLabel = nullptr;
  std::vector<ZEP::veldra::ui::CImageWidget*> Pages;
  std::vector<std::wstring> Subtitles;
  std::vector<std::string> PageSounds;
  std::vector<float> PageTimes;
  int CurrentPage = 0;
  Callback FinishCallback;
  bool Loaded = false;
  bool OpeningStarted = false;
  bool Turning = false;
  bool Closing = false;
};

// The comics' widget factory: built, initialised and registered. Every caller makes a new one.
CComics* CreateComics();
