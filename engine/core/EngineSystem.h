#pragma once
// A platform service that the frame loop drives (input, physics, navigation, animation,
// audio, rendering). Each hook runs at its place in the frame; all default to nothing.
namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Step 1, after time advanced: poll devices.
  virtual void OnFrameBegin() {}
  // Step 3, after every behaviour's physics step: step the world, deliver triggers.
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  // Step 4, after every behaviour's Update: agents, animation.
  virtual void OnUpdate() {}
  // Step 6, after every behaviour's LateUpdate: listeners, particles.
  virtual void OnLateUpdate() {}
  // Step 7: draw the frame.
  virtual void OnRender() {}
  // After a scene's objects were destroyed and before the next one is built.
  virtual void OnSceneUnloaded(const Scene& /*scene*/) {}
  // After a scene was built and its objects woke.
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
