/*
 * Lays a comic strip over a scene. Load builds the pages, sounds and subtitles from the document,
 * and whichever of Load and attachment comes second starts the fade-in. Button clicks turn the
 * pages, and the click on the last page closes the comics. The Loaded, OpeningStarted, Turning and
 * Closing flags order these steps and block clicks during fades. Queued actions run each animation
 * and end in callbacks that clear a flag, play the next sound, or run the finish callback and
 * destroy the comics.
 */
#include "shell/Comics.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/Easing.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

using namespace ZEP::veldra::ui;
using namespace ZEP::veldra::helpers;
using ZEP::g_Application;
using ZEP::PrintError;
using ZEP::PrintNotice;
using ZEP::Vector;

// Disabled until Load, so before then Update returns Ok and does not hold back what lies behind.
CComics::CComics() { Disabled = true; }

void CComics::Init() {}

void CComics::OnAddedToParent() {
  // Attachment after Load starts the opening here.
  if (Loaded && !OpeningStarted) StartOpening();
}

ReturnCodes CComics::Update(float seconds) {
  CBaseWidget::Update(seconds);
  return IsDisabled() ? ReturnCodes_Ok : ReturnCodes_Handled;
}

ReturnCodes CComics::OnMouseMove(const Vector& position) {
  // The base call lets the button see the event, and Handled is returned whether the comics is
  // enabled or not.
  CBaseWidget::OnMouseMove(position);
  return ReturnCodes_Handled;
}

ReturnCodes CComics::OnMouseDown(const Vector& position, int button) {
  CBaseWidget::OnMouseDown(position, button);
  return ReturnCodes_Handled;
}

ReturnCodes CComics::OnMouseUp(const Vector& position, int button) {
  CBaseWidget::OnMouseUp(position, button);
  return ReturnCodes_Handled;
}

ReturnCodes CComics::OnKeyDown(int key) {
  CBaseWidget::OnKeyDown(key);
  return ReturnCodes_Handled;
}

ReturnCodes CComics::OnKeyUp(int key) {
  CBaseWidget::OnKeyUp(key);
  return ReturnCodes_Handled;
}

void CComics::Load(const std::string& path) {
  RemoveAllChildren();
  LoadFromXmlFile(kLayoutFile);
  // Every list is cleared and every flag reset, so Load can run again on the same comics.
  Pages.clear();
  Subtitles.clear();
  PageSounds.clear();
  PageTimes.clear();
  OpeningStarted = false;
  Turning = false;
  Closing = false;

  SetDisabled(false);
  SetCatchTouch(true);
  SetVisible(false);
  SetOpacity(0);

  PageContainer = GetChildByTag(kPageContainerTag);
  if (PageContainer == nullptr) PrintError("The comics layout has no page container (%d)", kPageContainerTag);

  ZEP::CXMLResource* document = g_Application->Resources.GetXML(path);
  pugi::xml_node root;
  // Without a document the root stays an empty node, so both loops find nothing and the comics has
  // no pages.
  if (document != nullptr) root = document->Document;
  for (pugi::xml_node node : root.child("images").children("image")) {
    CImageWidget* page = CreateWidget<CImageWidget>();
    if (page == nullptr) continue;
    page->SetTexture(node.attribute("path").as_string());
    page->SetScaleF(kPageScale, kPageScale, kPageScale);
    // Only the first page starts visible; the others wait hidden and transparent for their fade.
    if (!Pages.empty()) {
      page->SetVisible(false);
      page->SetOpacity(0);
    }
    // Without a page container the pages go on the comics itself.
    if (PageContainer != nullptr) PageContainer->AddChild(page);
    else AddChild(page);
    Pages.push_back(page);
    PageSounds.push_back(node.attribute("audio").as_string());
    PageTimes.push_back(node.attribute("time").as_float(0.0f));
  }
  for (pugi::xml_node node : root.child("subtitles").children("subtitle"))
    Subtitles.push_back(g_Application->Localization.GetText(node.attribute("id").as_string()));
  // The document is released once the pages and subtitles have been read from it.
  if (document != nullptr) document->Release();
  if (Pages.empty()) PrintNotice("The comics \"%s\" has no pages", path.c_str());

  Button = dynamic_cast<CButtonWidget*>(GetChildByTag(kButtonTag));
  if (Button != nullptr) {
    Button->SetCallback([this](CBaseWidget* sender, CButtonWidget_EventType type) { OnButton(sender, type); });
  } else {
    PrintError("The comics layout has no button (%d)", kButtonTag);
  }
  SubtitleLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kSubtitleTag));
  if (SubtitleLabel != nullptr) SubtitleLabel->SetText(SubtitleOf(0));

  CurrentPage = 0;
  Loaded = true;
  // Attached before it was loaded: the attachment's opening found nothing to open.
  if (GetParent() != nullptr) StartOpening();
}

