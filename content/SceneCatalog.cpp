#include "content/SceneCatalog.h"

#include "engine/core/GameObject.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  // Until the play scenes exist, the app opens an empty scene with just its camera rig root.
  engine.RegisterScene("Empty", [](engine::Scene& scene) { scene.CreateGameObject("World"); });
}

}  // namespace content
