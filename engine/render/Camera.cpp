/*
 * Turns a camera's transform and lens settings into view and projection matrices, and world points
 * into pixels. Enabling a camera registers it with the render system and disabling it unregisters
 * it; main() searches that same list. A point passes through the view matrix, the projection and
 * the viewport rect, in that order.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
  RenderSystem* system = RenderSystem::Find();
  if (!system) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : system->cameras()) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const float w = static_cast<float>(Screen::width()) * rect.z;
  const float h = static_cast<float>(Screen::height()) * rect.w;
  return (w > 0 && h > 0) ? w / h : 1.0f;
}

void Camera::SetAspect(float aspect) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(aspect > 0) || !math::IsFinite(aspect)) {
    Log::WarningOnce("camera-aspect", "Camera aspect must be a positive number; ignored.");
    return;
  }
  aspect_ = aspect;
}

void Camera::ResetAspect() { aspect_ = 0; }

mat4 Camera::viewMatrix(float eyeOffset) const {
  const Transform* t = transform();
  const quat r = t->rotation();
  // The offset runs along the camera's own right axis, so the two eyes stay level with the head
  // when it turns.
  const vec3 eye = t->position() + r * vec3(eyeOffset, 0, 0);
  return glm::mat4_cast(glm::inverse(r)) * glm::translate(mat4(1), -eye);
}

mat4 Camera::projectionMatrix(float aspect) const {
  const float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
  // Near must stay above zero and far beyond near, or the projection divides by zero.
  const float nearPlane = glm::max(nearClipPlane, 1e-4f);
  const float farPlane = glm::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
  const mat4 view = viewMatrix();
  const vec4 viewPos = view * vec4(world, 1);
  const vec4 clip = projectionMatrix(aspect()) * viewPos;
  // A point in the eye's own plane has w 0 and lands on the viewport's centre. With rect (0.5, 0,
  // 0.5, 1) on 800 pixels, ndc.x 0 gives x = 600.
  const vec2 ndc = clip.w != 0 ? vec2(clip) / clip.w : vec2(0);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {(rect.x + (ndc.x * 0.5f + 0.5f) * rect.z) * w, (rect.y + (ndc.y * 0.5f + 0.5f) * rect.w) * h, viewPos.z};
}

void Camera::OnEnable() {
  if (RenderSystem* s = RenderSystem::Find()) s->Register(this);
}

void Camera::OnDisable() {
  if (RenderSystem* s = RenderSystem::Find()) s->Unregister(this);
}

}  // namespace engine
