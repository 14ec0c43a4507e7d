/*
 * Keeps local position, rotation and scale as the source values and derives world values from them
 * on demand. Setters compare, store and call MarkDirty, which flags the subtree; getters call
 * UpdateWorld or rebuild the matrix, cleaning the ancestors first. World setters convert into the
 * parent's space and end in the local setters, so the checks there cover both. A clean transform
 * therefore has clean ancestors, and MarkDirty's early exit depends on that. Reparenting also
 * keeps the scene's root list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Divides per axis, giving 0 where the scale is 0, so a flattened parent does not produce
// infinities: (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
vec3 SafeDivide(const vec3& v, const vec3& s) {
  auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// Returns true when the caller must stop and keep its old value. The warning key holds the kind of
// value, not the object.
bool Refuse(bool finite, const GameObject* o, const char* what) {
  if (finite) return false;
  Log::WarningOnce(std::string("non-finite-") + what,
                   std::string("Non-finite ") + what + " for \"" + o->name() + "\" ignored.");
  return true;
}

}  // namespace

void Transform::MarkDirty() {
  // Counted before the early return, so moving an already dirty transform still shows in the
  // total.
  ++changeCount_;
  // A dirty transform's descendants are all dirty already.
  if (dirty_ && matrixDirty_ && hasChanged_) return;
  // Logged only on the step from unchanged to changed; ClearChanged re-arms it.
  if (!hasChanged_ && changeLog_) changeLog_->push_back(this);
  dirty_ = true;
  matrixDirty_ = true;
  hasChanged_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

// Recurses up to the nearest clean ancestor, then combines downwards. With a parent at (10, 0, 0),
// unrotated and scaled by 2, local (1, 0, 0) becomes world (12, 0, 0). The matrix has its own flag
// and is not refreshed here.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

void Transform::SetLocalPosition(const vec3& p) {
  if (Refuse(math::IsFinite(p), gameObject(), "position")) return;
  // The same value again moves nothing: nothing below it, nor physics, has to look again.
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const quat& q) {
  if (Refuse(math::IsFinite(q), gameObject(), "rotation")) return;
  // Normalized before the comparison, so a rescaled copy of the current rotation counts as no
  // change.
  const quat n = math::Normalized(q);
  if (n == localRotation_) return;
  localRotation_ = n;
  MarkDirty();
}

void Transform::SetLocalScale(const vec3& s) {
  if (Refuse(math::IsFinite(s), gameObject(), "scale")) return;
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

void Transform::SetPosition(const vec3& p) {
  if (!parent_) return SetLocalPosition(p);
  parent_->UpdateWorld();
  // Undoes the parent's translation, rotation and scale, in the reverse of the order UpdateWorld
  // applies them.
  SetLocalPosition(SafeDivide(glm::inverse(parent_->worldRotation_) * (p - parent_->worldPosition_), parent_->worldScale_));
}

void Transform::SetRotation(const quat& q) {
  if (!parent_) return SetLocalRotation(q);
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const vec3& p, const quat& q) {
  SetPosition(p);
  SetRotation(q);
}

// Leaves the log, which would otherwise keep a pointer to a destroyed transform.
Transform::~Transform() { WatchChanges(nullptr); }

void Transform::WatchChanges(std::vector<Transform*>* log) {
  if (changeLog_ == log) return;
  // Only a changed transform is in its log (unchanged, there is nothing to search for).
  if (changeLog_ && hasChanged_) std::erase(*changeLog_, this);
  changeLog_ = log;
  // An already changed transform joins at once, since MarkDirty would not log it until it is
  // cleared.
  if (changeLog_ && hasChanged_) changeLog_->push_back(this);
}

void Transform::ClearChanged() {
  // Cleans the ancestors too. If a parent kept all three flags set, its next move would return
  // early in MarkDirty and this transform would not be marked or logged again.
  UpdateWorld();
  hasChanged_ = false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Child index " + std::to_string(index) + " out of range for \"" + gameObject()->name() + "\".");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Takes the first child matching each part and does not go back to try a namesake. "a/b" looks for
// "a" here, then "b" under it; an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = &children_;
  if (parent_) {
    siblings = &parent_->children_;
  } else {
    const auto& roots = gameObject()->scene()->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the removal, so the size itself is a valid index meaning last: moving A in A, B,
  // C to 9 gives 2, hence B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// Counts a transform as its own child, which lets SetParent refuse itself with the same test.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

// Leaves the object in no list; SetParent must add it to a parent or to the roots straight
// afterwards.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else {
    gameObject()->scene()->RemoveRoot(gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject* self = gameObject();
  if (parent && parent->IsChildOf(this)) {
    Log::Error("\"" + self->name() + "\" cannot become a child of itself or of its own descendant.");
    return;
  }
  if (parent && parent->gameObject()->scene() != self->scene()) {
    Log::Error("\"" + self->name() + "\" cannot take a parent from another scene.");
    return;
  }
  // Read before detaching, while the old parent still defines the world pose.
  const vec3 p = position();
  const quat r = rotation();
  const vec3 s = lossyScale();

  DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    self->scene()->AddRoot(self);
  }
  dirty_ = false;  // force the subtree to recompute under its new parent
  matrixDirty_ = false;
  hasChanged_ = false;
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    SetLocalScale(parent ? SafeDivide(s, parent->lossyScale()) : s);
  }
  if (parent && parent->gameObject()->isDestroying() && !self->isDestroying()) {
    // Left behind, it would outlive the parent it points to.
    self->scene()->engine()->DestroyWithParent(self);
    return;
  }
  self->RefreshHierarchyActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void Transform::Translate(const vec3& offset, Space space) {
  // SetPosition takes a world position, so a Self offset is first turned by the rotation; scale
  // does not stretch it.
  SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(const vec3& eulerDegrees, Space space) {
  const quat q = math::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const vec3& axis, float degrees, Space space) {
  const quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const vec3& point, const vec3& axis, float degrees) {
  const quat q = math::AngleAxis(degrees, axis);
  // Swings the offset from the point: a half turn about y through the origin takes (1, 0, 0) to
  // (-1, 0, 0). Moving leaves the rotation untouched, so the next line still reads the old one.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const vec3& target, const vec3& worldUp) {
  const vec3 direction = target - position();
  // Closer than about 1e-6 units there is no usable direction, and the rotation stays.
  if (math::SqrMagnitude(direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

vec3 Transform::TransformPoint(const vec3& p) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * (worldScale_ * p);
}

// Reverses TransformPoint: at (1, 0, 0) with scale 2 and no rotation, world (5, 0, 0) gives (2, 0,
// 0). An axis with zero scale gives 0.
vec3 Transform::InverseTransformPoint(const vec3& p) const {
  UpdateWorld();
  return SafeDivide(glm::inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

vec3 Transform::InverseTransformVector(const vec3& v) const {
  UpdateWorld();
  return SafeDivide(glm::inverse(worldRotation_) * v, worldScale_);
}

mat4 Transform::localToWorldMatrix() const {
  // Cached: renderers ask for it every frame, and most parts of a model do not move.
  if (matrixDirty_) {
    // Translation * rotation * scale, put together directly rather than by two products.
    const mat3 r = glm::mat3_cast(localRotation_);
    const mat4 local(vec4(r[0] * localScale_.x, 0), vec4(r[1] * localScale_.y, 0), vec4(r[2] * localScale_.z, 0),
                     vec4(localPosition_, 1));
    // The recursion refreshes the ancestors' matrices and clears their flags, so a later move of
    // one passes MarkDirty's early exit and reaches this transform.
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    matrixDirty_ = false;
  }
  return worldMatrix_;
}

}  // namespace engine
