/*
 * Connects head sensors, loader, viewer profile and renderer into one frame loop. OnFrameBegin
 * attaches to the renderer, clears the tap flags, advances a start in progress and gathers taps;
 * OnRender then fuses sensor samples into a pose, moves the main camera and feeds the chooser, so
 * it relies on the flags set earlier in the frame. The eye views, lens meshes and overlay are
 * supplied through separate calls. A changed screen or viewer goes through Rebuild, which
 * refreshes what is derived from the two.
 */
#include "engine/vr/VrSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"

namespace engine {
namespace {

constexpr int kOverlayOrder = 32000;

// Null without an engine or a settings service; callers then treat the viewer as not stored or not
// saved.
SettingsStore* Store() {
  Engine* engine = Engine::Current();
  SettingsService* service = engine ? engine->GetSystem<SettingsService>() : nullptr;
  return service ? &service->store() : nullptr;
}

}  // namespace

VrSystem::VrSystem(std::unique_ptr<HeadSensors> sensors, VrOptions options)
    : sensors_(std::move(sensors)), options_(options), viewer_(DefaultViewer()) {
  // OnRender reads the sensors without a check, so a null argument is replaced here.
  if (!sensors_) sensors_ = std::make_unique<SimulatedHeadSensors>();
  loader_.failInitialisation = options_.failInitialisation;
  lensMeshes_[0].name = "LeftLens";
  lensMeshes_[1].name = "RightLens";
  samples_.reserve(64);
}

VrSystem::~VrSystem() {
  RenderSystem* r = RenderSystem::Find();
  // The remembered renderer is compared but not dereferenced, since it may be gone already. A
  // stereo source set by someone else is left in place.
  if (r && r == render_) {
    r->RemoveContributor(this);
    if (r->stereoSource() == this) r->SetStereoSource(nullptr);
  }
  ReleaseCamera();
}

VrSystem* VrSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<VrSystem>() : nullptr;
}

// ---- loader manager ----

void VrSystem::StartSubsystems() {
  loader_.StartSubsystems();
  // The loader ignores the request unless it is Ready, hence the check on the result.
  if (loader_.subsystemsRunning()) UpdateScreenParameters();
}

void VrSystem::StopSubsystems() {
  loader_.StopSubsystems();
  ReleaseCamera();
  chooser_.Close();
}

void VrSystem::DeinitializeLoader() {
  // Stopping first gives the camera its rest position back and closes the chooser before the
  // loader returns to Idle.
  StopSubsystems();
  loader_.Deinitialize();
}

// ---- rendering ----

void VrSystem::SetEyeResolutionScale(float scale) { options_.eyeResolutionScale = scale; }

std::string VrSystem::loadedDeviceName() const {
  return loader_.initializationComplete() ? std::string(kDeviceName) + " (" + viewer_.displayName + ")" : std::string();
}

bool VrSystem::LastFrameGpuTime(float& seconds) const {
  RenderSystem* r = RenderSystem::Find();
  return r && r->backend().LastFrameGpuSeconds(seconds);
}

bool VrSystem::TryGetBoundaryPoints(std::vector<vec3>& out) const {
  out.clear();
  return false;
}

// This one test gates tap reading, the chooser's drawing and the overlay, so they switch on and
// off together.
bool VrSystem::stereoActive() const { return loader_.subsystemsRunning() && renderingEnabled_ && !screen_.empty(); }

EyeViewSetup VrSystem::EyeView(int eye, const Camera& camera) const {
  // Any index other than 0 counts as the right eye, which keeps the array access in range.
  eye = eye == 0 ? 0 : 1;
  const Transform* t = camera.transform();
  const quat rotation = t->rotation();
  const float side = eye == 0 ? -0.5f : 0.5f;
  EyeViewSetup setup;
  // With a lens spacing of 0.064 the left eye sits 0.032 m to the camera's left and the right eye
  // as far to its right.
  setup.position = t->position() + rotation * vec3(side * viewer_.interLensDistance, 0, 0);
  // The inverse of the eye's transform: move the eye to the origin, then undo the rotation. The
  // camera's scale plays no part.
  setup.view = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(mat4(1), -setup.position);
  setup.projection = EyeProjection(layout_.eyes[eye].frustum, camera.nearClipPlane, camera.farClipPlane);
  const PixelRect size = EyeTargetSize(layout_, eye, options_.eyeResolutionScale);
  setup.targetWidth = size.width;
  setup.targetHeight = size.height;
  // A NaN would pass through the clamp, so non-finite scales become 1 first; a scale of 3 becomes
  // 2.
  setup.densityScale = std::clamp(std::isfinite(options_.eyeResolutionScale) ? options_.eyeResolutionScale : 1.0f, 0.25f, 2.0f);
  return setup;
}

