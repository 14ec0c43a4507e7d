#pragma once
// The frame loop and the owner of scenes, time, timed sequences and platform services.
// Tests and the app both drive it: `Step(dt)` on a manual clock, `RunFrame()` on a real one.
//
// One frame: (1) time advances, devices are polled; (2) Start for behaviours that have not
// had it; (3) physics steps of 0.02 s: FixedUpdate, world step, triggers; (4) Update;
// (5) timed sequences resume; (6) LateUpdate; (7) rendering, then end-of-frame waits;
// (8) deferred destruction and scene replacement.
//
// Time: a frame takes at most `maximumDeltaTime` (1/3 s) of the clock; an infinite step is
// such a frame, a negative one takes no time. The time scale is 0..100 [Limit: others are
// refused]. A frame runs at most kMaxFixedStepsPerFrame physics steps; steps beyond that are
// skipped (logged once), not owed to later frames.
//
// Teardown (a scene replaced, Quit, the engine destroyed):
// - Objects made while a scene is torn down (by OnDisable or OnDestroy of its objects) go into
//   that scene and are torn down with it before the teardown ends: they get Awake and OnEnable,
//   then OnDisable and OnDestroy. One that is kept (DontDestroyOnLoad) moves out and lives on.
//   A teardown whose objects keep making objects ends after kTeardownRounds rounds: what is
//   left then is freed without further steps, and the log says so.
// - An object made under, or moved under, an object that is being destroyed is destroyed
//   with it; a component added to an object being destroyed never wakes.
// - While a scene is torn down, and from the start of Quit (or of the engine's destruction)
//   on, `tearingDown()` is true: the game's singletons then hand out only a live recorded
//   instance, else nothing, rather than make new objects.
// - Quit called during a frame (from Update, a timed sequence, ...) lets the frame end, then
//   quits.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  // A manual clock unless another is given.
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that components talk to (the most recently created one still alive).
  static Engine* Current();

  // Advances a manual clock by `dt` seconds, then runs one frame.
  void Step(double dt);
  // Runs `frames` frames of `dt` each.
  void StepFrames(int frames, double dt);
  // Runs one frame with the time the clock gives.
  void RunFrame();

  // The quit steps: OnApplicationQuit for every behaviour, then everything is destroyed.
  // During a frame, at the end of that frame.
  void Quit();
  // Asked for by the game (Application::Quit); the main loop ends and calls Quit().
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool hasQuit() const { return quit_; }
  // True from the start of the quit steps, or of the engine's destruction.
  bool quitting() const { return quitting_; }
  // True while a scene is being torn down, and from the start of quitting on.
  bool tearingDown() const { return quitting_ || tearingDown_ != nullptr; }

  static constexpr int kMaxFixedStepsPerFrame = 100;
  static constexpr int kTeardownRounds = 16;

  Clock& clock() { return *clock_; }
  ManualClock* manualClock() { return manualClock_; }
  TimeState& time() { return time_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  // The clock reading the last frame's time was taken from (at construction: the first one).
  // A recorded run keeps these; its replay sets a manual clock to them frame by frame.
  double clockReading() const { return lastClock_; }
  // The last whole frame's split of wall-clock time (FrameTimings.h).
  const FrameTimings& frameTimings() const { return timings_; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces the active scene at the end of this frame. Unknown names are logged and change
  // nothing; so is a request while another load is pending (the first one wins).
  bool LoadScene(std::string_view name);
  // Builds the scene in the background and replaces the active one when done; progress goes
  // 0 → 0.9 (built) → 1 (replaced).
  AsyncOperationPtr LoadSceneAsync(std::string_view name);
  bool loadPending() const { return pending_.active; }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Where new objects go: the scene being torn down, else the scene being built, else the
  // active one.
  Scene& creationScene() { return tearingDown_ ? *tearingDown_ : building_ ? *building_ : *active_; }

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    active_->FindObjectsOfType<T>(out, includeInactive);
    persistent_->FindObjectsOfType<T>(out, includeInactive);
    return out;
  }
  GameObject* Find(std::string_view name) const;

  // Platform services, driven in the order of their phases (EngineSystem.h), in the order
  // added within one phase; destroyed after the scenes, in the reverse of that order (a
  // service may use one of an earlier phase, or one added before it in its own).
  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = system.get();
    const FramePhase phase = raw->phase();
    auto at = std::find_if(systems_.begin(), systems_.end(), [phase](const auto& s) { return s->phase() > phase; });
    systems_.insert(at, std::move(system));
    found_.clear();
    return raw;
  }
  // Asked for by components every frame (each animation, each renderer shown or hidden), so
  // each type's answer is kept until the services change: a search casts against every one.
  template <typename T>
  T* GetSystem() const {
    const size_t slot = SystemSlot<T>();
    if (slot < found_.size() && found_[slot].known) return static_cast<T*>(found_[slot].system);
    T* found = nullptr;
    for (const auto& s : systems_) {
      if ((found = dynamic_cast<T*>(s.get()))) break;
    }
    if (slot >= found_.size()) found_.resize(slot + 1);
    found_[slot] = {true, found};
    return found;
  }

  // Bookkeeping called by objects and components.
  void OnAttached(Component& component);
  void Refresh(Component& component, bool objectWentInactive = false);
  void RefreshObject(GameObject& object, bool wentInactive);
  void QueueDestroy(GameObject* object, float delay);
  void QueueDestroy(Component* component, float delay);
  void MakePersistent(GameObject* object);
  // An object just placed under a parent that is being destroyed goes with it.
  void DestroyWithParent(GameObject* object) { DestroyObjectNow(object); }

  int behaviourCount() const { return static_cast<int>(steps_[kUpdateStep].items.size()); }

 private:
  struct PendingLoad {
    bool active = false;
    std::string name;
    AsyncOperationPtr operation;  // null for a plain load
    std::unique_ptr<Scene> staged;
  };
  struct DelayedDestroy {
    Handle<Object> target;
    bool isObject;
    double due;
  };

  void AdvanceTime();
  void RunStarts();
  void RunFixedSteps();
  // A per-frame step's behaviours in the order they were added, and beside each whether it runs
  // now (live and started): a pass reads the packed flags and touches only the behaviours that
  // run, however many thousands are switched off with the animals out of view.
  enum { kFixedStep, kUpdateStep, kLateStep };
  struct StepList {
    std::vector<Behaviour*> items;
    std::vector<uint8_t> runs;
  };
  template <typename Fn>
  void Dispatch(StepList& list, Fn&& step);
  void UpdateRuns(Component& component);
  void ProcessDestruction();
  void ProcessSceneLoad();
  // Quietly: no OnDisable or OnDestroy (a teardown that would not end).
  void DestroyObjectNow(GameObject* object, bool quietly = false);
  void DestroyComponentNow(Component* component);
  void ShutDownComponent(Component& component, bool quietly = false);
  std::unique_ptr<Scene> BuildScene(const std::string& name);
  void WakeScene(Scene& scene);
  void WakeObjects(const std::vector<GameObject*>& objects);
  void UnloadScene(std::unique_ptr<Scene>& scene);
  void CompactLists();

  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  TimeState time_;
  double lastClock_ = 0;
  FrameTimings timings_;
  double lastFrameStart_ = -1;  // wall-clock seconds; below 0 before the first frame
  bool badClockLogged_ = false;
  bool fixedStepsSkippedLogged_ = false;
  CoroutineScheduler coroutines_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // GetSystem's answers, by a place handed to each system type on its first lookup.
  struct FoundSystem {
    bool known = false;
    void* system = nullptr;
  };
  mutable std::vector<FoundSystem> found_;
  static size_t NextSystemSlot();
  template <typename T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  Scene* building_ = nullptr;
  Scene* tearingDown_ = nullptr;
  PendingLoad pending_;

  std::vector<Behaviour*> startList_;
  StepList steps_[3];  // fixed, update, late
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  bool listsDirty_ = false;

  bool quitRequested_ = false;
  bool quitAtFrameEnd_ = false;
  bool quitting_ = false;
  bool quit_ = false;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
