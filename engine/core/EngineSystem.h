#pragma once
// A platform service that the frame loop drives (input, physics, navigation, animation,
// audio, rendering). Each hook runs at its place in the frame; all default to nothing.
//
// Within each hook, services run in the order of their declared phase, and in the order they
// were added only within one phase: where a service's work belongs in the frame is said by
// the service, not by the order in which the app or a test happened to add it.
namespace engine {

class Scene;

enum class FramePhase {
  Platform,    // the window and the operating system: events pumped first
  Input,       // devices polled into what the game reads this frame
  Simulation,  // physics, navigation, animation, audio, the store
  Pose,        // the head pose, read after every LateUpdate, the last thing before drawing
  Draw,        // the renderer and what it draws (the interface)
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual FramePhase phase() const { return FramePhase::Simulation; }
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
