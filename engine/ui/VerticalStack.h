#pragma once
// A column of interface items, stacked top to bottom `spacing` apart and centred on `centreY`
// of their parent, closing up over items that are switched off (a menu's buttons come and go).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class VerticalStack : public Behaviour {
 public:
  std::vector<Handle<RectTransform>> items;
  float spacing = 0;
  float centreY = 0;

  // Places the active items now; runs again every frame after Update.
  void Arrange();
  void LateUpdate() override { Arrange(); }
};

}  // namespace engine
