/*
 * Makes a two-state checkbox from five image children, where the checked state is which picture is
 * shown: the clicked and clicked-over pictures mean checked. The hover variants follow the mouse,
 * and a click released inside toggles between the over and clicked-over pictures and notifies the
 * callback. While the disabled picture is shown, CheckedWhileDisabled holds the checked state
 * instead. The picture set and its sizing come from CButtonPictures.
 */
#include "ZEP/ui/CheckboxWidget.h"

#include "ZEP/ui/WidgetLayout.h"

namespace ZEP::veldra::ui {

void CCheckboxWidget::Init() {
  CBaseWidget::Init();
  SetCatchTouch(true);
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
    return HandleState(type);
  });
  Callback = nullptr;
  // Five pictures; if any creation fails the set is empty and the state methods return early.
  Pictures.Create(*this, 5);
  Current = GetNormal();
  CheckedWhileDisabled = false;
  Sound = "checkbox_click";
}

bool CCheckboxWidget::IsPointInside(const Vector& point) {
  return CButtonPictures::IsPointInside(*this, Current, UseAlpha, point);
}

void CCheckboxWidget::OnSizeChanged() { Pictures.FitOwner(*this); }

void CCheckboxWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  // The sound is read first and use_alpha last; texture loading itself neither reads nor changes
  // either.
  if (pugi::xml_attribute sound = node.attribute("sound")) Sound = sound.value();
  if (pugi::xml_attribute texture = node.attribute("texture")) LoadPictures(texture.value());
  UseAlpha = ReadLayoutFlag(node, "use_alpha", false);
}

void CCheckboxWidget::LoadPictures(const std::string& folder) {
  if (Pictures.IsEmpty()) return;
  const Vector layoutSize = GetSize();
  const std::string prefix = CButtonPictures::FolderPrefix(folder);
  GetNormal()->SetTexture(prefix + "normal.png");
  GetOver()->SetTexture(prefix + "over.png");
  GetClicked()->SetTexture(prefix + "clicked.png");
  GetClickedOver()->SetTexture(prefix + "clicked_over.png");
  const std::string disabled = prefix + "disabled.png";
  // Unlike the button, atlas entries are not counted here, so only a file on disk replaces the
  // normal picture.
  GetDisabledPicture()->SetTexture(CButtonPictures::PictureExists(disabled, false) ? disabled
                                                                                    : prefix + "normal.png");
  if (IsScale9()) {
    Pictures.SetOwnerSize(*this, layoutSize);
    Pictures.FitOwner(*this);
  } else {
    Pictures.SetOwnerSize(*this, GetNormal()->GetSize());
  }
  for (std::size_t i = 0; i < Pictures.GetCount(); ++i) Pictures.At(i)->SetVisible(i == 0);
  Current = GetNormal();
  // A reload shows the normal picture, so the box comes back unchecked and enabled-looking.
  CheckedWhileDisabled = false;
}

void CCheckboxWidget::SetScale9(bool value) {
  CBaseWidget::SetScale9(value);
  Pictures.SetScale9(value);
}

// The hover variant is picked when the mouse is over the box, so a state change keeps the hover
// look.
CImageWidget* CCheckboxWidget::PictureOf(bool on) const {
  if (on) return IsMouseOver() ? GetClickedOver() : GetClicked();
  return IsMouseOver() ? GetOver() : GetNormal();
}

bool CCheckboxWidget::IsChecked() const {
  if (Current == nullptr) return false;
  if (Current == GetDisabledPicture()) return CheckedWhileDisabled;
  return Current == GetClicked() || Current == GetClickedOver();
}

void CCheckboxWidget::SetChecked(bool on) {
  if (Pictures.IsEmpty()) return;
  if (Current == GetDisabledPicture()) {
    // Only stored; the disabled picture stays until OnDisabledChanged restores the matching
    // picture.
    CheckedWhileDisabled = on;
    return;
  }
  ShowStateChild(Current, PictureOf(on));
}

void CCheckboxWidget::OnDisabledChanged() {
  if (Pictures.IsEmpty()) return;
  const bool showsDisabled = Current == GetDisabledPicture();
  if (Disabled && !showsDisabled) {
    // Read while the normal or clicked picture is still current, so IsChecked reflects the real
    // state before it is hidden.
    CheckedWhileDisabled = IsChecked();
    ShowStateChild(Current, GetDisabledPicture());
  } else if (!Disabled && showsDisabled) {
    // Restores from the stored value, including any SetChecked made while disabled.
    ShowStateChild(Current, PictureOf(CheckedWhileDisabled));
  }
}

void CCheckboxWidget::Notify(CCheckboxWidget_EventType event) {
  if (!Callback) return;
  // A copy: the callback may replace the box's callback while it runs.
  ClickCallback callback = Callback;
  callback(this, event);
  // The sound plays after the callback and only when a callback is set.
  PlayClickSound(Sound);
}

ReturnCodes CCheckboxWidget::HandleState(CBaseWidget_EventType type) {
  if (Pictures.IsEmpty()) return ReturnCodes_Ok;
  const bool showsDisabled = Current == GetDisabledPicture();
  const bool on = Current == GetClicked() || Current == GetClickedOver();
  switch (type) {
    case CBaseWidget_EventType_MouseOver:
      // Hover on an unchecked box shows over, on a checked box clicked-over; a disabled box keeps
      // its picture.
      if (Current == GetNormal()) ShowStateChild(Current, GetOver());
      else if (Current == GetClicked()) ShowStateChild(Current, GetClickedOver());
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseOut:
      // While the press lasts the hover picture stays, so releasing inside can still toggle.
      if (showsDisabled || IsPressed()) return ReturnCodes_Ok;
      ShowStateChild(Current, on ? GetClicked() : GetNormal());
      return ReturnCodes_Ok;
    case CBaseWidget_EventType_MouseDown:
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseUpOutside:
      if (!showsDisabled) ShowStateChild(Current, on ? GetClicked() : GetNormal());
      return ReturnCodes_Ok;
    case CBaseWidget_EventType_MouseUpInside:
      // The press is still recorded here because OnMouseUp clears Pressed only after the callback
      // runs. Example: unchecked with the mouse over shows over; down and up inside change it to
      // clicked-over and notify Checked.
      if (Current == GetClickedOver() && IsPressed()) {
        ShowStateChild(Current, GetOver());
        Notify(CCheckboxWidget_EventType_Unchecked);
        return ReturnCodes_Handled;
      }
      if (Current == GetOver() && IsPressed()) {
        ShowStateChild(Current, GetClickedOver());
        Notify(CCheckboxWidget_EventType_Checked);
        return ReturnCodes_Handled;
      }
      // A release on a disabled box is swallowed as handled; otherwise it passes on.
      return showsDisabled ? ReturnCodes_Handled : ReturnCodes_Ok;
    default:
      return ReturnCodes_Ok;
  }
}

}  // namespace ZEP::veldra::ui
