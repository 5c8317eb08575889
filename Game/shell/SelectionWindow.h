#pragma once
// What the pack and the level selection windows share: items in pages, each with a hit area
// (tag 110 + k) that lights up under the pointer, an open look (1000 + k) and a locked look
// (1100 + k); the two windows swap with each other at once (the instant flags skip the open or
// close animation once); and the developer key S that, with "cheats" set, shows every item open
// without touching the player.
#include <vector>

#include "ZEP/ui/WindowWidget.h"
#include "shell/WindowPages.h"

class CSelectionWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr int kCloseTag = 100;
  static constexpr int kFirstHitAreaTag = 110;
  static constexpr int kFirstOpenLookTag = 1000;
  static constexpr int kFirstLockedLookTag = 1100;
  // Alpha of a lit hit area.
  static constexpr float kHitAreaOpacity = 90.0f;
  // Virtual key of the developer key that opens everything.
  static constexpr int kOpenAllKey = 83;

  struct Item {
    ZEP::veldra::ui::CBaseWidget* HitArea = nullptr;
    ZEP::veldra::ui::CBaseWidget* OpenLook = nullptr;
    ZEP::veldra::ui::CBaseWidget* LockedLook = nullptr;
  };

  // The window's key handling (Esc as the window allows), then S with "cheats" set opens all.
  ZEP::veldra::ui::ReturnCodes OnKeyUp(int key) override;
  // With instant open: opaque and full size at once, then OnShown; otherwise the animation.
  void PlayOpenAnimation() override;
  // With instant close: transparent and scale 0 at once, then OnHidden; otherwise the animation.
  void PlayCloseAnimation() override;

  virtual bool IsInstantOpen() const { return InstantOpen; }
  virtual void SetInstantOpen(bool value) { InstantOpen = value; }
  virtual bool IsInstantClose() const { return InstantClose; }
  virtual void SetInstantClose(bool value) { InstantClose = value; }

  // Makes a page current (see CWindowPages).
  void ShowPage(int page) { Pages.ShowPage(page); }
  const CWindowPages& GetPages() const { return Pages; }
  const std::vector<Item>& GetItems() const { return Items; }

 protected:
  // Loads the layout into the emptied window and collects the close button's click, the pages
  // and the items (from tag 110 while the next tag exists): each hit area lit at alpha 90, taking
  // the pointer, hidden unless keepHitAreasShown, and handled by OnItemEvent.
  void LoadSelectionLayout(const char* path);
  // An item open (its hit area takes the pointer, the open look shows) or locked.
  void ShowItem(const Item& item, bool open);
  // Every item open, for the developer key; the level window adds its stars.
  virtual void ShowEverythingOpen();
  // A click on an open item.
  virtual void OnItemClick(int index) = 0;
  // The close button.
  virtual void OnClose() = 0;
  // Swaps to the other window at once: it joins this window's parent when it is elsewhere, comes
  // to the front and shows; this window closes without its animation.
  void SwapTo(CSelectionWindow& other);

  CWindowPages Pages;
  std::vector<Item> Items;
  bool InstantOpen = false;
  bool InstantClose = false;

 private:
  // Over and out light the hit area up with additive blending and put it out again; a release
  // over it is a click. These three are handled, others go on.
  ZEP::veldra::ui::ReturnCodes OnItemEvent(int index, ZEP::veldra::ui::CBaseWidget_EventType type);
};