void CComics::StartOpening() {
  OpeningStarted = true;
  RunActionsOnce(this, {CreateAction<CShowAction>(this, kFadeSeconds, EasingType_Linear, kHoldForDuration),
                    CreateAction<CSleepAction>(kSoundDelaySeconds),
                    CreateAction<CCallbackAction>([this] { PlayPageSound(0); })});
}

void CComics::OnButton(CBaseWidget*, CButtonWidget_EventType type) {
  if (type != CButtonWidget_EventType_Click || Turning || Closing) return;
  // With 3 pages, clicks on pages 0 and 1 turn to pages 1 and 2; on page 2, 3 is not below 3, so
  // the comics closes. With no pages the first click closes it.
  if (CurrentPage + 1 < GetPageCount()) {
    TurnPage();
  } else {
    Close();
  }
}

void CComics::TurnPage() {
  // Turning blocks clicks until the end callback of this turn clears it.
  Turning = true;
  CImageWidget* from = Pages[CurrentPage];
  // The leaving page's sound is stopped before the index moves on.
  StopPageSound(CurrentPage);
  ++CurrentPage;
  const int page = CurrentPage;
  CImageWidget* to = Pages[page];
  if (SubtitleLabel != nullptr) SubtitleLabel->SetText(SubtitleOf(page));
  // The old page fades out while the new one fades in over it.
  if (PageContainer != nullptr) PageContainer->BringChildToFront(to);
  RunActionsOnce(this, {CreateAction<CHideAction>(from, kFadeSeconds, EasingType_Linear, 0.0f),
                    CreateAction<CShowAction>(to, kFadeSeconds, EasingType_Linear, kHoldForDuration),
                    CreateAction<CCallbackAction>([this, from, page] {
                      // The faded page is also made invisible, so only the current page stays
                      // shown.
                      from->SetVisible(false);
                      Turning = false;
                      PlayPageSound(page);
                    })});
}

void CComics::Close() {
  Closing = true;
  // Closing and the disabled button both keep further clicks from starting a second close.
  if (Button != nullptr) Button->SetDisabled(true);
  RunActionsOnce(this, {CreateAction<CHideAction>(this, kFadeSeconds, EasingType_Linear, kHoldForDuration),
                    CreateAction<CCallbackAction>([this] {
                      // Copied first: a callback that switches the scene destroys the comics.
                      Callback finish = FinishCallback;
                      if (finish) finish();
                      Destroy();
                    })});
}

std::wstring CComics::SubtitleOf(int page) const {
  // A page past the end of the subtitle list gets an empty subtitle.
  if (page < 0 || page >= static_cast<int>(Subtitles.size())) return std::wstring();
  return Subtitles[page];
}

void CComics::PlayPageSound(int page) const {
  // A page without a sound path plays nothing.
  if (page < 0 || page >= static_cast<int>(PageSounds.size()) || PageSounds[page].empty()) return;
  g_Application->SoundManager.Play(PageSounds[page]);
}

void CComics::StopPageSound(int page) const {
  if (page < 0 || page >= static_cast<int>(PageSounds.size()) || PageSounds[page].empty()) return;
  if (g_Application->SoundManager.IsPlaying(PageSounds[page])) g_Application->SoundManager.Stop(PageSounds[page]);
}

CComics* CreateComics() { return CreateWidget<CComics>(); }
