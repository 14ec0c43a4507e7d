/*
 * Forwards each static input query to whichever InputSystem is current at the moment of the call.
 * No service pointer is kept here, so a service that starts or stops takes effect with the next
 * query. The read-only queries share one helper, which finds the service or else hands back a
 * fixed idle value; gyro() looks the service up itself because it returns a mutable reference.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

const InputSystem* Service() {
  const InputSystem* input = InputSystem::Current();
  if (!input) Log::WarningOnce("input-no-service", "No input service is running: all input reads as untouched.");
  return input;
}

// Asks the service, or gives `idle` when there is none.
template <typename Result, typename Ask>
Result Query(Ask ask, Result idle) {
  const InputSystem* input = Service();
  // Result is deduced from `idle` alone, so the idle value must have the query's own type. With 0
  // instead of 0.0f, Result would be int and an axis reading of 0.5 would come back as 0.
  return input ? ask(*input) : idle;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Query([&](const InputSystem& i) { return i.GetKey(key); }, false); }
bool Input::GetKeyDown(KeyCode key) { return Query([&](const InputSystem& i) { return i.GetKeyDown(key); }, false); }
bool Input::GetKeyUp(KeyCode key) { return Query([&](const InputSystem& i) { return i.GetKeyUp(key); }, false); }
bool Input::GetMouseButton(int b) { return Query([&](const InputSystem& i) { return i.GetMouseButton(b); }, false); }
bool Input::GetMouseButtonDown(int b) {
  return Query([&](const InputSystem& i) { return i.GetMouseButtonDown(b); }, false);
}
bool Input::GetMouseButtonUp(int b) { return Query([&](const InputSystem& i) { return i.GetMouseButtonUp(b); }, false); }
vec2 Input::mousePosition() { return Query([](const InputSystem& i) { return i.mousePosition(); }, vec2(0)); }
int Input::touchCount() { return Query([](const InputSystem& i) { return i.touchCount(); }, 0); }
Touch Input::GetTouch(int index) {
  // touchCount() is 0 in the same situation, so a loop over the touches does not reach this
  // cancelled placeholder.
  return Query([&](const InputSystem& i) { return i.GetTouch(index); }, Touch{-1, {}, {}, TouchPhase::Cancelled});
}
float Input::GetAxis(std::string_view name) { return Query([&](const InputSystem& i) { return i.GetAxis(name); }, 0.0f); }
float Input::GetAxisRaw(std::string_view name) {
  return Query([&](const InputSystem& i) { return i.GetAxisRaw(name); }, 0.0f);
}
bool Input::GetButton(std::string_view name) { return Query([&](const InputSystem& i) { return i.GetButton(name); }, false); }
bool Input::GetButtonDown(std::string_view name) {
  return Query([&](const InputSystem& i) { return i.GetButtonDown(name); }, false);
}
bool Input::GetButtonUp(std::string_view name) {
  return Query([&](const InputSystem& i) { return i.GetButtonUp(name); }, false);
}
bool Input::isGyroSupported() { return Query([](const InputSystem& i) { return i.isGyroSupported(); }, false); }
vec3 Input::acceleration() { return Query([](const InputSystem& i) { return i.acceleration(); }, vec3(0)); }

Gyroscope& Input::gyro() {
  if (InputSystem* input = InputSystem::Current()) return input->gyro();
  Log::WarningOnce("input-no-service", "No input service is running: all input reads as untouched.");
  // Static, so the reference outlives the call. Callers without a service share this one object.
  static Gyroscope still;
  return still;
}

}  // namespace engine
