#include "ZEP/ui/VideoWidget.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/VideoManager.h"
#include "ZEP/ui/TheoraMemoryDataSource.h"
#include "ZEP/ui/WidgetLayout.h"

namespace ZEP::veldra::ui {

namespace {
constexpr float kCacheFraction = 0.5f;
}  // namespace

CVideoWidget::~CVideoWidget() {
  DestroyClip();
  if (g_Application != nullptr) g_Application->Renderer.ReleaseVideoTexture(&VideoTexture);
}

void CVideoWidget::Init() { CImageWidget::Init(); }

void CVideoWidget::DestroyClip() {
  if (Clip == nullptr) return;
  if (g_Application != nullptr && g_Application->VideoManager) g_Application->VideoManager->DestroyVideoClip(Clip);
  Clip = nullptr;
}

void CVideoWidget::Init(const std::string& path, bool playFromStart, bool loop, bool destroyAtEnd, bool opaque) {
  Stopped = false;
  Opaque = opaque;
  DestroyAtEnd = destroyAtEnd;
  Path = path;
  // A second Init replaces the clip; the texture follows the new pictures' size.
  DestroyClip();
  if (g_Application == nullptr || !g_Application->VideoManager) return;
  CVideoManager& manager = *g_Application->VideoManager;

  FileData file = g_Application->FileSystem->ReadFile(path, "rb");
  if (file.NotFound) {
    PrintError("Cannot load video: %s", path.c_str());
    return;
  }
  Clip = manager.CreateVideoClip(std::make_unique<TheoraMemoryDataSource>(std::move(file.Data), file.Size));
  if (Clip == nullptr) {
    PrintError("Cannot load video: %s", path.c_str());
    return;
  }
  Clip->WaitForCache(kCacheFraction, kCacheWaitSeconds);
  Clip->SetAutoRestart(loop);
  Duration = Clip->GetDuration();
  CVideoFrame* frame = Clip->GetNextFrame();
  if (!Opaque) {
    const Vector scale = GetScale();
    SetScale(Vector(scale.x / 2.0f, scale.y, 0.0f));
  }
  const int width = Opaque ? Clip->GetWidth() : Clip->GetWidth() / 2;
  SetSize(Vector(static_cast<float>(width), static_cast<float>(Clip->GetHeight()), 0.0f));
  if (frame != nullptr) ShowFrame(frame);
  if (!playFromStart) {
    Rewind();
    Stopped = true;
  }
}

void CVideoWidget::ReadXmlAttributes(pugi::xml_node node) {
  // Without a "video" attribute the path is empty, and Init reports a clip it cannot load.
  Init(node.attribute("video").as_string(), ReadLayoutFlag(node, "play_from_start", false),
       ReadLayoutFlag(node, "loop", false), ReadLayoutFlag(node, "destroy_at_end", false),
       ReadLayoutFlag(node, "opaque", false));
}

void CVideoWidget::OnRenderChange(RenderChangeType /*type*/) {}

void CVideoWidget::OnFocusChange(FocusChangeType type) {
  if (Clip == nullptr || Stopped) return;
  if (type == FocusChangeType_Lost) {
    Clip->GetTimer()->Pause();
  } else {
    Clip->GetTimer()->Play();
  }
}

void CVideoWidget::Rewind() {
  Clip->GetTimer()->Pause();
  Clip->ClearFrameQueue();
  Clip->SeekToStart();
  Clip->ClearEndOfFile();
}

void CVideoWidget::Play() {
  if (Clip == nullptr || Clip->IsDone()) return;
  Clip->GetTimer()->Play();
  Clip->WaitForCache(kCacheFraction, kCacheWaitSeconds);
  Stopped = false;
}

void CVideoWidget::Stop() {
  if (Clip == nullptr) return;
  Rewind();
  Clip->WaitForCache(kCacheFraction, kCacheWaitSeconds);
  Stopped = true;
}

ReturnCodes CVideoWidget::Update(float seconds) {
  const ReturnCodes result = CImageWidget::Update(seconds);
  // The clip's pictures are taken out of its queue while it is drawn: every turn its timer runs
  // is drawn, and the turn after it stops or ends, for its last picture (or, for a clip that goes
  // at its end, for the draw that takes it away).
  const bool running = Clip != nullptr && !Clip->IsDone() && !Clip->GetTimer()->IsPaused();
  if ((running || TimerWasRunning) && IsVisible()) MarkFrameChanged();
  TimerWasRunning = running;
  if (!running) return result;
  Clip->Update(seconds);
  Clip->DecodedAudioCheck();
  return result;
}

void CVideoWidget::ShowFrame(CVideoFrame* frame) {
  if (g_Application != nullptr) {
    // The picture's own size, whatever size the widget has been given since.
    const FramePixels pixels = frame->GetPixels();
    if (Opaque) {
      g_Application->Renderer.UpdateTextureFromPixels(pixels, &VideoTexture);
    } else {
      g_Application->Renderer.UpdateTextureFromVideoFrame(pixels, &VideoTexture);
    }
  }
  Clip->PopFrame();
}

ReturnCodes CVideoWidget::Draw() {
  if (g_Application == nullptr || !IsVisible()) return ReturnCodes_Ok;
  if (Clip == nullptr && VideoTexture.Texture == nullptr) return ReturnCodes_Ok;
  CRender& renderer = g_Application->Renderer;
  if (Clip != nullptr && Clip->IsDone()) {
    if (DestroyAtEnd) {
      if (EndAction) EndAction->Start();
      renderer.ReleaseVideoTexture(&VideoTexture);
      SetVisible(false);
      DestroyClip();
      return ReturnCodes_Ok;
    }
  } else if (Clip != nullptr) {
    if (CVideoFrame* frame = Clip->GetNextFrame()) ShowFrame(frame);
  }
  // Nothing decoded has reached the texture yet: there is no picture to draw.
  if (VideoTexture.Texture == nullptr) return ReturnCodes_Ok;
  if (MeshDirty) {
    BuildQuad();
    MeshDirty = false;
  }
  // The clip is drawn alone with normal blending, through the renderer so that its remembered
  // blend mode stays true for the widgets after it.
  renderer.ForgetTexture();
  renderer.SetBlendMode(BlendMode_Normal);
  if (renderer.GetWrap()) renderer.SetWrap(false);
  renderer.AddMesh(&VideoTexture, Mesh);
  renderer.ForgetTexture();
  return ReturnCodes_Ok;
}

}  // namespace ZEP::veldra::ui
