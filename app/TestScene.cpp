/*
 * Builds a small scene in code, without loading any asset files. RegisterTestScene gives the
 * engine Build as the scene's builder; Build places the camera, lights and shapes, then has
 * BuildInterface add a screen canvas and a world-space one. Box, Shape and Spin supply meshes,
 * objects and the animation clip, while Element and Label do the same for the interface. After
 * that two things move by script or clip: the red box through its Animation, and the bar through
 * BarFiller, which finds the slider by type and needs no pointer to it.
 */
#include "app/TestScene.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using namespace engine;

// Makes a cube of side 1 centred on the origin, so an object's scale is also its size. The colour
// is stored per vertex, which lets shapes differ in colour without any material setting.
MeshPtr Box(const vec4& color) {
  auto mesh = std::make_shared<Mesh>("Box");
  const vec3 c[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                     {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
  // Faces as corner quads, clockwise seen from outside.
  const int faces[6][4] = {{0, 3, 2, 1}, {5, 6, 7, 4}, {4, 7, 3, 0}, {1, 2, 6, 5}, {3, 7, 6, 2}, {4, 0, 1, 5}};
  for (const auto& f : faces) {
    // Each face gets four vertices of its own, 24 in all, so neighbouring faces can have different
    // normals at a shared corner. The second face starts at base 4 and adds the triangles 4, 5, 6
    // and 4, 6, 7.
    const auto base = static_cast<uint32_t>(mesh->vertices.size());
    for (int i : f) {
      mesh->vertices.push_back(c[i]);
      mesh->colors.push_back(color);
    }
    mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Normals and bounds are derived from the vertices and triangles, so this has to follow the
  // loop.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

GameObject* Shape(Scene& scene, const std::string& name, MeshPtr mesh, const char* shader, const vec3& position,
                  const vec3& scale) {
  GameObject* o = scene.CreateGameObject(name);
  o->transform()->SetPosition(position);
  o->transform()->SetLocalScale(scale);
  o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  // Every call makes a new material, so changing one shape's material leaves the others alone.
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(shader));
  return o;
}

AnimationClipPtr Spin() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "spin";
  clip->wrapMode = WrapMode::Loop;
  TransformTrack track;
  // Five keys one second apart go from 0 to 360 degrees. The last has the same orientation as the
  // first, so the loop closes without a jump, and the quarter turns between them give the
  // interpolation a direction; 0 and 360 alone would look like no turn.
  for (int k = 0; k <= 4; ++k) track.rotation.push_back({static_cast<float>(k), math::Euler(0, 90.0f * static_cast<float>(k), 0)});
  clip->tracks.push_back(track);
  // The length comes from the keys, so it is worked out once the track is in the clip.
  clip->RecalculateLength();
  return clip;
}

GameObject* Element(Scene& scene, GameObject* parent, const vec2& anchor, const vec2& position, const vec2& size) {
  GameObject* o = scene.CreateGameObject("Element");
  o->transform()->SetParent(parent->transform(), false);
  o->AddComponent<RectTransform>([&](RectTransform& r) {
    // With both anchors on one point the rectangle does not stretch with its parent, and `size` is
    // its actual size. The position is an offset from that point: anchor {0.5, 1} with {0, -50}
    // lies 50 below the middle of the top edge.
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
  });
  return o;
}

void Label(GameObject* o, const std::string& text, float size, const vec4& color) {
  o->AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = TextAlignment::Center;
  });
}

// A title over the screen, a sign standing in the world and a bar that fills over time.
void BuildInterface(Scene& scene) {
  GameObject* hud = scene.CreateGameObject("HUD");
  hud->AddComponent<RectTransform>();
  hud->AddComponent<Canvas>();
  Label(Element(scene, hud, {0.5f, 1}, {0, -50}, {900, 60}), "Faunaria render test", 44, {1, 1, 1, 1});
  GameObject* bar = Element(scene, hud, {0.5f, 0}, {0, 40}, {400, 18});
  bar->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
  GameObject* fill = Element(scene, bar, {0, 0}, {0, 0}, {0, 0});
  auto* fillRect = fill->GetComponent<RectTransform>();
  // The anchors now span the bar from bottom to top at its left edge, so the fill is as high as
  // the bar (18) and starts with no width.
  fillRect->anchorMax = {0, 1};
  fillRect->pivot = {0, 0.5f};
  fill->AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
  bar->AddComponent<Slider>()->fillRect = fillRect;

  GameObject* sign = scene.CreateGameObject("Sign");
  sign->transform()->SetPosition({1.5f, 2.1f, 2});
  // Scales canvas units down to world units: 200 by 60 becomes 2 by 0.6. The sign's origin at
  // height 2.1 is 0.6 above the top of the blue box, which stands at the same x and z.
  sign->transform()->SetLocalScale(vec3(0.01f));
  sign->AddComponent<RectTransform>()->sizeDelta = {200, 60};
  sign->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  Element(scene, sign, {0.5f, 0.5f}, {0, 0}, {200, 60})->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.7f};
  Label(Element(scene, sign, {0.5f, 0.5f}, {0, 0}, {200, 60}), "Quarrymark", 36, {1, 0.9f, 0.4f, 1});
}

// Fills the bar once a second, so a running window shows frames advancing.
class BarFiller : public Behaviour {
 public:
  void Update() override {
    for (Slider* slider : Engine::Current()->FindObjectsOfType<Slider>()) {
      // Keeps only the fraction of the second: at 2.75 s the value is 0.75, and at 3 s it drops
      // back to 0.
      slider->SetValue(static_cast<float>(std::fmod(Time::time(), 1.0)));
    }
  }
};

void Build(Scene& scene) {
  GameObject* cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 2, -6});
  cameraObject->transform()->SetEulerAngles({12, 0, 0});
  cameraObject->AddComponent<Camera>();

  GameObject* sun = scene.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* lamp = scene.CreateGameObject("Lamp");
  lamp->transform()->SetPosition({-2, 1.2f, 0});
  lamp->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.color = {1, 0.6f, 0.2f, 1};
    l.intensity = 2;
    l.range = 5;
  });

  // The ground is 1 thick and centred at -0.5, so its top lies at height 0. The other shapes are
  // centred at half their height to stand on it: the blue box is 1.5 high and sits at 0.75. A new
  // height needs a new y.
  Shape(scene, "Ground", Box({0.35f, 0.55f, 0.25f, 1}), "LitFlat", {0, -0.5f, 4}, {30, 1, 30});
  GameObject* spinner = Shape(scene, "Red box", Box({0.85f, 0.2f, 0.15f, 1}), "LitFlat", {-1.5f, 0.5f, 1}, vec3(1));
  spinner->AddComponent<Animation>([](Animation& a) {
    a.clip = Spin();
    a.animateWhenNotVisible = true;
  });
  Shape(scene, "Blue box", Box({0.2f, 0.4f, 0.9f, 1}), "Lit", {1.5f, 0.75f, 2}, {1, 1.5f, 1});
  Shape(scene, "Bush", Box({0.2f, 0.6f, 0.2f, 1}), "Vegetation", {0, 0.6f, 3.5f}, {0.6f, 1.2f, 0.6f});
  // Set globally, not on the bush's material, so it reaches whichever shader reads _Wind.
  Shader::SetGlobalColor("_Wind", {0.15f, 0, 0.05f, 2});
  BuildInterface(scene);
  scene.CreateGameObject("Bar filler")->AddComponent<BarFiller>();
}

}  // namespace

void RegisterTestScene(Engine& engine) { engine.RegisterScene(kTestScene, Build); }

}  // namespace app
