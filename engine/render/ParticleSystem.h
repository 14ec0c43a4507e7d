#pragma once
// A CPU particle effect drawn as camera-facing billboards: bursts at set times and a steady
// emission rate, particles with a lifetime, speed, gravity, and size and colour that run from
// their start to their end values over the particle's life. Play() restarts the effect;
// Stop() ends emission (and, if asked, clears what is alive). The material's shader should be
// "Particles" (or "Additive"); it defaults to "Particles".
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct ParticleBurst {
  float time = 0;
  int count = 10;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  float duration = 1;       // seconds of emission per cycle
  bool loop = false;
  bool playOnAwake = false;
  float emissionRate = 0;   // particles per second
  std::vector<ParticleBurst> bursts;
  vec2 startLifetime{0.5f, 1.0f};  // random between x and y
  vec2 startSpeed{1, 3};
  float startSize = 0.1f;
  float endSize = 0.1f;
  vec4 startColor{1};
  vec4 endColor{1, 1, 1, 0};
  vec3 gravity{0, -9.81f, 0};
  float spreadAngle = 25;   // degrees around the object's forward axis
  int maxParticles = 500;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  bool isPlaying() const { return playing_; }
  // Still emitting or with live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Advances by `dt` seconds (the render system calls it once per frame).
  void Simulate(float dt);

  const Mesh* drawMesh() const override;
  mat4 drawMatrix() const override { return mat4(1); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    vec3 position;
    vec3 velocity;
    float age;
    float lifetime;
  };
  void Emit(int count);
  float RandomUnit();
  void RebuildMesh();

  std::vector<Particle> particles_;
  Mesh mesh_;
  bool playing_ = false;
  float time_ = 0;
  float emissionDebt_ = 0;
  size_t nextBurst_ = 0;
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine
