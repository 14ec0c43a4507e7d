#include "engine/ui/Canvas.h"

#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() {
  if (UISystem* s = UISystem::Find()) s->Register(this);
}

void Canvas::OnDisable() {
  if (UISystem* s = UISystem::Find()) s->Unregister(this);
}

}  // namespace engine
