// A menu column closes up over a button that is switched off and opens again for it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalStack.h"

using namespace engine;

namespace {

TEST(VerticalStack, ItemsStackCentredAndCloseUpOverHiddenOnes) {
  Engine engine;
  GameObject* panel = GameObject::Create("Panel");
  std::vector<RectTransform*> rects;
  for (float height : {70.0f, 62.0f, 62.0f}) {
    GameObject* o = GameObject::Create("Item", panel->transform());
    rects.push_back(o->AddComponent<RectTransform>([&](RectTransform& r) { r.sizeDelta = {400, height}; }));
  }
  panel->AddComponent<VerticalStack>([&](VerticalStack& s) {
    for (RectTransform* r : rects) s.items.emplace_back(r);
    s.spacing = 10;
    s.centreY = 5;
  });

  const struct {
    bool middleShown;
    float y[3];  // centres; the hidden one keeps its place
  } cases[] = {{true, {5 + 107 - 35, 5 + 107 - 70 - 10 - 31, 5 - 107 + 31}},
               {false, {5 + 71 - 35, 5 + 107 - 70 - 10 - 31, 5 - 71 + 31}}};
  for (const auto& c : cases) {
    rects[1]->gameObject()->SetActive(c.middleShown);
    engine.Step(0.02);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rects[i]->anchoredPosition.y, c.y[i]) << i << " " << c.middleShown;
  }
}

}  // namespace
