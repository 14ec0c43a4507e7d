/*
 * Forwards name and tag lookups to the owning object and passes enable changes to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  // Transforms ignore this call, so they keep their enabled flag.
  if (enabled_ == enabled || dynamic_cast<Transform*>(this)) return;
  enabled_ = enabled;
  if (Engine* e = gameObject_->scene()->engine()) e->Refresh(*this);
}

}  // namespace engine
