#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/IndexedList.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void Remove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Distance from `p` to the box (0 inside it).
float NearestDistance(const Bounds& box, const vec3& p) {
  return glm::length(glm::max(glm::abs(p - box.center) - box.extents, vec3(0)));
}

// Whether a point light can add to any pixel of what lies in `box`: beyond its range its
// light falls to nothing. The margin covers vertices the wind moves out of their mesh's box.
bool ReachedByPointLight(const Bounds& box, const LightSetup& lights) {
  constexpr float kSwayMargin = 1.5f;
  for (int i = 0; i < lights.pointCount; ++i) {
    if (NearestDistance(box, lights.pointPosition[i]) < lights.pointRange[i] + kSwayMargin) return true;
  }
  return false;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int SampleCount(int requested) {
  if (requested >= 8) return 8;
  if (requested >= 4) return 4;
  if (requested >= 2) return 2;
  return 0;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
}

RenderSystem::~RenderSystem() = default;

std::unique_ptr<RenderBackend> RenderSystem::CreateGlBackend() {
  auto gl = std::make_unique<GlRenderBackend>();
  if (gl->ok()) return gl;
  Log::Error("The GL renderer could not start; drawing nothing.");
  return std::make_unique<NullRenderBackend>();
}

RenderSystem* RenderSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Register(Camera* camera) {
  AddOnce(cameras_, camera);
  camerasSorted_ = false;
}
void RenderSystem::Unregister(Camera* camera) { Remove(cameras_, camera); }
int& RenderSystem::ListedAt(Renderer* r) { return r->registeredAt_; }
void RenderSystem::Register(Renderer* renderer) { AddIndexed(renderers_, renderer, ListedAt); }
void RenderSystem::Unregister(Renderer* renderer) { RemoveIndexed(renderers_, renderer, ListedAt); }
void RenderSystem::Register(Light* light) { AddOnce(lights_, light); }
void RenderSystem::Unregister(Light* light) { Remove(lights_, light); }
void RenderSystem::Register(ParticleSystem* particles) { AddOnce(particles_, particles); }
void RenderSystem::Unregister(ParticleSystem* particles) { Remove(particles_, particles); }
void RenderSystem::AddContributor(RenderContributor* contributor) { AddOnce(contributors_, contributor); }
void RenderSystem::RemoveContributor(RenderContributor* contributor) { Remove(contributors_, contributor); }

const std::vector<Camera*>& RenderSystem::cameras() {
  if (!camerasSorted_) {
    // Stable: cameras of equal depth draw in the order they were enabled.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    camerasSorted_ = true;
  }
  return cameras_;
}

void RenderSystem::OnLateUpdate() {
  const float dt = Time::deltaTime();
  for (ParticleSystem* p : particles_) p->Simulate(dt);
}

void RenderSystem::OnRender() { Render(); }

void RenderSystem::GatherEntries() {
  entries_.clear();
  // The parts of a herd lie all over the heap.
  VisitFetchingAhead(renderers_, [](const Renderer& r) { r.PrefetchDrawData(); }, [this](Renderer* r) {
    r->visible_ = false;
    const Mesh* mesh = r->drawMesh();
    const Material* material = r->sharedMaterial().get();
    if (!mesh || !material || mesh->triangles.empty() || !mesh->IsValid()) return;
    Entry e{r, mesh, material, r->drawMatrix(), {}, r->minDrawDistance, r->maxDrawDistance,
            1 << r->layer(), material->shader().transparent};
    const vec3 center = vec3(e.model * vec4(mesh->bounds.center, 1));
    const mat3 a(glm::abs(vec3(e.model[0])), glm::abs(vec3(e.model[1])), glm::abs(vec3(e.model[2])));
    e.bounds = {center, a * mesh->bounds.extents};
    entries_.push_back(e);
  });
  drawn_.assign(entries_.size(), 0);
}

// The renderers hear that they were drawn only now, each fetched ahead: they were last touched
// while gathering, and at thousands a frame most have left the cache since.
void RenderSystem::MarkDrawn() {
  constexpr size_t kAhead = 8;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && drawn_[i + kAhead]) __builtin_prefetch(&entries_[i + kAhead].renderer->visible_, 1);
    if (drawn_[i]) entries_[i].renderer->visible_ = true;
  }
}

