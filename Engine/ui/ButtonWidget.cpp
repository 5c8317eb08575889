/*
 * Turns a widget into a push button whose look is a set of four image children, of which only the
 * shown one, Current, is visible. CButtonPictures makes and sizes the set, keeps the owner and its
 * pictures the same size, and tests hits either by rectangle or by the shown picture's alpha. Init
 * routes every widget event of the button to HandleState, which hands the state switch to
 * HandleButtonState and runs Click or the disabled-click action. LoadPictures fills the set from
 * one folder, and the button's disabled state is carried by which picture is current.
 */
#include "ZEP/ui/ButtonWidget.h"

#include "ZEP/Application.h"
#include "ZEP/Event.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

// Does nothing when no application exists, so widgets can be built and clicked without sound.
void PlayClickSound(const std::string& name) {
  if (g_Application != nullptr) g_Application->SoundManager.Play(name);
}

// ---- the picture set ------------------------------------------------------------------------

void CButtonPictures::Create(CBaseWidget& owner, std::size_t count) {
  // Each call starts a fresh set, so the result never mixes old and new pictures.
  Pictures.clear();
  for (std::size_t i = 0; i < count; ++i) {
    CImageWidget* picture = CreateWidget<CImageWidget>();
    if (picture == nullptr) continue;
    picture->SetVisible(i == 0);
    owner.AddChild(picture);
    Pictures.push_back(picture);
  }
  // A set that could not be made whole is no set: the owner then has no pictures to switch.
  if (Pictures.size() != count) Pictures.clear();
}

std::string CButtonPictures::FolderPrefix(const std::string& folder) {
  // An empty folder gives "/", so the picture paths then start at the root.
  if (!folder.empty() && folder.back() == '/') return folder;
  return folder + "/";
}

// The file system is asked first; with atlasCounts set, a path also counts when the resource map
// resolves it to an atlas that is loaded.
bool CButtonPictures::PictureExists(const std::string& path, bool atlasCounts) {
  if (g_Application == nullptr) return false;
  CGameApplication& app = *g_Application;
  if (app.FileSystem && app.FileSystem->IsFileExists(path)) return true;
  if (!atlasCounts) return false;
  auto found = app.Atlases.find(app.ResourcesMap.GetRealPath(path));
  return found != app.Atlases.end() && found->second != nullptr;
}

void CButtonPictures::SetSize(const Vector& size) {
  for (CImageWidget* picture : Pictures) picture->SetSize(size);
}

void CButtonPictures::FitOwner(CBaseWidget& owner) {
  // Fitting guards against re-entry: setting the owner's size below may come back here, and that
  // inner call must return at once.
  if (Fitting || Pictures.empty()) return;
  Fitting = true;
  // The pictures take the owner's size first; the owner then adopts the first picture's size,
  // which may differ, for instance when a picture keeps its texture size.
  SetSize(owner.GetSize());
  owner.SetSize(Pictures[0]->GetSize());
  Fitting = false;
}

void CButtonPictures::SetOwnerSize(CBaseWidget& owner, const Vector& size) {
  // The earlier value is restored, not cleared, so a call made while FitOwner runs leaves its
  // guard raised.
  const bool wasFitting = Fitting;
  Fitting = true;
  owner.SetSize(size);
  Fitting = wasFitting;
}

void CButtonPictures::SetScale9(bool value) {
  for (CImageWidget* picture : Pictures) picture->SetScale9(value);
}

bool CButtonPictures::IsPointInside(CBaseWidget& owner, CImageWidget* shown, bool useAlpha,
                                    const Vector& point) {
  // The qualified call uses the plain rectangle test and does not dispatch back into the owner's
  // override of IsPointInside.
  if (!useAlpha || shown == nullptr) return owner.CBaseWidget::IsPointInside(point);
  // The alpha mask is built on first use; the ready flag is set only when building gave a mask, so
  // a failed build is tried again on the next test.
  if (!shown->IsAlphaTestReady() && shown->BuildAlphaMask() != nullptr) shown->SetAlphaTestReady(true);
  return shown->IsPointInside(point);
}

// ---- the button -----------------------------------------------------------------------------

