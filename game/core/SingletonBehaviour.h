#pragma once
// Base of scene components of which one instance per type is reachable from everywhere
// through `Instance()`.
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
    if (T* live = instance.Get()) return live;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    instance = e->FindObjectOfType<T>();
    if (!instance) {
      engine::GameObject* o = engine::GameObject::Create(PlainTypeName<T>());
      // Recorded before its own creation step runs, so that step may use Instance().
      o->AddComponent<T>([](T& created) { instance = &created; });
    }
    return instance.Get();
  }

  static bool IsDestroyed() { return !instance; }

  // A second instance removes itself (the component only).
  void Awake() override {
    if (T* live = instance.Get(); live && live != this) {
      engine::Destroy(this);
      return;
    }
    instance = static_cast<T*>(this);
  }

  void OnApplicationQuit() override { instance.Reset(); }

 protected:
  static inline engine::Handle<T> instance;
};
