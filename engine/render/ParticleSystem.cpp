/*
 * Simulates particles on the CPU and turns them into one mesh of quads. Play resets the state,
 * then Simulate ages and moves the particles, drops expired ones, emits new ones from bursts and
 * the steady rate, and has RebuildMesh rewrite the geometry. Position and direction are taken from
 * the transform at emission, so moving the object later leaves existing particles on their own
 * paths.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ParticleSystem::ParticleSystem() : mesh_("Particles") {
  SetSharedMaterial(std::make_shared<Material>("Particles"));
}

void ParticleSystem::Awake() {
  // Mixes in the slot so that systems do not all draw the same sequence. It comes before Play,
  // which may already emit.
  seed_ ^= slot() * 2654435761u;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (RenderSystem* s = RenderSystem::Find()) s->Register(this);
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  if (RenderSystem* s = RenderSystem::Find()) s->Unregister(this);
}

void ParticleSystem::Play() {
  particles_.clear();
  playing_ = true;
  time_ = 0;
  emissionDebt_ = 0;
  nextBurst_ = 0;
  // Simulate stops at the first burst not yet due, so they must be in time order.
  std::sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  Simulate(0);  // bursts at time 0 show in the very frame Play was called
}

void ParticleSystem::Stop(bool clear) {
  // Without clear, live particles keep moving in Simulate until they expire.
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
  RebuildMesh();
}

float ParticleSystem::RandomUnit() {
  // xorshift: particles need no quality, and must not disturb the game's seeded draws.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The low 24 bits fit a float exactly, and both 0 and 1 can come out.
  return static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSystem::Emit(int count) {
  const Transform* t = transform();
  const vec3 origin = t->position();
  const quat rotation = t->rotation();
  const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
  // Particles over the cap are dropped, not emitted later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) {
    // The square root keeps directions from crowding around the axis: with a spread of 30 degrees,
    // a draw of 0.25 gives 15 degrees.
    const float polar = spread * std::sqrt(RandomUnit());
    const float azimuth = 2 * math::kPi * RandomUnit();
    const vec3 local(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar));
    const float speed = glm::mix(startSpeed.x, startSpeed.y, RandomUnit());
    // The floor keeps RebuildMesh from dividing by a zero lifetime.
    const float lifetime = std::max(glm::mix(startLifetime.x, startLifetime.y, RandomUnit()), 1e-3f);
    particles_.push_back({origin, rotation * local * speed, 0, lifetime});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!math::IsFinite(dt) || dt < 0) dt = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    time_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) Emit(bursts[nextBurst_++].count);
    // The fraction carries over: a rate of 10 with steps of 0.25 owes 2.5, emits 2 and keeps 0.5,
    // so the next step emits 3.
    emissionDebt_ += std::max(emissionRate, 0.0f) * dt;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
    if (time_ >= duration) {
      if (loop && duration > 0) {
        // Keeps the overshoot so loops do not drift: a duration of 2 reached at 2.25 restarts at
        // 0.25. Bursts that fall inside it fire on the next call.
        time_ = std::fmod(time_, duration);
        nextBurst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }
  RebuildMesh();
}

void ParticleSystem::RebuildMesh() {
  mesh_.vertices.clear();
  mesh_.normals.clear();
  mesh_.colors.clear();
  mesh_.uv.clear();
  mesh_.triangles.clear();
  static constexpr vec2 kCorners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (const Particle& p : particles_) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float half = 0.5f * glm::mix(startSize, endSize, life);
    const vec4 color = glm::mix(startColor, endColor, life);
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    for (const vec2& c : kCorners) {
      // The centre goes in the position, the corner offset in the normal: the shader turns
      // the corner to face the camera.
      mesh_.vertices.push_back(p.position);
      mesh_.normals.push_back(vec3(c * half, 0));
      mesh_.colors.push_back(color);
      mesh_.uv.push_back(c * 0.5f + 0.5f);
    }
    // Both triangles run clockwise through the corners above, as Mesh expects of front faces.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.triangles.push_back(base + i);
  }
  // Also raises the mesh version, which marks the rewritten arrays as new.
  mesh_.RecalculateBounds();
  // Corners reach beyond the centres.
  mesh_.bounds.extents += vec3(std::max(startSize, endSize));
}

const Mesh* ParticleSystem::drawMesh() const { return particles_.empty() ? nullptr : &mesh_; }

}  // namespace engine