void VrSystem::ComposeEyes(RenderBackend& backend) { backend.ComposeEyes(lensMeshes_[0], lensMeshes_[1]); }

void VrSystem::CollectWorld(std::vector<DrawItem>& transparent) {
  if (stereoActive()) chooser_.Collect(transparent);
}

void VrSystem::CollectOverlay(std::vector<DrawItem>& items) {
  if (stereoActive()) items.push_back({&overlay_.mesh(), &overlay_.material(), mat4(1), kOverlayOrder, 0});
}

// ---- the viewer ----

std::string VrSystem::StoredViewer() const {
  SettingsStore* store = Store();
  if (!store) return {};
  const std::optional<SettingValue> value = store->Get(kViewerKey);
  // A stored value that is not a string counts as nothing stored.
  const std::string* name = value ? std::get_if<std::string>(&*value) : nullptr;
  return name ? *name : std::string();
}

bool VrSystem::SaveViewer(const std::string& name) {
  // Unknown names are refused before the store is touched.
  if (!FindViewer(name)) {
    Log::Warning("Unknown viewer \"" + name + "\"; the viewers are: " + ViewerNames() + ".");
    return false;
  }
  SettingsStore* store = Store();
  if (!store || !store->Set(kViewerKey, name)) {
    Log::WarningOnce("vr-viewer-not-saved", "The viewer choice could not be saved; it lasts until the game ends.");
    return false;
  }
  return true;
}

bool VrSystem::NewViewerParameters() const {
  const std::string stored = StoredViewer();
  // A stored name that matches no built-in viewer is not reported as new, since reloading could
  // not apply it.
  return !stored.empty() && stored != viewer_.name && FindViewer(stored);
}

void VrSystem::ReloadViewerParameters() {
  const std::string stored = StoredViewer();
  if (stored.empty()) return;
  if (const ViewerProfile* v = FindViewer(stored)) {
    ApplyViewer(*v);
  } else {
    Log::WarningOnce("vr-viewer-unknown", "The saved viewer \"" + stored + "\" is not known; using \"" + viewer_.name +
                                              "\" (the viewers are: " + ViewerNames() + ").");
  }
}

void VrSystem::ScanViewerParameters() {
  if (!loader_.subsystemsRunning()) return;
  // Without a driven camera the panel is placed from the tracked pose alone.
  const Transform* t = driven_.Get();
  chooser_.Open(t ? t->position() : pose_.centreEye, t ? t->rotation() : pose_.rotation, viewer_.name);
}

void VrSystem::UpdateScreenParameters() {
  const ScreenGeometry geometry = ScreenGeometry::FromPixels(Screen::width(), Screen::height(), options_.dpi);
  // Rebuilding makes both distortion meshes again, so an unchanged geometry stops here.
  if (geometry == screen_) return;
  screen_ = geometry;
  Rebuild();
}

void VrSystem::ApplyViewer(const ViewerProfile& viewer) {
  // The layout test lets a viewer of the same name through while no usable layout exists yet.
  if (viewer.name == viewer_.name && !layout_.screen.empty()) return;
  viewer_ = viewer;
  Rebuild();
}

// Has to follow each change to the viewer or the screen, or the eye frustums, lens meshes and
// buttons would disagree.
void VrSystem::Rebuild() {
  layout_ = ComputeStereoLayout(viewer_, screen_);
  for (int eye = 0; eye < 2; ++eye) {
    distortion_[eye] = DistortionMesh::Build(layout_, eye);
    ToMesh(distortion_[eye], lensMeshes_[eye]);
  }
  overlay_.Layout(screen_.widthPixels, screen_.heightPixels);
}

// The lens fade travels as vertex alpha, so the source needs one fade value per position.
void VrSystem::ToMesh(const DistortionMesh& source, Mesh& out) {
  out.Clear();
  for (size_t i = 0; i < source.positions().size(); ++i) {
    out.vertices.emplace_back(source.positions()[i], 0);
    out.colors.emplace_back(1, 1, 1, source.fade()[i]);
  }
  out.uv = source.uv();
  out.triangles = source.triangles();
  out.RecalculateBounds();
}

void VrSystem::Tap(const vec2& pixel) {
  // Set for button taps as well; the second flag lets UpdateChooser ignore those, so pressing the
  // gear does not also pick a row.
  tappedThisFrame_ = true;
  switch (overlay_.HitTest(pixel)) {
    case ViewerOverlay::Hit::Close: closePressed_ = overlayTapped_ = true; break;
    case ViewerOverlay::Hit::Settings: settingsPressed_ = overlayTapped_ = true; break;
    case ViewerOverlay::Hit::None: break;
  }
}