LightSetup RenderSystem::GatherLights(const vec3& cameraPosition) const {
  LightSetup setup;
  setup.ambient = vec3(RenderSettings::ambientLight);
  float brightest = -1;
  struct Point {
    float distance;
    const Light* light;
  };
  std::vector<Point> points;
  for (const Light* light : lights_) {
    const vec3 color = vec3(light->color) * std::max(light->intensity, 0.0f);
    if (light->type == LightType::Directional) {
      if (light->intensity > brightest) {
        brightest = light->intensity;
        setup.hasDirectional = true;
        setup.direction = light->transform()->forward();
        setup.directionalColor = color;
      }
    } else if (light->intensity > 0 && light->range > 0) {
      points.push_back({glm::distance(light->transform()->position(), cameraPosition), light});
    }
  }
  const int limit = std::clamp(QualitySettings::pixelLightCount, 0, QualitySettings::kMaxPixelLights);
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.distance < b.distance; });
  for (const Point& p : points) {
    if (setup.pointCount >= limit) break;
    const int i = setup.pointCount++;
    setup.pointPosition[i] = p.light->transform()->position();
    setup.pointColor[i] = vec3(p.light->color) * p.light->intensity;
    setup.pointRange[i] = p.light->range;
  }
  return setup;
}

void RenderSystem::Render() {
  stats_ = {};
  const int width = Screen::width(), height = Screen::height();
  if (width <= 0 || height <= 0) {
    Log::WarningOnce("render-zero-screen", "The screen has no pixels (size 0); nothing is drawn until it has.");
    return;
  }
  // The real time between frames, whatever clock the game runs on: the load the scene
  // target's scale answers to.
  const double now = SteadySeconds();
  if (lastFrameStart_ > 0) sceneTarget_.AddFrameTime(now - lastFrameStart_);
  lastFrameStart_ = now;
  // In stereo the eyes have targets of their own (scaled by the same rule) and nothing is drawn
  // into the scene target: it is the output itself, cleared.
  const bool stereo = stereo_ && stereo_->stereoActive();
  const glm::ivec2 scene = stereo ? glm::ivec2(width, height) : sceneTarget_.SizeFor(width, height);

  for (RenderContributor* c : contributors_) c->PrepareFrame();
  GatherEntries();
  world_.clear();
  for (RenderContributor* c : contributors_) c->CollectWorld(world_);

  FrameSetup frame;
  frame.width = width;
  frame.height = height;
  frame.sceneWidth = scene.x;
  frame.sceneHeight = scene.y;
  frame.toWindow = presentToWindow;
  frame.samples = stereo ? 0 : SampleCount(QualitySettings::antiAliasing);
  frame.time = static_cast<float>(Time::time());
  frame.wind = Shader::GetGlobalColor("_Wind");
  frame.grassWind = Shader::GetGlobalColor("_GrassWind");
  backend_->BeginFrame(frame);
  eyesDrawn_ = false;
  for (Camera* camera : cameras()) DrawCamera(*camera, scene.x, scene.y);
  MarkDrawn();
  backend_->ComposeScene();
  if (eyesDrawn_) stereo_->ComposeEyes(*backend_);

  overlay_.clear();
  for (RenderContributor* c : contributors_) c->CollectOverlay(overlay_);
  backend_->DrawOverlay(overlay_);
  backend_->EndFrame();
}

void RenderSystem::DrawCamera(Camera& camera, int targetWidth, int targetHeight) {
  const vec3 cameraPosition = camera.transform()->position();
  if (stereo_ && stereo_->stereoActive()) {
    // Each eye fills its own target; the source puts them on the screen afterwards.
    const LightSetup lights = GatherLights(cameraPosition);
    for (int eye = 0; eye < 2; ++eye) {
      const EyeViewSetup e = stereo_->EyeView(eye, camera);
      if (e.targetWidth <= 0 || e.targetHeight <= 0) continue;
      // The eye's image is sampled through its lens mesh by 0..1 coordinates, so a smaller
      // target only lowers its resolution.
      const glm::ivec2 size = sceneTarget_.SizeFor(e.targetWidth, e.targetHeight, e.densityScale);
      ViewSetup view;
      view.width = size.x;
      view.height = size.y;
      view.view = e.view;
      view.projection = e.projection;
      view.cameraPosition = e.position;
      view.clear = camera.clearFlags;
      view.clearColor = camera.backgroundColor;
      view.lights = lights;
      backend_->BeginEye(eye, size.x, size.y);
      DrawView(camera, view);
    }
    eyesDrawn_ = true;
    return;
  }

  const int vx = static_cast<int>(camera.rect.x * static_cast<float>(targetWidth));
  const int vy = static_cast<int>(camera.rect.y * static_cast<float>(targetHeight));
  const int vw = static_cast<int>(camera.rect.z * static_cast<float>(targetWidth));
  const int vh = static_cast<int>(camera.rect.w * static_cast<float>(targetHeight));
  if (vw <= 0 || vh <= 0) return;

  const int eyes = camera.stereo ? 2 : 1;
  const LightSetup lights = GatherLights(cameraPosition);
  for (int eye = 0; eye < eyes; ++eye) {
    ViewSetup view;
    view.width = vw / eyes;
    view.height = vh;
    view.x = vx + eye * view.width;
    view.y = vy;
    const float offset = camera.stereo ? (eye == 0 ? -0.5f : 0.5f) * camera.stereoSeparation : 0.0f;
    view.view = camera.viewMatrix(offset);
    const float aspect = camera.stereo ? camera.aspect() / 2 : camera.aspect();
    view.projection = camera.projectionMatrix(aspect);
    view.cameraPosition = cameraPosition + camera.transform()->right() * offset;
    // Each eye clears only its own half (the backend scissors to the view).
    view.clear = camera.clearFlags;
    view.clearColor = camera.backgroundColor;
    view.lights = lights;
    DrawView(camera, view);
  }
}

