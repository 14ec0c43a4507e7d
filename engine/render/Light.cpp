/*
 * Registers a light with the render system while it is enabled, if one exists.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
  if (RenderSystem* s = RenderSystem::Find()) s->Register(this);
}

void Light::OnDisable() {
  if (RenderSystem* s = RenderSystem::Find()) s->Unregister(this);
}

}  // namespace engine
