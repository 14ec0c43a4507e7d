#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy. World values
// are cached and recomputed lazily after the object or one of its parents moved.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  ~Transform() override;

  vec3 position() const;
  void SetPosition(const vec3& p);
  quat rotation() const;
  void SetRotation(const quat& q);
  void SetPositionAndRotation(const vec3& p, const quat& q);
  vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const vec3& degrees) { SetRotation(math::Euler(degrees)); }
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  vec3 lossyScale() const;

  const vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const vec3& p);
  const quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const quat& q);
  const vec3& localScale() const { return localScale_; }
  void SetLocalScale(const vec3& s);
  vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  vec3 forward() const { return rotation() * math::kForward; }
  vec3 right() const { return rotation() * math::kRight; }
  vec3 up() const { return rotation() * math::kUp; }
  void SetForward(const vec3& direction) { SetRotation(math::LookRotation(direction)); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when `worldPositionStays`, else keeps the local values. A parent in
  // another scene, or one of this transform's own descendants, is refused with an error. Under
  // a parent that is being destroyed, this object is destroyed with it.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  // A descendant at any depth by name (depth first).
  Transform* FindDeep(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform* other) const;

  void Translate(const vec3& offset, Space space = Space::Self);
  void Rotate(const vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const vec3& point, const vec3& axis, float degrees);
  void LookAt(const vec3& target, const vec3& worldUp = math::kUp);

  vec3 TransformPoint(const vec3& p) const;
  vec3 InverseTransformPoint(const vec3& p) const;
  vec3 TransformDirection(const vec3& d) const { return rotation() * d; }
  vec3 InverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }
  vec3 TransformVector(const vec3& v) const { return rotation() * (lossyScale() * v); }
  vec3 InverseTransformVector(const vec3& v) const;
  mat4 localToWorldMatrix() const;
  mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Set whenever the world pose changes (own move or a parent's); cleared by whoever syncs
  // from it (physics).
  bool hasChanged() const { return hasChanged_; }
  void ClearChanged();
  // A service that copies world poses (physics) watches the transforms it copies: each is
  // appended to `log` when it changes while not marked changed, so the service visits what
  // moved instead of everything (with thousands of animals, every ray cast would otherwise
  // look at every collider). Null stops watching and takes the transform out of the log. One
  // watcher at a time.
  void WatchChanges(std::vector<Transform*>* log);
  // Counts world-pose changes of every transform, so a service can skip its sync pass when
  // nothing moved since it last looked.
  static uint64_t changeCount() { return changeCount_; }

 private:
  friend class GameObject;
  friend class Engine;

  void MarkDirty();
  void UpdateWorld() const;
  void DetachFromParent();

  // What marking a hierarchy dirty reads comes first, beside the component's own fields, so
  // a move of an animated model touches one cache line of each of its parts.
  // The world position, asked for most of all, beside them.
  mutable bool dirty_ = false;
  mutable bool matrixDirty_ = true;
  bool hasChanged_ = true;
  mutable vec3 worldPosition_{0};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<Transform*>* changeLog_ = nullptr;
  vec3 localPosition_{0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1};

  mutable quat worldRotation_{1, 0, 0, 0};
  mutable vec3 worldScale_{1};
  // The full product of the local matrices up the hierarchy (exact where the cached world
  // position, rotation and scale are not: a rotated child of a non-uniformly scaled parent).
  mutable mat4 worldMatrix_{1};
  static inline uint64_t changeCount_ = 0;
};

}  // namespace engine