// By key, equal keys in the order they came: a byte at a time from the lowest (a stable
// counting pass each), passing over the bytes every key shares (the sorting order, mostly).
void RenderSystem::SortKeys(std::vector<SortKey>& keys, std::vector<SortKey>& spare) {
  const size_t n = keys.size();
  spare.resize(n);
  for (int shift = 0; shift < 64; shift += 8) {
    size_t counts[257] = {};
    for (const SortKey& k : keys) ++counts[((k.key >> shift) & 0xff) + 1];
    if (n == 0 || counts[((keys[0].key >> shift) & 0xff) + 1] == n) continue;
    for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
    for (const SortKey& k : keys) spare[counts[(k.key >> shift) & 0xff]++] = k;
    keys.swap(spare);
  }
}

void RenderSystem::DrawView(Camera& camera, ViewSetup& view) {
  const Frustum frustum(view.projection * view.view);
  transparent_.clear();
  keys_.clear();
  // Opaque: by order, then near to far, so the depth test spares the pixels of what is hidden
  // (on a software rasterizer pixels cost far more than state changes). Culling leaves a key
  // per entry; the items, a matrix each and thousands of them, are written once, in order.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!(camera.cullingMask & e.layerBit) || !frustum.Intersects(e.bounds)) {
      ++stats_.culled;
      continue;
    }
    const float nearest = NearestDistance(e.bounds, view.cameraPosition);
    if (nearest < e.minDistance || nearest >= e.maxDistance) {
      ++stats_.culled;
      continue;
    }
    drawn_[i] = 1;
    stats_.triangles += e.mesh->triangleCount();
    // Opaque objects sort by their nearest point, so the ground chunk under the camera comes
    // first however large it is; transparent ones by their centre.
    if (e.transparent) {
      transparent_.push_back({e.mesh, e.material, e.model, e.renderer->sortingOrder,
                              glm::distance(view.cameraPosition, e.bounds.center), ReachedByPointLight(e.bounds, view.lights)});
      continue;
    }
    // A distance is never negative, so its bits sort as the number does.
    const float distance = nearest > 0 ? nearest : 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof bits);
    const uint32_t order = static_cast<uint32_t>(e.renderer->sortingOrder) ^ 0x80000000u;
    keys_.push_back({static_cast<uint64_t>(order) << 32 | bits, static_cast<uint32_t>(i)});
  }
  for (const DrawItem& item : world_) {
    DrawItem copy = item;
    copy.distance = glm::distance(view.cameraPosition, vec3(item.model[3]));
    transparent_.push_back(copy);
  }
  SortKeys(keys_, spareKeys_);
  opaque_.clear();
  for (const SortKey& k : keys_) {
    const Entry& e = entries_[k.index];
    const auto bits = static_cast<uint32_t>(k.key);
    float distance;
    std::memcpy(&distance, &bits, sizeof distance);
    const auto order = static_cast<int>(static_cast<uint32_t>(k.key >> 32) ^ 0x80000000u);
    opaque_.push_back({e.mesh, e.material, e.model, order, distance, ReachedByPointLight(e.bounds, view.lights)});
  }
  // Transparent: by order, then far to near.
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
  stats_.drawn += static_cast<int>(opaque_.size() + transparent_.size());
  ++stats_.views;
  backend_->DrawView(view, opaque_, transparent_);
}

bool RenderSystem::ReadPixels(Texture& out) { return backend_->ReadPixels(out); }

bool RenderSystem::SaveScreenshot(const std::string& path) {
  // A window's frame is drawn into its back buffer, which holds nothing defined once shown:
  // draw it again and read it before it is.
  if (presentToWindow) Render();
  Texture frame;
  if (!ReadPixels(frame)) {
    Log::Error("No frame to save to " + path + ": the renderer draws nothing (no GL).");
    return false;
  }
  return Screenshot::Save(frame, path);
}

}  // namespace engine
