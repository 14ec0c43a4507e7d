#pragma once
// Base of scene components of which one instance per type is reachable from everywhere
// through `Instance()`.
//
// The base's creation step always runs (it is sealed): the first instance to wake is
// recorded and then runs the subclass's own creation step, `AwakeInstance()`; a second one
// removes itself (the component only, its object stays) and runs nothing. At quit the
// recorded instance is cleared, likewise in a sealed step that then calls `QuitInstance()`.
//
// One instance per engine: with two engines alive, each records its own in turn.
//
// While the engine tears a scene down or quits, `Instance()` makes no new object: it gives the
// live recorded instance, else null (an OnDestroy asking for a singleton that is gone gets
// nothing rather than a fresh object in a dying scene).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// The plain name of a type, without namespaces ("AudioManager").
template <typename T>
std::string PlainTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <typename T>
class SingletonBehaviour : public engine::Behaviour {
 public:
  // The recorded instance; else the first T on an active object of the loaded scenes; else a
  // new object named after T with a T added.
  static T* Instance() {
    engine::Engine* e = engine::Engine::Current();
    if (T* live = instance.Get(); live && (!e || EngineOf(*live) == e)) return live;
    if (!e || e->tearingDown()) return nullptr;
    instance = e->FindObjectOfType<T>();
    if (!instance) {
      engine::GameObject* o = engine::GameObject::Create(PlainTypeName<T>());
      // Recorded before its own creation step runs, so that step may use Instance().
      o->AddComponent<T>([](T& created) { instance = &created; });
    }
    return instance.Get();
  }

  static bool IsDestroyed() { return !instance; }

  void Awake() final {
    if (T* live = instance.Get(); live && live != this && EngineOf(*live) == EngineOf(*this)) {
      engine::Destroy(this);
      return;
    }
    instance = static_cast<T*>(this);
    AwakeInstance();
  }

  void OnApplicationQuit() final {
    instance.Reset();
    QuitInstance();
  }

 protected:
  // The subclass's creation step; only the recorded instance runs it.
  virtual void AwakeInstance() {}
  // The subclass's quit step, after the instance was cleared.
  virtual void QuitInstance() {}

  static inline engine::Handle<T> instance;

 private:
  // With two engines alive (tests), each has its own instance: the last one recorded.
  static engine::Engine* EngineOf(const engine::Behaviour& b) { return b.gameObject()->scene()->engine(); }
};
