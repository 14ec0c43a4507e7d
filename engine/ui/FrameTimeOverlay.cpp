/*
 * Shows averaged frame timings in a panel on its own screen canvas. Create builds the objects and
 * gives the component handles to the panel and the label. Update then adds up each finished frame
 * and, once a window of kRefreshSeconds is full, has Describe write the text and starts over. It
 * collects whether or not the panel is shown.
 */
#include "engine/ui/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

float Ms(float seconds) { return seconds * 1000; }

// What is left of the frame is showing it and waiting for the next one (vsync, the frame cap).
std::string Split(const FrameTimings& t) {
  // A 16.7 ms frame with 2 update, 1 physics and 4 drawing leaves 9.7 to present. The clamp keeps
  // the rest from going below zero when the parts add up to more than the interval.
  const float rest = std::max(0.0f, t.interval - t.update - t.physics - t.drawing);
  char line[128];
  std::snprintf(line, sizeof line, "update %.1f  physics %.1f  draw %.1f  present %.1f", Ms(t.update), Ms(t.physics),
                Ms(t.drawing), Ms(rest));
  return line;
}

}  // namespace

FrameTimeOverlay* FrameTimeOverlay::Create() {
  GameObject* root = GameObject::Create("FrameTimeOverlay");
  DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = 1000;
  GameObject* panel = GameObject::Create("Panel", root->transform());
  panel->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {8, 8};
    r.sizeDelta = {640, 84};
  });
  panel->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
  GameObject* text = GameObject::Create("Text", panel->transform());
  Text* label = text->AddComponent<Text>([](Text& t) {
    t.fontSize = 18;
    t.color = {0.8f, 1, 0.8f, 1};
  });
  text->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-16, -8};
  });
  // Only the panel starts hidden. The component sits on the root, which stays active so that
  // Update can still notice the toggle key.
  panel->SetActive(false);
  return root->AddComponent<FrameTimeOverlay>([&](FrameTimeOverlay& o) {
    o.panel = Handle<GameObject>(panel);
    o.label = Handle<Text>(label);
  });
}

// Counts as hidden when the panel no longer exists.
bool FrameTimeOverlay::shown() const {
  const GameObject* p = panel.Get();
  return p && p->activeSelf();
}

void FrameTimeOverlay::SetShown(bool show) {
  if (GameObject* p = panel.Get()) p->SetActive(show);
}

void FrameTimeOverlay::Update() {
  if (Input::GetKeyDown(toggleKey)) SetShown(!shown());
  const Engine* engine = Engine::Current();
  if (!engine) return;
  // The last whole frame (this one is still running).
  const FrameTimings& t = engine->frameTimings();
  // Without a measured interval there is no frame to count.
  if (t.interval <= 0) return;
  sum_.interval += t.interval;
  sum_.update += t.update;
  sum_.physics += t.physics;
  sum_.drawing += t.drawing;
  // The whole record is kept, so the parts shown for the slowest frame belong to that one frame.
  if (t.interval > slowest_.interval) slowest_ = t;
  float gpu = 0;
  // GPU time is not there for every frame, so the frames that have it are counted apart and the
  // average is taken over those alone.
  if (RenderSystem* render = RenderSystem::Find(); render && render->backend().LastFrameGpuSeconds(gpu)) {
    gpuSum_ += gpu;
    ++gpuFrames_;
  }
  ++frames_;
  windowSeconds_ += t.interval;
  if (windowSeconds_ < kRefreshSeconds) return;
  const float n = static_cast<float>(frames_);
  const FrameTimings average{sum_.interval / n, sum_.update / n, sum_.physics / n, sum_.drawing / n};
  // -1 stands for no GPU time in the whole window; Describe turns it into "n/a".
  text_ = Describe(average, gpuFrames_ > 0 ? gpuSum_ / static_cast<float>(gpuFrames_) : -1, slowest_, frames_);
  if (Text* l = label.Get()) l->text = text_;
  // The slowest frame is cleared along with the sums, so one long frame marks only its own window.
  sum_ = slowest_ = {};
  gpuSum_ = 0;
  gpuFrames_ = frames_ = 0;
  windowSeconds_ = 0;
}

std::string FrameTimeOverlay::Describe(const FrameTimings& average, float averageGpu, const FrameTimings& slowest,
                                       int frames) {
  char head[96];
  // The rate comes from the average interval: frames of 10 and 30 ms average 20 ms, which is 50
  // fps, not the 67 that averaging their two rates would give.
  std::snprintf(head, sizeof head, "%.0f fps  %.1f ms a frame (%d frames)",
                average.interval > 0 ? 1 / average.interval : 0.0f, Ms(average.interval), frames);
  char gpu[32];
  if (averageGpu >= 0) {
    std::snprintf(gpu, sizeof gpu, "  gpu %.1f ms", Ms(averageGpu));
  } else {
    std::snprintf(gpu, sizeof gpu, "  gpu n/a");
  }
  char worst[48];
  std::snprintf(worst, sizeof worst, "slowest %.1f ms: ", Ms(slowest.interval));
  return std::string(head) + "\n" + Split(average) + gpu + "\n" + worst + Split(slowest);
}

}  // namespace engine
