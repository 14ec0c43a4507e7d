#pragma once
// Turns an obstacle into a DetectableObject whose radius covers its solid colliders (on it and
// its descendants), measured from the object's position in the object's own scale, then
// removes itself. An obstacle without colliders is reported and gets no record.
#include "engine/core/Component.h"

class DetectableObjectCreator final : public engine::Component {
 public:
  void CreateDetectableObject();
  void Awake() override;
};
