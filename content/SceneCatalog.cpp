#include "content/SceneCatalog.h"

#include "content/scenes/PlayFaunaria.h"
#include "content/scenes/PlayQuarrymark.h"
#include "engine/core/GameObject.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene("Empty", [](engine::Scene& scene) { scene.CreateGameObject("World"); });
  engine.RegisterScene(kPlayQuarrymark, BuildPlayQuarrymark);
  engine.RegisterScene(kPlayFaunaria, BuildPlayFaunaria);
}

}  // namespace content
