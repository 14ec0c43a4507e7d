#pragma once
// An obstacle as a sphere: its object's position plus a centre offset (world axes) and a
// radius kept within [0.01, the largest finite float], with the square kept in step. Made by
// DetectableObjectCreator.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
}

class DetectableObject final : public engine::Component {
 public:
  static constexpr float kMinRadius = 0.01f;

  engine::Transform* _transform = nullptr;
  bool _drawGizmos = false;
  engine::vec3 _center{0};
  engine::Handle<engine::Collider> Collider;

  float radius() const { return _radius; }
  void SetRadius(float radius);
  float SquaredRadius() const { return squaredRadius_; }
  engine::vec3 Position() const;

  void Awake() override;

 private:
  float _radius = 1;
  float squaredRadius_ = 1;
};