void CButtonWidget::Init() {
  CBaseWidget::Init();
  SetCatchTouch(true);
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
    return HandleState(type);
  });
  Callback = nullptr;
  // Four pictures; a failed creation leaves the set empty, and every state method then returns
  // without doing anything.
  Pictures.Create(*this, 4);
  Current = GetNormal();
  Sound = "button_click";
}

bool CButtonWidget::IsPointInside(const Vector& point) {
  return CButtonPictures::IsPointInside(*this, Current, UseAlpha, point);
}

void CButtonWidget::OnSizeChanged() { Pictures.FitOwner(*this); }

void CButtonWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  // Pictures load before use_alpha is read, so the flag only affects later hit tests.
  if (pugi::xml_attribute texture = node.attribute("texture")) LoadPictures(texture.value());
  UseAlpha = ReadLayoutFlag(node, "use_alpha", false);
  if (pugi::xml_attribute sound = node.attribute("sound")) Sound = sound.value();
}

void CButtonWidget::LoadPictures(const std::string& folder) {
  if (Pictures.IsEmpty()) return;
  // The layout's size, which nine-slice pictures are stretched to.
  const Vector layoutSize = GetSize();
  const std::string prefix = CButtonPictures::FolderPrefix(folder);
  GetNormal()->SetTexture(prefix + "normal.png");
  // Without nine-slice the button takes the normal picture's own size; the other pictures are then
  // sized to the button through FitOwner.
  if (!IsScale9()) Pictures.SetOwnerSize(*this, GetNormal()->GetSize());
  GetOver()->SetTexture(prefix + "over.png");
  GetClicked()->SetTexture(prefix + "clicked.png");
  const std::string disabled = prefix + "disabled.png";
  // A missing disabled picture, on disk or in an atlas, falls back to the normal one.
  GetDisabledPicture()->SetTexture(CButtonPictures::PictureExists(disabled, true) ? disabled
                                                                                   : prefix + "normal.png");
  if (IsScale9()) {
    Pictures.SetOwnerSize(*this, layoutSize);
    Pictures.FitOwner(*this);
  }
  for (std::size_t i = 0; i < Pictures.GetCount(); ++i) Pictures.At(i)->SetVisible(i == 0);
  Current = GetNormal();
}

void CButtonWidget::OnDisabledChanged() {
  if (Pictures.IsEmpty()) return;
  ShowStateChild(Current, Disabled ? GetDisabledPicture() : GetNormal());
  // Disabled is consumed here; from now on IsDisabled reads the state only from whether the
  // disabled picture is shown.
  Disabled = false;
}

bool CButtonWidget::IsDisabled() const {
  return Current != nullptr && Current == GetDisabledPicture();
}

void CButtonWidget::SetScale9(bool value) {
  CBaseWidget::SetScale9(value);
  Pictures.SetScale9(value);
}

ReturnCodes CButtonWidget::HandleState(CBaseWidget_EventType type) {
  if (Pictures.IsEmpty()) return ReturnCodes_Ok;
  const ButtonStateChildren<CImageWidget> states{GetNormal(), GetOver(), GetClicked(), GetDisabledPicture()};
  // The first function runs for a normal click; the second for a click on a disabled button, which
  // calls the callback with DisabledClick and dispatches its own event.
  return HandleButtonState(type, states, Current, IsPressed(), [this] { Click(); }, [this] {
    if (Callback) {
      ClickCallback callback = Callback;
      callback(this, CButtonWidget_EventType_DisabledClick);
    }
    CEvent event(1);
    event.Widget = this;
    DispatchEvent(event);
  });
}

void CButtonWidget::Click() {
  // The hover picture is shown while the click is handled.
  ShowStateChild(Current, GetOver());
  PlayClickSound(Sound);
  if (Callback) {
    // A copy: the callback may replace the button's callback while it runs.
    ClickCallback callback = Callback;
    callback(this, CButtonWidget_EventType_Click);
    // Back to the normal picture unless the callback disabled the button; with no callback the
    // hover picture stays.
    if (Current != GetDisabledPicture()) ShowStateChild(Current, GetNormal());
  }
  // The event is dispatched whether or not a click callback is set.
  CEvent event(0);
  event.Widget = this;
  DispatchEvent(event);
}

}  // namespace ZEP::veldra::ui