// ---- the frame ----

void VrSystem::AttachToRenderer() {
  RenderSystem* r = RenderSystem::Find();
  if (r == render_) return;
  // A null renderer is stored too, so one that appears later differs from it and gets attached.
  render_ = r;
  if (!r) return;
  r->AddContributor(this);
  r->SetStereoSource(this);
}

void VrSystem::ReadTaps() {
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  // Taps count on release, for the mouse and for each touch that ended this frame.
  if (input->GetMouseButtonUp(0)) Tap(input->mousePosition());
  for (int i = 0; i < input->touchCount(); ++i) {
    const Touch touch = input->GetTouch(i);
    if (touch.phase == TouchPhase::Ended) Tap(touch.position);
  }
}

void VrSystem::OnFrameBegin() {
  AttachToRenderer();
  // The flags last one frame, and clearing them must come before ReadTaps sets them.
  closePressed_ = settingsPressed_ = tappedThisFrame_ = overlayTapped_ = false;
  if (loader_.status().inProgress()) {
    // The start reads the screen and the saved viewer as it goes; it finishes in its last step.
    UpdateScreenParameters();
    if (const ViewerProfile* saved = FindViewer(StoredViewer())) ApplyViewer(*saved);
    // An empty screen is passed on at each step, but the loader fails the start only if it is
    // still empty at the last one.
    loader_.Advance(screen_.empty() ? VrStartDetail::NoScreen : VrStartDetail::None);
  }
  if (stereoActive()) ReadTaps();
}

void VrSystem::OnRender() {
  // Reading comes before the running check, so samples that arrive while stopped are dropped
  // without a fusion step.
  samples_.clear();
  sensors_->Read(samples_);
  if (!loader_.subsystemsRunning()) {
    ReleaseCamera();
    return;
  }
  for (const ImuSample& s : samples_) fusion_.Step(s);
  pose_ = ComputeHeadPose(fusion_.orientation(), neck_, viewer_.interLensDistance);
  // Catches a resize by comparing pixel counts before the geometry is worked out.
  if (screen_.widthPixels != Screen::width() || screen_.heightPixels != Screen::height()) UpdateScreenParameters();
  // With rendering off the pose keeps updating, but the camera is handed back.
  if (!renderingEnabled_) {
    ReleaseCamera();
    return;
  }
  // The chooser takes its gaze from the driven camera, so the camera must have this frame's pose
  // first.
  DriveCamera();
  UpdateChooser();
}

void VrSystem::DriveCamera() {
  Camera* camera = Camera::main();
  Transform* t = camera ? camera->transform() : nullptr;
  if (!t) {
    ReleaseCamera();
    return;
  }
  // A new main camera: the old one gets its position back, and the new one's rest position is
  // recorded before the first write moves it.
  if (t != driven_.Get()) {
    ReleaseCamera();
    driven_ = t;
    drivenRest_ = t->localPosition();
  }
  t->SetLocalRotation(pose_.rotation);
  // Written from the rest position, not added to the current one, so head offsets do not pile up
  // over frames.
  t->SetLocalPosition(drivenRest_ + pose_.centreEye);
}

void VrSystem::ReleaseCamera() {
  // Only the position is put back; the rotation stays as last driven.
  if (Transform* t = driven_.Get()) t->SetLocalPosition(drivenRest_);
  driven_.Reset();
}

void VrSystem::UpdateChooser() {
  if (!chooser_.open()) return;
  const Transform* t = driven_.Get();
  if (!t) return;
  const ViewerChooser::Outcome outcome =
      chooser_.Update(t->position(), t->forward(), tappedThisFrame_ && !overlayTapped_, Time::unscaledDeltaTime());
  // Empty both while the panel is still open and when the wearer kept the current viewer.
  if (outcome.chosen.empty()) return;
  if (SaveViewer(outcome.chosen)) {
    ReloadViewerParameters();
  } else if (const ViewerProfile* v = FindViewer(outcome.chosen)) {
    ApplyViewer(*v);  // not kept, but the wearer still gets it now
  }
}

void VrSystem::OnSceneUnloaded(const Scene& /*scene*/) {
  // Forgets the camera without writing to it, unlike ReleaseCamera, as its scene is going away;
  // DriveCamera picks up the next main camera.
  driven_.Reset();
  chooser_.Close();
}

}  // namespace engine
