// What the render system hands the backend and in which order: opaque near to far (by the
// nearest point, so a large ground mesh under the camera comes first), transparent far to
// near, and only the renderers whose draw-distance range holds the camera's distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

class RecordingBackend final : public RenderBackend {
 public:
  std::string name() const override { return "recording"; }
  void BeginFrame(const FrameSetup&) override {}
  void DrawView(const ViewSetup&, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent) override {
    opaqueOrder.clear();
    transparentOrder.clear();
    for (const DrawItem& d : opaque) opaqueOrder.push_back(d.mesh->name);
    for (const DrawItem& d : transparent) transparentOrder.push_back(d.mesh->name);
  }
  void ComposeScene() override {}
  void DrawOverlay(const std::vector<DrawItem>&) override {}
  void EndFrame() override {}
  bool ReadPixels(Texture&) override { return false; }

  std::vector<std::string> opaqueOrder, transparentOrder;
};

GameObject* Add(const std::string& name, const vec3& position, float size, const std::string& shader) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(position);
  MeshPtr mesh = testing::Quad(size);
  mesh->name = name;
  o->AddComponent<MeshFilter>()->mesh = mesh;
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(shader));
  return o;
}

// An engine whose renderer hands its lists to a recorder, with a camera at the origin.
class DrawOrder : public ::testing::Test {
 protected:
  DrawOrder() {
    Screen::SetSize(160, 120);
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    render = engine.AddSystem<RenderSystem>(std::move(backend));
    GameObject::Create("Camera")->AddComponent<Camera>();
  }
  Engine engine;
  RecordingBackend* recorder = nullptr;
  RenderSystem* render = nullptr;
};

TEST_F(DrawOrder, OpaqueNearToFarByNearestPointTransparentFarToNear) {
  Add("Far", {0, 0, 30}, 1, "Lit");
  Add("Near", {0, 0, 5}, 1, "LitFlat");
  // Its centre is the farthest of all, but its near edge is right in front of the camera.
  Add("Ground", {0, -1, 40}, 80, "Lit")->transform()->SetEulerAngles({90, 0, 0});
  Add("GlassNear", {0, 0, 4}, 1, "Transparent");
  Add("GlassFar", {0, 0, 20}, 1, "Transparent");
  engine.Step(1.0 / 60);
  EXPECT_EQ(recorder->opaqueOrder, (std::vector<std::string>{"Ground", "Near", "Far"}));
  EXPECT_EQ(recorder->transparentOrder, (std::vector<std::string>{"GlassFar", "GlassNear"}));
}

// Sorting order comes before distance, negative orders first; opaque objects at the same
// distance keep the order they were gathered in, the same every frame.
TEST_F(DrawOrder, OpaqueBySortingOrderThenDistanceTiesInGatheringOrder) {
  auto order = [](GameObject* o, int sortingOrder) { o->GetComponent<MeshRenderer>()->sortingOrder = sortingOrder; };
  order(Add("LateNear", {0, 0, 3}, 1, "Lit"), 2);
  order(Add("FirstFar", {0, 0, 40}, 1, "Lit"), -3);
  Add("TwinA", {1, 0, 10}, 1, "Lit");
  Add("Mid", {0, 0, 6}, 1, "Lit");
  Add("TwinB", {1, 0, 10}, 1, "Lit");
  order(Add("BeforeNear", {0, 0, 25}, 1, "Lit"), -1);
  const std::vector<std::string> expected{"FirstFar", "BeforeNear", "Mid", "TwinA", "TwinB", "LateNear"};
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step(1.0 / 60);
    EXPECT_EQ(recorder->opaqueOrder, expected) << frame;
  }
}

TEST_F(DrawOrder, RenderersOutsideTheirDrawDistanceRangeAreCulled) {
  auto range = [](GameObject* o, float min, float max) {
    o->GetComponent<MeshRenderer>()->minDrawDistance = min;
    o->GetComponent<MeshRenderer>()->maxDrawDistance = max;
  };
  range(Add("NearDetail", {0, 0, 5}, 1, "Lit"), 0, 10);
  range(Add("FarDetail", {0, 0, 5}, 1, "Lit"), 10, 1e30f);
  range(Add("TooFar", {0, 0, 30}, 1, "Lit"), 0, 10);
  range(Add("FarEnough", {0, 0, 30}, 1, "Lit"), 10, 1e30f);
  engine.Step(1.0 / 60);
  EXPECT_EQ(recorder->opaqueOrder, (std::vector<std::string>{"NearDetail", "FarEnough"}));
  EXPECT_EQ(render->stats().culled, 2);
}

// Renderers leave and join the list in any order (animals going out of view and back): each
// enabled one is drawn exactly once, however often it was switched.
TEST_F(DrawOrder, RenderersSwitchedOffAndOnInAnyOrderAreEachDrawnOnce) {
  std::vector<MeshRenderer*> r;
  for (int i = 0; i < 5; ++i) {
    const std::string name = std::string(1, 'R') + std::to_string(i);
    r.push_back(Add(name, {0, 0, 5.0f + static_cast<float>(i)}, 1, "Lit")->GetComponent<MeshRenderer>());
  }
  r[1]->SetEnabled(false);
  r[4]->SetEnabled(false);  // the last one
  r[0]->SetEnabled(false);  // the first one
  r[1]->SetEnabled(true);
  r[1]->SetEnabled(true);
  r[2]->gameObject()->SetActive(false);
  r[2]->SetEnabled(false);  // already out with its object
  engine.Step(1.0 / 60);
  EXPECT_EQ(recorder->opaqueOrder, (std::vector<std::string>{"R1", "R3"}));
  r[2]->gameObject()->SetActive(true);
  r[2]->SetEnabled(true);
  r[4]->SetEnabled(true);
  Destroy(r[3]->gameObject());  // at the end of this frame
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(recorder->opaqueOrder, (std::vector<std::string>{"R1", "R2", "R4"}));
}

}  // namespace
}  // namespace engine
