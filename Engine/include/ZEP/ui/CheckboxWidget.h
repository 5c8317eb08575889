#pragma once
// The two-state picture button (layout type "checkbox"): the pictures normal, over, clicked,
// clicked over and disabled, loaded from one folder. The box is on while clicked or clicked over
// shows and off while normal or over shows: the picture is the state. A click toggles it, calls
// the click callback with Checked or Unchecked and then plays the sound; without a callback it
// toggles silently. It raises no CEvent.
#include <cstddef>
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP::veldra::ui {

enum CCheckboxWidget_EventType {
  CCheckboxWidget_EventType_Checked = 0,    // a click switched the box on
  CCheckboxWidget_EventType_Unchecked = 1,  // a click switched the box off
};

class CCheckboxWidget : public CBaseWidget {
 public:
  using ClickCallback = std::function<void(CBaseWidget*, CCheckboxWidget_EventType)>;

  CCheckboxWidget() = default;

  // Catches touch, handles its states through the widget event callback, makes the five
  // pictures, sound "checkbox_click", no click callback.
  void Init() override;
  bool IsPointInside(const Vector& point) override;
  // Every picture takes the widget's size, then the widget takes the normal picture's size.
  void OnSizeChanged() override;
  // "sound" (read first), "texture" (the folder of the pictures), "use_alpha".
  void ReadXmlAttributes(pugi::xml_node node) override;
  // Shows the disabled picture while the disabled flag is set (the flag stays). Enabled again,
  // the box shows the state it had before: on stays on.
  void OnDisabledChanged() override;
  void SetScale9(bool value) override;

  virtual std::string GetSound() const { return Sound; }
  virtual void SetSound(const std::string& name) { Sound = name; }
  virtual bool IsUseAlpha() const { return UseAlpha; }
  virtual void SetUseAlpha(bool value) { UseAlpha = value; }

  // Loads the five pictures from a folder: "normal.png", "over.png", "clicked.png",
  // "clicked_over.png", and "disabled.png" when it exists as a file or pack entry (an atlas image
  // alone does not count), else "normal.png" again. The widget then takes the normal picture's
  // size (with nine-slice on, the pictures take the widget's).
  void LoadPictures(const std::string& folder);
  // Stores a copy of the click callback; an empty one clears it.
  void SetCallback(const ClickCallback& callback) { Callback = callback; }

  // Puts the box on or off by its pictures alone: no callback, no sound. While the pointer is
  // over it, the over form of the state shows, so that the next click toggles it as usual. A
  // disabled box keeps its disabled picture and shows the state once enabled.
  void SetChecked(bool on);
  bool IsChecked() const;

  CImageWidget* GetNormal() const { return Pictures.At(0); }
  CImageWidget* GetOver() const { return Pictures.At(1); }
  CImageWidget* GetClicked() const { return Pictures.At(2); }
  CImageWidget* GetClickedOver() const { return Pictures.At(3); }
  CImageWidget* GetDisabledPicture() const { return Pictures.At(4); }
  CImageWidget* GetCurrent() const { return Current; }

 protected:
  // The state table of the pointer events.
  ReturnCodes HandleState(CBaseWidget_EventType type);
  // The callback with the event, then the sound; nothing without a callback.
  void Notify(CCheckboxWidget_EventType event);
  // The picture of a state, in its over form while the pointer is over the box.
  CImageWidget* PictureOf(bool on) const;

  bool UseAlpha = false;
  std::string Sound = "checkbox_click";
  CButtonPictures Pictures;
  CImageWidget* Current = nullptr;
  // The state the box shows again when it is enabled.
  bool CheckedWhileDisabled = false;
  ClickCallback Callback;
};

}  // namespace ZEP::veldra::ui
