#pragma once
// A view into the scene. Cameras draw in order of `depth`; each clears as `clearFlags` says.
// With `stereo` set the camera draws two eye views side by side, `stereoSeparation` apart.
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;
  int cullingMask = -1;  // layers drawn
  int eventMask = -1;    // layers that receive pointer events
  // Normalised viewport: x, y, width, height in 0..1 of the screen.
  vec4 rect{0, 0, 1, 1};
  bool stereo = false;
  float stereoSeparation = 0.064f;

  // The enabled camera tagged "MainCamera", else the first enabled camera; may be null.
  static Camera* main();

  // Width over height: the screen's (over the viewport rect), unless SetAspect fixed it.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect();

  mat4 viewMatrix(float eyeOffset = 0) const;
  mat4 projectionMatrix(float aspect) const;
  // Point in world space → pixel position (x, y from the lower left) and distance ahead (z).
  vec3 WorldToScreenPoint(const vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspect_ = 0;  // 0: follow the screen
};

}  // namespace engine
