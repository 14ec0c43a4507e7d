#pragma once
// The VR runtime for a phone in a viewer, as an engine service. Game code reaches it through
// the static XR class (XR.h); this is what the engine and tests hold.
//
// Each frame (see EngineSystem.h for the phases):
//   frame begin - a start in progress takes a step; overlay taps become "pressed this frame";
//                 the chooser follows the gaze;
//   pose        - after every LateUpdate, the last thing before drawing: the sensors are read,
//                 fused into the head's orientation, and the main camera is turned to it;
//   draw        - while subsystems run and VR rendering is on, every camera draws two eye
//                 views into per-eye targets, which are composed through the lens meshes;
//                 the overlay (×, gear, divider) is drawn over them.
//
// Headless is the same runtime: give it SimulatedHeadSensors and a null renderer.
// The viewer's choice is kept in the settings store under kViewerKey.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderContributor.h"
#include "engine/render/StereoViewSource.h"
#include "engine/vr/DistortionMesh.h"
#include "engine/vr/EyeLayout.h"
#include "engine/vr/HeadFusion.h"
#include "engine/vr/HeadSensors.h"
#include "engine/vr/TrackingNodes.h"
#include "engine/vr/ViewerChooser.h"
#include "engine/vr/ViewerOverlay.h"
#include "engine/vr/ViewerProfile.h"
#include "engine/vr/VrLoader.h"

namespace engine {

class RenderSystem;
class Transform;

struct VrOptions {
  // The eye images' resolution as a share of the screen's own at the lens centre: 0.7 keeps
  // two eyes and the lens pass within a mono frame's cost on a small phone GPU.
  static constexpr float kDefaultEyeScale = 0.7f;
  float eyeResolutionScale = kDefaultEyeScale;
  // Every initialisation fails (--vr-fail; the failure path of a phone without a runtime).
  bool failInitialisation = false;
  // Display density for the screen geometry; 0 when the platform does not know it.
  float dpi = 0;
};

class VrSystem final : public EngineSystem, public RenderContributor, public StereoViewSource {
 public:
  static constexpr const char* kViewerKey = "vr.viewer";
  static constexpr const char* kDeviceName = "Phone viewer";

  explicit VrSystem(std::unique_ptr<HeadSensors> sensors, VrOptions options = {});
  ~VrSystem() override;
  static VrSystem* Current();
  FramePhase phase() const override { return FramePhase::Pose; }

  // ---- loader manager ----
  VrLoader& loader() { return loader_; }
  const VrLoader& loader() const { return loader_; }
  AsyncOperationPtr InitializeLoader() { return loader_.Initialize(); }
  void StartSubsystems();
  void StopSubsystems();
  void DeinitializeLoader();

  // ---- rendering ----
  bool renderingEnabled() const { return renderingEnabled_; }
  void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
  float eyeResolutionScale() const { return options_.eyeResolutionScale; }
  void SetEyeResolutionScale(float scale);
  bool deviceActive() const { return loader_.subsystemsRunning(); }
  std::string loadedDeviceName() const;
  bool LastFrameGpuTime(float& seconds) const;

  // ---- tracking ----
  void GetNodeStates(std::vector<XRNodeState>& out) const { FillNodeStates(pose_, out); }
  const HeadPose& headPose() const { return pose_; }
  void Recenter() { fusion_.Recenter(); }
  static constexpr int kTrackingOriginDevice = 1;
  int trackingOriginMode() const { return kTrackingOriginDevice; }
  // A phone in a viewer has no play area: the list is emptied.
  bool TryGetBoundaryPoints(std::vector<vec3>& out) const;
  // Nothing on a phone tells whether it is worn.
  std::optional<bool> userPresence() const { return std::nullopt; }
  HeadFusion& fusion() { return fusion_; }
  HeadSensors& sensors() { return *sensors_; }

  // ---- the viewer ----
  bool closeButtonPressed() const { return closePressed_; }
  bool settingsButtonPressed() const { return settingsPressed_; }
  // Opens the chooser in front of the wearer; its choice is saved and applied.
  void ScanViewerParameters();
  bool viewerChooserOpen() const { return chooser_.open(); }
  ViewerChooser& chooser() { return chooser_; }
  // True when the store holds a viewer other than the one in use.
  bool NewViewerParameters() const;
  void ReloadViewerParameters();
  // Saves `name` as the choice (not applied until a reload); false for an unknown name.
  bool SaveViewer(const std::string& name);
  void UpdateScreenParameters();
  const ViewerProfile& viewer() const { return viewer_; }
  const StereoLayout& layout() const { return layout_; }
  const DistortionMesh& distortion(int eye) const { return distortion_[eye == 0 ? 0 : 1]; }
  const ViewerOverlay& overlay() const { return overlay_; }
  // Taps of the overlay (frame pixels, lower left 0), as the input service reports them;
  // public for tests and for platforms that deliver taps themselves.
  void Tap(const vec2& pixel);

  // ---- EngineSystem ----
  void OnFrameBegin() override;
  void OnRender() override;
  void OnSceneUnloaded(const Scene& scene) override;

  // ---- StereoViewSource ----
  bool stereoActive() const override;
  EyeViewSetup EyeView(int eye, const Camera& camera) const override;
  void ComposeEyes(RenderBackend& backend) override;

  // ---- RenderContributor ----
  void CollectWorld(std::vector<DrawItem>& transparent) override;
  void CollectOverlay(std::vector<DrawItem>& items) override;

 private:
  void AttachToRenderer();
  void ReadTaps();
  void UpdateChooser();
  void ReadPose();
  void DriveCamera();
  void ReleaseCamera();
  void ApplyViewer(const ViewerProfile& viewer);
  void Rebuild();
  std::string StoredViewer() const;
  static void ToMesh(const DistortionMesh& source, Mesh& out);

  std::unique_ptr<HeadSensors> sensors_;
  VrOptions options_;
  VrLoader loader_;
  HeadFusion fusion_;
  NeckModel neck_;
  HeadPose pose_;
  std::vector<ImuSample> samples_;
  bool renderingEnabled_ = true;

  ViewerProfile viewer_;
  ScreenGeometry screen_;
  StereoLayout layout_;
  DistortionMesh distortion_[2];
  Mesh lensMeshes_[2];
  ViewerOverlay overlay_;
  ViewerChooser chooser_;
  bool closePressed_ = false;
  bool settingsPressed_ = false;
  bool tappedThisFrame_ = false;
  bool overlayTapped_ = false;

  RenderSystem* render_ = nullptr;
  Handle<Transform> driven_;
  vec3 drivenRest_{0};
};

}  // namespace engine
