#pragma once
// The picture button (layout type "button"): four state pictures, normal, over, clicked and
// disabled, loaded from one folder, of which exactly one shows. The pointer switches them; a
// release over the pressed button is a click, which plays the button's sound, calls the click
// callback and raises a CEvent of type 0 to the button's listeners.
//
// Also here: the state children shared by the clickable widgets (ShowStateChild) and the picture
// set of the picture buttons (CButtonPictures), which the checkbox uses too.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP::veldra::ui {

// Makes the target the one state child shown: the current one is hidden, the target becomes
// current and is shown. Nothing when it is current already or null.
template <typename Child>
void ShowStateChild(Child*& current, Child* target) {
  if (target == nullptr || target == current) return;
  if (current != nullptr) current->SetVisible(false);
  current = target;
  current->SetVisible(true);
}

// The four state children of a button or a text button.
template <typename Child>
struct ButtonStateChildren {
  Child* Normal = nullptr;
  Child* Over = nullptr;
  Child* Clicked = nullptr;
  Child* Disabled = nullptr;
};

// The pointer state table shared by the button and the text button: over, out, press and
// release switch the shown child; a release over the pressed button showing clicked calls click(),
// one over the button showing disabled calls disabledClick().
template <typename Child, typename Click, typename DisabledClick>
ReturnCodes HandleButtonState(CBaseWidget_EventType type, const ButtonStateChildren<Child>& states,
                              Child*& current, bool pressed, const Click& click,
                              const DisabledClick& disabledClick) {
  const bool showsDisabled = current == states.Disabled;
  switch (type) {
    case CBaseWidget_EventType_MouseOver:
      if (current == states.Normal) ShowStateChild(current, states.Over);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseOut:
      if (!showsDisabled && !pressed) ShowStateChild(current, states.Normal);
      return ReturnCodes_Ok;
    case CBaseWidget_EventType_MouseDown:
      if (!showsDisabled) ShowStateChild(current, states.Clicked);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseUpOutside:
      if (!showsDisabled) ShowStateChild(current, states.Normal);
      return ReturnCodes_Ok;
    case CBaseWidget_EventType_MouseUpInside:
      if (showsDisabled) {
        disabledClick();
        return ReturnCodes_Handled;
      }
      if (current == states.Clicked && pressed) {
        click();
        return ReturnCodes_Handled;
      }
      return ReturnCodes_Ok;
    default:
      return ReturnCodes_Ok;
  }
}

// Plays a click sound by name; a name the sound list does not have is silent.
void PlayClickSound(const std::string& name);

// The state pictures of a picture button, children of their owner in the order made.
class CButtonPictures {
 public:
  // Makes the pictures and adds them to the owner in order; all but the first are hidden.
  void Create(CBaseWidget& owner, std::size_t count);
  bool IsEmpty() const { return Pictures.empty(); }
  std::size_t GetCount() const { return Pictures.size(); }
  CImageWidget* At(std::size_t index) const { return index < Pictures.size() ? Pictures[index] : nullptr; }

  // "folder/" for a folder with or without its closing "/".
  static std::string FolderPrefix(const std::string& folder);
  // Whether a state picture is there: as a file (or pack entry), or, when atlas frames count, as
  // an atlas image of that name.
  static bool PictureExists(const std::string& path, bool atlasCounts);

  // Every picture gets the size (stretched, or laid out again with nine-slice on).
  void SetSize(const Vector& size);
  // The size notification of the owner: every picture takes the owner's size, then the owner
  // takes the first picture's size. The owner's own size change, which notifies it again, is
  // not followed into a second round.
  void FitOwner(CBaseWidget& owner);
  // The owner takes the size; the pictures keep theirs.
  void SetOwnerSize(CBaseWidget& owner, const Vector& size);
  void SetScale9(bool value);
  // The hit test of a picture button: with use alpha the shown picture's opaque pixels (its mask
  // built on first need), otherwise the owner's quad.
  static bool IsPointInside(CBaseWidget& owner, CImageWidget* shown, bool useAlpha, const Vector& point);

 private:
  std::vector<CImageWidget*> Pictures;
  bool Fitting = false;
};

enum CButtonWidget_EventType {
  CButtonWidget_EventType_Click = 0,          // released over the pressed button
  CButtonWidget_EventType_DisabledClick = 1,  // released over the button while it shows disabled
};

class CButtonWidget : public CBaseWidget {
 public:
  using ClickCallback = std::function<void(CBaseWidget*, CButtonWidget_EventType)>;

  CButtonWidget() = default;

  // Catches touch, handles its states through the widget event callback, makes the four
  // pictures (normal, over, clicked, disabled), sound "button_click", no click callback.
  void Init() override;
  bool IsPointInside(const Vector& point) override;
  // Every picture takes the widget's size, then the widget takes the normal picture's size.
  void OnSizeChanged() override;
  // "texture" (the folder of the pictures), "use_alpha", "sound".
  void ReadXmlAttributes(pugi::xml_node node) override;
  // Shows the disabled picture while the disabled flag is set, normal otherwise. The base flag
  // is then cleared again: the button is disabled exactly while its disabled picture shows.
  void OnDisabledChanged() override;
  bool IsDisabled() const override;
  void SetScale9(bool value) override;

  virtual bool IsUseAlpha() const { return UseAlpha; }
  virtual void SetUseAlpha(bool value) { UseAlpha = value; }
  virtual std::string GetSound() const { return Sound; }
  virtual void SetSound(const std::string& name) { Sound = name; }

  // Loads the four pictures from a folder: "normal.png", "over.png", "clicked.png", and
  // "disabled.png" when it exists as a file or an atlas image, else "normal.png" again. The
  // widget takes the normal picture's size (with nine-slice on, the pictures take the widget's).
  void LoadPictures(const std::string& folder);
  // Stores a copy of the click callback; an empty one clears it.
  void SetCallback(const ClickCallback& callback) { Callback = callback; }

  CImageWidget* GetNormal() const { return Pictures.At(0); }
  CImageWidget* GetOver() const { return Pictures.At(1); }
  CImageWidget* GetClicked() const { return Pictures.At(2); }
  CImageWidget* GetDisabledPicture() const { return Pictures.At(3); }
  CImageWidget* GetCurrent() const { return Current; }

 protected:
  // The state table of the pointer events.
  ReturnCodes HandleState(CBaseWidget_EventType type);
  void Click();

  bool UseAlpha = false;
  std::string Sound = "button_click";
  CButtonPictures Pictures;
  CImageWidget* Current = nullptr;
  ClickCallback Callback;
};

}  // namespace ZEP::veldra::ui
