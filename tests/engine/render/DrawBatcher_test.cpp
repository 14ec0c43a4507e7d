// Small opaque meshes merged per view: which items merge, where each batch is drawn, and that
// its vertices are what the GPU would have made of each member; then, drawn through GL, the
// same pixels with merging on and off.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

std::shared_ptr<Material> Colored(const char* shader, const vec4& color) {
  auto m = std::make_shared<Material>(shader);
  m->SetColor(color);
  return m;
}

TEST(DrawBatcher, MergesSmallOpaqueItemsOfOneProgramInTheFirstMembersPlace) {
  MeshPtr quad = testing::Quad(1);
  quad->colors.assign(4, vec4(0.5f, 1, 1, 1));
  auto big = std::make_shared<Mesh>("Big");
  big->vertices.assign(DrawBatcher::kMaxVertices + 3, vec3(0));
  big->triangles = {0, 1, 2};
  auto red = Colored("LitFlat", {1, 0, 0, 1}), green = Colored("LitFlat", {0, 1, 0, 1});
  auto glass = Colored("Transparent", {1, 1, 1, 0.5f}), unlit = Colored("Unlit", {1, 1, 1, 1});
  const mat4 moved = glm::translate(mat4(1), vec3(2, 0, 5)), turned = glm::rotate(mat4(1), 1.0f, vec3(0, 1, 0));
  const std::vector<DrawItem> items = {
      {quad.get(), red.get(), moved, 0, 1, false},       // 0: first of the LitFlat batch
      {big.get(), red.get(), mat4(1), 0, 2, false},      // 1: too many vertices: on its own
      {quad.get(), unlit.get(), mat4(1), 0, 3, false},   // 2: the only Unlit one: on its own
      {quad.get(), glass.get(), mat4(1), 0, 4, false},   // 3: blended: on its own
      {quad.get(), green.get(), turned, 0, 5, false},    // 4: joins item 0's batch
      {quad.get(), green.get(), mat4(1), 0, 6, true}, // 5: within a point light's reach
  };

  DrawBatcher batcher;
  batcher.Build(items, false);
  ASSERT_EQ(batcher.steps().size(), 4u);
  const int expectedItem[] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(batcher.steps()[i].item, &items[expectedItem[i]]) << i;
  ASSERT_GE(batcher.steps()[0].batch, 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(batcher.steps()[i].batch, -1) << i;
  const DrawBatcher::Batch& b = batcher.batch(batcher.steps()[0].batch);
  EXPECT_EQ(b.members, 3);
  ASSERT_EQ(b.vertices.size(), 12u * kFloatsPerVertex);
  // Member two (item 4), its third vertex: turned, its normal turned, green times the vertex colour.
  const float* v = &b.vertices[(4 + 2) * kFloatsPerVertex];
  const vec3 position = vec3(turned * vec4(quad->vertices[2], 1)), normal = mat3(turned) * quad->normals[2];
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[k], position[k]);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[3 + k], normal[k]);
  EXPECT_FLOAT_EQ(v[6], 0);
  EXPECT_FLOAT_EQ(v[7], 1);
  EXPECT_FLOAT_EQ(b.vertices[6], 0.5f) << "red times the vertex colour";
  EXPECT_EQ(b.indices.size(), 18u);
  EXPECT_EQ(b.indices[6], 4 + quad->triangles[0]);

  // With point lights in the view the lit item keeps its own program: a batch of its own kind
  // would need a second member.
  batcher.Build(items, true);
  EXPECT_EQ(batcher.steps().size(), 5u);
  EXPECT_EQ(batcher.batch(batcher.steps()[0].batch).members, 2);
}

// Many small coloured objects, some turned and scaled, a texture and a point light: merged or
// not, every pixel is the same.
TEST(DrawBatcher, DrawsTheSamePixelsAsOneDrawEach) {
  testing::OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  for (int i = 0; i < 12; ++i) {
    const vec4 color(0.2f + 0.06f * static_cast<float>(i), 1 - 0.07f * static_cast<float>(i), 0.5f, 1);
    MeshRenderer* r = s.AddQuad({static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) - 1, 6 + 0.3f * static_cast<float>(i)},
                                i % 3 == 0 ? "Lit" : "LitFlat", color, 0.8f);
    r->transform()->SetEulerAngles({0, 0, 15.0f * static_cast<float>(i)});
    r->transform()->SetLocalScale({1, 0.6f + 0.1f * static_cast<float>(i % 3), 1});
    if (i == 5) r->sharedMaterial()->mainTexture = std::make_shared<Texture>(2, 2, vec4(0.3f, 0.9f, 0.6f, 1));
  }
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform()->SetPosition({-1.5f, -1, 5});
  lamp->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.range = 2;
    l.intensity = 2;
  });
  QualitySettings::dynamicBatching = false;
  const Texture one = s.Frame();
  QualitySettings::dynamicBatching = true;
  const Texture merged = s.Frame();
  int lit = 0, differ = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      lit += one.GetPixel(x, y).g > 0.05f ? 1 : 0;
      differ += testing::Near(one.GetPixel(x, y), merged.GetPixel(x, y), 0.01f) ? 0 : 1;
    }
  }
  EXPECT_GT(lit, 800) << "the objects are in the frame";
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace engine
