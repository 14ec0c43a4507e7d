// The pose is read after every LateUpdate, right before drawing, whatever order the services
// were added in; and the stereo views the renderer is handed come from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/vr/DistortionMesh.h"
#include "engine/vr/VrSystem.h"

namespace engine {
namespace {

// Keeps the view matrices of every view it is asked to draw.
class RecordingBackend final : public RenderBackend {
 public:
  std::string name() const override { return "recording"; }
  void BeginFrame(const FrameSetup&) override {}
  void DrawOverlay(const std::vector<DrawItem>&) override {}
  void ComposeScene() override {}
  void EndFrame() override {}
  bool ReadPixels(Texture&) override { return false; }
  std::vector<mat4>* views;
  std::vector<std::string>* calls;
  RecordingBackend(std::vector<mat4>* v, std::vector<std::string>* c) : views(v), calls(c) {}
  void BeginEye(int eye, int width, int height) override {
    calls->push_back("eye" + std::to_string(eye));
    eyeSizes.emplace_back(width, height);
  }
  std::vector<glm::ivec2> eyeSizes;
  void DrawView(const ViewSetup& view, const std::vector<DrawItem>&, const std::vector<DrawItem>&) override {
    views->push_back(view.view);
  }
  void ComposeEyes(const Mesh& left, const Mesh& right) override {
    calls->push_back("compose " + std::to_string(left.triangleCount()) + " " + std::to_string(right.triangleCount()));
  }
};

// Gives the head a turn after every Update of the frame has run.
struct LateTurn final : Behaviour {
  SimulatedHeadSensors* sensors = nullptr;
  bool turn = false;
  void LateUpdate() override {
    if (turn) sensors->Push({vec3(0, 1, 0), vec3(0, -1, 0), 0.1f});  // 0.1 rad to the right
  }
};

float ViewHeading(const mat4& view) {
  const vec3 forward = vec3(glm::inverse(view) * vec4(0, 0, 1, 0));
  return std::atan2(forward.x, forward.z);
}

class PoseTiming : public ::testing::TestWithParam<bool> {};

TEST_P(PoseTiming, ASampleAfterUpdateMovesThatFramesEyeViews) {
  Screen::SetSize(1920, 1080);
  Engine engine;
  std::vector<mat4> views;
  std::vector<std::string> calls;
  auto sensors = std::make_unique<SimulatedHeadSensors>();
  SimulatedHeadSensors* feed = sensors.get();
  const bool rendererFirst = GetParam();
  VrSystem* vr = nullptr;
  if (rendererFirst) engine.AddSystem<RenderSystem>(std::make_unique<RecordingBackend>(&views, &calls));
  vr = engine.AddSystem<VrSystem>(std::move(sensors));
  if (!rendererFirst) engine.AddSystem<RenderSystem>(std::make_unique<RecordingBackend>(&views, &calls));
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  auto* late = cameraObject->AddComponent<LateTurn>([&](LateTurn& t) { t.sensors = feed; });

  const AsyncOperationPtr start = vr->InitializeLoader();
  engine.StepFrames(VrLoader::kInitialiseFrames, 0.02);
  ASSERT_TRUE(start->isDone && !start->failed);
  vr->StartSubsystems();
  feed->Push({vec3(0), vec3(0, -1, 0), 0.02f});
  views.clear();
  engine.Step(0.02);
  ASSERT_EQ(views.size(), 2u);
  const float before = ViewHeading(views.back());

  views.clear();
  calls.clear();
  late->turn = true;
  engine.Step(0.02);
  ASSERT_EQ(views.size(), 2u) << "one view per eye";
  EXPECT_NEAR(ViewHeading(views[0]) - before, 0.1f, 1e-3f) << "this frame's left eye already turned";
  EXPECT_NEAR(ViewHeading(views[1]) - before, 0.1f, 1e-3f);
  // The eyes stand a lens spacing apart along the head's right.
  const vec3 left = vec3(glm::inverse(views[0])[3]), right = vec3(glm::inverse(views[1])[3]);
  EXPECT_NEAR(glm::distance(left, right), vr->viewer().interLensDistance, 1e-4f);
  // Both eyes, then both lens meshes, two triangles a cell.
  const int cells = (DistortionMesh::kDefaultResolution - 1) * (DistortionMesh::kDefaultResolution - 1);
  const std::string compose = "compose " + std::to_string(cells * 2) + " " + std::to_string(cells * 2);
  const std::vector<std::string> expected = {"eye0", "eye1", compose};
  EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(AddOrders, PoseTiming, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RendererAddedFirst" : "RuntimeAddedFirst"; });

// Dynamic resolution in the viewer: the eye targets shrink by the scene target's scale, but
// its floor is a share of the screen's density: eye images drawn at full density shrink to
// it, the default ones (already at 0.7 of it) do not shrink further.
class EyeTargetScale : public ::testing::TestWithParam<float> {};

TEST_P(EyeTargetScale, EyeTargetsFollowTheSceneTargetsScaleDownToTheScreensFloor) {
  const float density = GetParam();
  Screen::SetSize(1920, 1080);
  Engine engine;
  std::vector<mat4> views;
  std::vector<std::string> calls;
  auto backend = std::make_unique<RecordingBackend>(&views, &calls);
  RecordingBackend* recorder = backend.get();
  RenderSystem* render = engine.AddSystem<RenderSystem>(std::move(backend));
  VrSystem* vr = engine.AddSystem<VrSystem>(std::make_unique<SimulatedHeadSensors>());
  vr->SetEyeResolutionScale(density);
  GameObject::Create("Camera")->AddComponent<Camera>()->gameObject()->SetTag("MainCamera");
  vr->InitializeLoader();
  engine.StepFrames(VrLoader::kInitialiseFrames, 0.02);
  vr->StartSubsystems();
  const PixelRect full[2] = {EyeTargetSize(vr->layout(), 0, density), EyeTargetSize(vr->layout(), 1, density)};
  auto expectEyes = [&](float scale) {
    ASSERT_EQ(recorder->eyeSizes.size(), 2u);
    for (int eye = 0; eye < 2; ++eye) {
      EXPECT_NEAR(recorder->eyeSizes[eye].x, full[eye].width * scale, 1) << "eye " << eye;
      EXPECT_NEAR(recorder->eyeSizes[eye].y, full[eye].height * scale, 1) << "eye " << eye;
    }
  };
  SceneTarget& target = render->sceneTarget();
  target.dynamic = true;
  recorder->eyeSizes.clear();
  engine.Step(0.02);
  expectEyes(1);

  for (int i = 0; i < 200; ++i) target.AddFrameTime(0.1);  // far over the budget
  recorder->eyeSizes.clear();
  engine.Step(0.02);
  ASSERT_LT(target.scale(), 0.75f);
  // Never below the floor's share of the screen's density.
  expectEyes(std::max(target.scale(), std::min(1.0f, target.minScale / density)));

  target.dynamic = false;
  recorder->eyeSizes.clear();
  engine.Step(0.02);
  expectEyes(1);
}

INSTANTIATE_TEST_SUITE_P(Densities, EyeTargetScale, ::testing::Values(1.0f, VrOptions::kDefaultEyeScale, 0.8f),
                         [](const auto& info) { return "Density" + std::to_string(static_cast<int>(info.param * 100)); });

TEST(PoseTiming, OverlayTapsArePressedForOneFrameAndOnlyOnTheButtons) {
  Screen::SetSize(1280, 720);
  Engine engine;
  engine.AddSystem<RenderSystem>();
  VrSystem* vr = engine.AddSystem<VrSystem>(nullptr);
  vr->InitializeLoader();
  engine.StepFrames(VrLoader::kInitialiseFrames, 0.02);
  vr->StartSubsystems();
  engine.Step(0.02);
  const ViewerOverlay& o = vr->overlay();
  EXPECT_LT(o.closeBox().max.x, 1280 / 4.0f) << "top left";
  EXPECT_GT(o.closeBox().min.y, 720 / 2.0f);
  EXPECT_NEAR((o.settingsBox().min.x + o.settingsBox().max.x) / 2, 640, 1) << "on the divider";
  vr->Tap({640, 360});  // the middle of the screen is no button
  EXPECT_FALSE(vr->closeButtonPressed() || vr->settingsButtonPressed());
  vr->Tap((o.closeBox().min + o.closeBox().max) / 2.0f);
  EXPECT_TRUE(vr->closeButtonPressed());
  engine.Step(0.02);
  EXPECT_FALSE(vr->closeButtonPressed()) << "pressed in one frame only";
}

TEST(PoseTiming, TheChooserSavesTheViewerLookedAtAndAppliesIt) {
  Screen::SetSize(1920, 1080);
  Engine engine;
  engine.AddSystem<RenderSystem>();
  auto sensors = std::make_unique<SimulatedHeadSensors>();
  SimulatedHeadSensors* feed = sensors.get();
  VrSystem* vr = engine.AddSystem<VrSystem>(std::move(sensors));
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>();
  vr->InitializeLoader();
  engine.StepFrames(VrLoader::kInitialiseFrames, 0.02);
  vr->StartSubsystems();
  engine.Step(0.02);
  vr->ScanViewerParameters();
  ASSERT_TRUE(vr->viewerChooserOpen());
  // Look up a little until the gaze rests on the second row ("wide").
  int guard = 0;
  while (vr->chooser().hoveredRow() != 1 && guard++ < 200) {
    const quat head = cameraObject->transform()->rotation();
    feed->Push({vec3(-0.2f, 0, 0), glm::inverse(head) * vec3(0, -1, 0), 0.02f});
    engine.Step(0.02);
  }
  ASSERT_EQ(vr->chooser().hoveredRow(), 1);
  // No settings store in this engine: the choice applies for now, and says so once.
  engine.StepFrames(static_cast<int>(ViewerChooser::kDwellSeconds / 0.02f) + 2, 0.02);
  EXPECT_FALSE(vr->viewerChooserOpen());
  EXPECT_EQ(vr->viewer().name, "wide");
}

}  // namespace
}  // namespace engine
