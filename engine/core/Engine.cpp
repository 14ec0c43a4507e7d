/*
 * Drives each frame in a fixed order: clock, starts, fixed steps, updates, timed sequences, late
 * updates, drawing, and then destruction and scene changes. Refresh works out whether a component
 * is live and UpdateRuns copies that into the flags Dispatch reads, so switching a behaviour off
 * takes effect within a pass. Destruction has two phases: objects are marked and get their last
 * steps, and their memory goes only after sequences are collected and the step lists compacted,
 * since those lists hold raw pointers. Scene loads are requests carried out at the end of a frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

// Wall-clock seconds for the frame timings; never fed to the game.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Lists parents before their children, which is also the order in which kept objects wake and
// destroyed ones get their last steps.
void Subtree(GameObject* root, std::vector<GameObject*>& out) {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) Subtree(child->gameObject(), out);
}

// The step bit of each of the engine's step lists, in their order.
constexpr uint8_t kListStep[3] = {kStepFixedUpdate, kStepUpdate, kStepLateUpdate};
constexpr uint8_t kListSteps = kStepFixedUpdate | kStepUpdate | kStepLateUpdate;

}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(CurrentEngine()) {
  if (!clock_) clock_ = std::make_unique<ManualClock>();
  // Null for any other kind of clock; Step then cannot move time itself.
  manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
  // Read now so that the first frame measures from construction and not from the clock's zero.
  lastClock_ = clock_->Now();
  CurrentEngine() = this;
  persistent_ = std::make_unique<Scene>(this, "DontDestroyOnLoad");
  active_ = std::make_unique<Scene>(this, "Empty");
}

Engine::~Engine() {
  CurrentEngine() = this;  // teardown steps must see this engine
  // Makes a Quit called from a teardown step return at once.
  quitting_ = true;
  UnloadScene(active_);
  UnloadScene(persistent_);
  pending_ = {};
  coroutines_.Clear();
  // Later services may use earlier ones (the renderer, the window's GL context): last in, first out.
  while (!systems_.empty()) {
    // Out of the list and out of the lookups before it goes.
    std::unique_ptr<EngineSystem> last = std::move(systems_.back());
    systems_.pop_back();
    found_.clear();
    last.reset();
  }
  CurrentEngine() = previous_;
}

// One counter for the whole process, shared by all engines, so each call gets a different number
// even from several threads.
size_t Engine::NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Engine* Engine::Current() { return CurrentEngine(); }

// Runs a frame whatever dt is, even when the clock stays put; a bad value costs time, not the
// frame.
void Engine::Step(double dt) {
  if (!manualClock_) {
    Log::ErrorOnce("engine-step-real-clock", "Engine::Step(dt) needs a manual clock; running a frame on the real clock.");
  } else if (std::isnan(dt)) {
    Log::WarningOnce("engine-step-nan", "Engine::Step was given NaN seconds; the clock does not move.");
  } else if (std::isinf(dt)) {
    // Kept off the clock, which would stay infinite from then on.
    const bool ahead = dt > 0;
    Log::Warning(std::string("Engine::Step was given ") + (ahead ? "+" : "-") + "infinite seconds; the frame takes " +
                 (ahead ? "the longest frame time." : "no time."));
    if (ahead) manualClock_->Advance(time_.maximumDeltaTime);
  } else {
    manualClock_->Advance(dt);
  }
  RunFrame();
}

void Engine::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames && !quit_; ++i) Step(dt);
}

// A non-finite reading leaves lastClock_ alone, so the next good one covers the gap: 10, NaN,
// 10.03 gives 0 and then 0.03 s. A backward jump does move lastClock_, so time runs on from the
// new reading and does not stand still until the old one is passed.
void Engine::AdvanceTime() {
  const double now = clock_->Now();
  double raw = 0;
  if (!std::isfinite(now)) {
    if (!badClockLogged_) Log::Warning("The clock gave a non-finite time; this frame takes 0 s.");
    badClockLogged_ = true;
  } else {
    raw = now - lastClock_;
    lastClock_ = now;
    if (raw < 0) {
      if (!badClockLogged_) Log::Warning("The clock went backwards (" + std::to_string(raw) + " s); frames take 0 s.");
      badClockLogged_ = true;
      raw = 0;
    }
  }
  TimeState& t = time_;
  // Real time takes the whole interval, game time the capped one. With a maximum of 0.1 s and a
  // time scale of 0.5, a 2 s stall adds 2 s to realtimeSinceStartup, 0.1 s to unscaledTime and
  // 0.05 s to time.
  t.realtimeSinceStartup += raw;
  const float step = static_cast<float>(std::min(raw, static_cast<double>(t.maximumDeltaTime)));
  t.unscaledDeltaTime = step;
  t.unscaledTime += step;
  t.frameDeltaTime = step * t.timeScale;
  t.deltaTime = t.frameDeltaTime;
  t.time += t.frameDeltaTime;
  ++t.frameCount;
}

template <typename Fn>
void Engine::Dispatch(StepList& list, Fn&& step) {
  // Behaviours added during the pass wait for the next frame; one switched off by an earlier
  // one in the pass is skipped (its flag is cleared at once).
  const size_t n = list.items.size();
  // Walked by index because a step may append to the list and move its storage. Entries keep their
  // positions until CompactLists runs.
  for (size_t i = 0; i < n; ++i) {
    if (list.runs[i]) step(list.items[i]);
  }
}

void Engine::UpdateRuns(Component& c) {
  // Also guards the cast below: the step bits are found on behaviours only.
  if (!(c.steps_ & kListSteps)) return;
  auto& b = static_cast<Behaviour&>(c);
  const uint8_t runs = b.live_ && b.started_ ? 1 : 0;
  for (int k = 0; k < 3; ++k) {
    if (b.stepAt_[k] >= 0) steps_[k].runs[static_cast<size_t>(b.stepAt_[k])] = runs;
  }
}

void Engine::RunStarts() {
  if (startList_.empty()) return;
  // Start may add behaviours; they start in this same pass. One switched off meanwhile leaves
  // the queue and comes back when it is switched on again.
  for (size_t i = 0; i < startList_.size(); ++i) {
    Behaviour* b = startList_[i];
    // Emptied before Start runs, so the final erase drops just the handled entries. A behaviour
    // queued twice, by being switched off and on, is skipped the second time through started_.
    startList_[i] = nullptr;
    if (!b || !b->live_ || b->started_) continue;
    // Set before Start, so switching the behaviour off and on inside Start does not queue it
    // again. It is set for behaviours without a Start too, because UpdateRuns needs it to let
    // their other steps run.
    b->started_ = true;
    UpdateRuns(*b);
    if (b->steps_ & kStepStart) b->Start();
  }
  std::erase(startList_, nullptr);
}

// Takes as many fixed steps as fit into game time and carries the rest over. With steps of 0.02 s
// and time going from 0 to 0.05, it runs at 0.02 and 0.04 and leaves 0.01. The 1e-9 keeps rounding
// from delaying a step that is due exactly now.
void Engine::RunFixedSteps() {
  TimeState& t = time_;
  for (int steps = 0; t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9; ++steps) {
    if (steps == kMaxFixedStepsPerFrame) {
      // Skips whole steps and keeps the fraction: 0.25 s behind with steps of 0.02 s gives 12
      // steps, so fixedTime moves 0.24 and 0.01 remains.
      const double behind = std::floor((t.time + 1e-9 - t.fixedTime) / t.fixedDeltaTime);
      t.fixedTime += behind * t.fixedDeltaTime;
      if (!fixedStepsSkippedLogged_) {
        Log::Warning("Physics fell " + std::to_string(static_cast<int64_t>(behind)) +
                     " steps behind game time in one frame; they were skipped (a time scale this high runs "
                     "physics in coarse jumps).");
      }
      fixedStepsSkippedLogged_ = true;
      break;
    }
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    // FixedUpdate sees the fixed step as deltaTime; the frame's value is put back afterwards for
    // Update and the rest.
    t.deltaTime = t.fixedDeltaTime;
    Dispatch(steps_[kFixedStep], [](Behaviour* b) { b->FixedUpdate(); });
    for (auto& s : systems_) s->OnPhysicsStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    t.deltaTime = t.frameDeltaTime;
  }
}

void Engine::RunFrame() {
  if (quit_) return;
  // Another engine may have been current since this one's last frame.
  CurrentEngine() = this;
  inFrame_ = true;
  const double start = WallSeconds();
  AdvanceTime();
  for (auto& s : systems_) s->OnFrameBegin();
  RunStarts();
  const double physicsStart = WallSeconds();
  RunFixedSteps();
  const double physicsEnd = WallSeconds();
  Dispatch(steps_[kUpdateStep], [](Behaviour* b) { b->Update(); });
  for (auto& s : systems_) s->OnUpdate();
  // Sequences resume after Update and before LateUpdate, so late steps see what they changed in
  // this frame.
  coroutines_.ResumeFrameWaits(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  Dispatch(steps_[kLateStep], [](Behaviour* b) { b->LateUpdate(); });
  for (auto& s : systems_) s->OnLateUpdate();
  const double drawStart = WallSeconds();
  for (auto& s : systems_) s->OnRender();
  coroutines_.ResumeEndOfFrame(time_.frameCount);
  const double drawEnd = WallSeconds();
  // Runs after the step passes, so no list is compacted and no object freed while Dispatch walks
  // them.
  ProcessDestruction();
  ProcessSceneLoad();
  // ProcessDestruction returns early when nothing is queued, so sequences that merely ended are
  // freed here.
  coroutines_.Collect();
  const double end = WallSeconds();
  // The interval runs from start to start and is 0 for the first frame. The update share is what
  // remains of the frame outside physics and drawing.
  timings_ = {.interval = lastFrameStart_ < 0 ? 0 : static_cast<float>(start - lastFrameStart_),
              .update = static_cast<float>((physicsStart - start) + (drawStart - physicsEnd) + (end - drawEnd)),
              .physics = static_cast<float>(physicsEnd - physicsStart),
              .drawing = static_cast<float>(drawEnd - drawStart)};
  lastFrameStart_ = start;
  inFrame_ = false;
  if (quitAtFrameEnd_) Quit();
}

void Engine::Quit() {
  if (quit_ || quitting_) return;
  if (inFrame_) {
    // Tearing down now would free what the frame is walking (its lists, a running sequence).
    quitAtFrameEnd_ = true;
    return;
  }
  CurrentEngine() = this;
  quitting_ = true;
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    // Collected first, because a handler may create or destroy objects while the loop runs.
    std::vector<Behaviour*> behaviours;
    scene->FindObjectsOfType<Behaviour>(behaviours, true);
    for (Behaviour* b : behaviours) {
      if (b->awoken_ && !b->destroying_) b->OnApplicationQuit();
    }
  }
  // Set after the handlers, which still find both scenes whole. From here RunFrame does nothing
  // and StepFrames stops.
  quit_ = true;
  UnloadScene(active_);
  UnloadScene(persistent_);
  coroutines_.Clear();
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// The active scene wins when both hold an object of that name.
GameObject* Engine::Find(std::string_view name) const {
  if (GameObject* o = active_->Find(name)) return o;
  return persistent_->Find(name);
}

// Records a request and leaves the scenes as they are; ProcessSceneLoad carries it out at the end
// of a frame. While one is pending, a second is refused and does not replace it.
bool Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"" + std::string(name) + "\" is unknown; the current scene keeps running.");
    return false;
  }
  if (pending_.active) {
    Log::Warning("Scene \"" + std::string(name) + "\" not loaded: \"" + pending_.name + "\" is already loading.");
    return false;
  }
  pending_ = {true, std::string(name), nullptr, nullptr};
  return true;
}

AsyncOperationPtr Engine::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!LoadScene(name)) {
    // Marked done as well as failed, so a sequence waiting for the operation is not held up.
    op->failed = true;
    op->isDone = true;
    return op;
  }
  pending_.operation = op;
  return op;
}

std::unique_ptr<Scene> Engine::BuildScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(this, name);
  // While this is set, Refresh returns early, so the builder's components get no Awake or OnEnable
  // until WakeScene.
  scene->building_ = true;
  building_ = scene.get();
  try {
    builders_.at(name)(*scene);
  } catch (const std::exception& e) {
    Log::Error("Building scene \"" + name + "\" failed: " + e.what() + "; it runs with what was built.");
  }
  building_ = nullptr;
  scene->building_ = false;
  return scene;
}

void Engine::WakeScene(Scene& scene) {
  // Copied, because an Awake may add objects to the scene and move its list. Those newcomers are
  // refreshed as they are attached, since the scene is no longer building.
  std::vector<GameObject*> objects;
  objects.reserve(scene.objects().size());
  for (const auto& o : scene.objects()) objects.push_back(o.get());
  WakeObjects(objects);
  // Objects the builder kept (DontDestroyOnLoad) live in the persistent scene now; they wake
  // with the scene that made them.
  std::vector<GameObject*> kept;
  for (const Handle<GameObject>& root : scene.keptWhileBuilding_) {
    if (GameObject* o = root.Get()) Subtree(o, kept);
  }
  scene.keptWhileBuilding_.clear();
  WakeObjects(kept);
}

void Engine::WakeObjects(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    // Checked just before each object, as an earlier Awake may have switched it off or destroyed
    // it.
    if (o->activeInHierarchy() && !o->isDestroying()) RefreshObject(*o, false);
  }
}

void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // Whatever the dying objects' steps make lands in this scene and goes in the next round.
  Scene* const outer = std::exchange(tearingDown_, scene.get());
  for (int round = 0;; ++round) {
    // Gathered afresh in each round, and copied because destroying a root may change the scene's
    // own list.
    std::vector<GameObject*> roots;
    for (GameObject* root : scene->rootObjects()) {
      if (!root->isDestroying()) roots.push_back(root);
    }
    if (roots.empty()) break;
    // A quiet round calls neither OnDisable nor OnDestroy, so those steps can make no more objects
    // and the loop comes to an end.
    const bool quietly = round >= kTeardownRounds;
    if (round == kTeardownRounds) {
      Log::Error("Tearing down scene \"" + scene->name() + "\": its objects kept making objects on destruction; " +
                 std::to_string(roots.size()) + " left are freed without their last steps.");
    }
    for (GameObject* root : roots) DestroyObjectNow(root, quietly);
  }
  tearingDown_ = outer;
  // The order matters: sequence frames are destroyed while their owners still exist, the step
  // lists drop their pointers before the objects go, and the systems are told while the scene can
  // still be read.
  coroutines_.Collect();
  CompactLists();
  const Scene& unloaded = *scene;
  for (auto& s : systems_) s->OnSceneUnloaded(unloaded);
  // Never left empty-handed: lookups during teardown find an empty scene.
  scene = std::make_unique<Scene>(this, scene.get() == persistent_.get() ? "DontDestroyOnLoad" : "Empty");
}

void Engine::ProcessSceneLoad() {
  if (!pending_.active) return;
  // An asynchronous load requested during frame 10 is built at the end of frame 10 and swapped in
  // at the end of frame 11; a plain one does both at the end of frame 10.
  if (pending_.operation && !pending_.staged) {
    // Built in the background this frame; it replaces the active scene next frame.
    pending_.staged = BuildScene(pending_.name);
    pending_.operation->progress = 0.9f;
    return;
  }
  PendingLoad load = std::move(pending_);
  // Cleared before any teardown or wake step runs, so such a step can request the next load, which
  // waits for a later frame.
  pending_ = {};
  UnloadScene(active_);
  active_ = load.staged ? std::move(load.staged) : BuildScene(load.name);
  WakeScene(*active_);
  for (auto& s : systems_) s->OnSceneLoaded(*active_);
  // Reported done only after the scene has woken and the systems know of it, so waiters find it
  // ready.
  if (load.operation) {
    load.operation->progress = 1;
    load.operation->isDone = true;
  }
}

void Engine::MakePersistent(GameObject* object) {
  // The whole tree moves, even when a child was passed in.
  GameObject* root = object->transform()->root()->gameObject();
  Scene* from = root->scene();
  if (from == persistent_.get()) return;
  if (from->building_) from->keptWhileBuilding_.emplace_back(root);
  from->TransferTo(root, *persistent_);
}

// ---- components ----

void Engine::OnAttached(Component& component) {
  if (component.gameObject_->destroying_) {
    // Goes with its object; never wakes, so it gets no steps at all.
    component.destroying_ = true;
    return;
  }
  // Only behaviours have steps.
  if (component.steps_ & kFrameSteps) {
    auto* b = static_cast<Behaviour*>(&component);
    for (int k = 0; k < 3; ++k) {
      if (!(b->steps_ & kListStep[k])) continue;
      // Remembers the position so that UpdateRuns can set the flag without a search. items and
      // runs grow together and share indexes.
      b->stepAt_[k] = static_cast<int>(steps_[k].items.size());
      steps_[k].items.push_back(b);
      steps_[k].runs.push_back(0);  // runs once started
    }
  }
  Refresh(component);
}

// Brings a component in line with its object's and its own switches. Steps are called only when
// the live state changes, so repeated calls do no harm. Transforms and scenes still being built
// are left out.
void Engine::Refresh(Component& c, bool objectWentInactive) {
  GameObject& o = *c.gameObject_;
  if (!c.attached_ || o.scene_->building_ || &c == o.transform_) return;
  if (o.activeInHierarchy_ && !c.awoken_ && !c.destroying_) {
    // Set before the call, so a Refresh triggered from inside Awake does not wake the component
    // twice.
    c.awoken_ = true;
    c.Awake();
  }
  // Worked out after Awake, which may have disabled or destroyed the component.
  const bool want = c.awoken_ && o.activeInHierarchy_ && c.enabled_ && !c.destroying_;
  if (want != c.live_) {
    // Stored before OnEnable or OnDisable, so a nested Refresh compares with the new state and
    // does not repeat the step.
    c.live_ = want;
    UpdateRuns(c);
    // Queued for Start only while live: a herd's behaviours switched off before they ever ran
    // are not looked at every frame.
    if (want && !c.started_ && (c.steps_ & kFrameSteps)) startList_.push_back(static_cast<Behaviour*>(&c));
    if (want) {
      c.OnEnable();
    } else {
      c.OnDisable();
    }
  }
  // Disabling a component by itself leaves its sequences running; they stop when its object goes
  // inactive or it is being destroyed. live_ is read again because OnDisable may have led to its
  // being switched back on.
  if ((objectWentInactive || !o.activeInHierarchy_ || c.destroying_) && !c.live_) {
    coroutines_.StopAll(&c);
  }
}

void Engine::RefreshObject(GameObject& object, bool wentInactive) {
  if (object.scene_->building_) return;
  // Steps may add components: index, and re-read the size.
  for (size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i], wentInactive);
}

// A positive delay counts in game time, so it follows the time scale; otherwise the object goes in
// the next ProcessDestruction. Handles are stored because the target may be gone before its turn.
void Engine::QueueDestroy(GameObject* object, float delay) {
  if (delay > 0) {
    delayed_.push_back({Handle<Object>(object), true, time_.time + delay});
  } else {
    destroyQueue_.push_back(Handle<Object>(object));
  }
}

void Engine::QueueDestroy(Component* component, float delay) {
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object instead.");
    return;
  }
  if (delay > 0) {
    delayed_.push_back({Handle<Object>(component), false, time_.time + delay});
  } else {
    destroyQueue_.push_back(Handle<Object>(component));
  }
}

void Engine::ShutDownComponent(Component& c, bool quietly) {
  if (c.destroying_) return;
  // Set before any step, so a repeated shutdown returns early and a Refresh from within a step
  // cannot bring the component back to life. OnDisable then goes to live components only, and
  // OnDestroy only to those that had Awake.
  c.destroying_ = true;
  if (c.live_) {
    c.live_ = false;
    UpdateRuns(c);
    if (!quietly) c.OnDisable();
  }
  coroutines_.StopAll(&c);
  if (c.awoken_ && !quietly) c.OnDestroy();
  listsDirty_ = true;
}

void Engine::DestroyObjectNow(GameObject* object, bool quietly) {
  if (object->destroying_) return;
  std::vector<GameObject*> subtree;
  Subtree(object, subtree);
  // The whole subtree is marked before the first step runs. An OnDestroy that destroys one of
  // these children then finds it already marked, and a component added to one gets no steps.
  for (GameObject* o : subtree) o->destroying_ = true;
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) ShutDownComponent(*o->components_[i], quietly);
  }
  // Done last, so the steps above still find the object under its parent.
  object->transform_->DetachFromParent();
}

void Engine::DestroyComponentNow(Component* component) {
  if (component->destroying_) return;
  ShutDownComponent(*component);
}

// Removes dying behaviours and keeps the order of the others. If the middle one of three is dying,
// the third moves from position 2 to 1 and its stepAt_ follows. It has to run before the memory is
// freed, because the test reads each behaviour.
void Engine::CompactLists() {
  if (!listsDirty_) return;
  auto dead = [](Behaviour* b) { return b == nullptr || b->destroying_; };
  std::erase_if(startList_, dead);
  for (int k = 0; k < 3; ++k) {
    StepList& list = steps_[k];
    size_t kept = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
      Behaviour* b = list.items[i];
      if (dead(b)) continue;
      b->stepAt_[k] = static_cast<int>(kept);
      list.items[kept] = b;
      list.runs[kept] = list.runs[i];
      ++kept;
    }
    list.items.resize(kept);
    list.runs.resize(kept);
  }
  listsDirty_ = false;
}

void Engine::ProcessDestruction() {
  if (!delayed_.empty()) {
    for (auto& d : delayed_) {
      if (time_.time >= d.due) {
        destroyQueue_.push_back(d.target);
        // The emptied handle marks the entry for removal below.
        d.target.Reset();
      }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.target; });
  }
  if (destroyQueue_.empty()) return;
  // OnDestroy may destroy more: run until nothing is queued.
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> batch;
    // Swapped out, since the steps run below may append to destroyQueue_.
    batch.swap(destroyQueue_);
    for (const auto& h : batch) {
      // A null target fails both casts and is passed over.
      Object* target = h.Get();
      if (auto* o = dynamic_cast<GameObject*>(target)) {
        DestroyObjectNow(o);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
      }
    }
  }
  // Sequence frames go before their owners, because destroying a frame runs the destructors of its
  // locals, which may still refer to them.
  coroutines_.Collect();
  CompactLists();
  // Free what was shut down: whole objects, and components destroyed alone.
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    // A dying child that a step moved out to the top is a root again: forget it too.
    std::erase_if(scene->roots_, [](const GameObject* o) { return o->destroying_; });
    auto& objects = scene->objects_;
    for (auto& o : objects) {
      // A dying object is freed whole below, so only survivors need single components removed.
      if (o->destroying_) continue;
      std::erase_if(o->components_, [](const auto& c) { return c->destroying_; });
    }
    std::erase_if(objects, [](const auto& o) { return o->destroying_; });
  }
}

}  // namespace engine
