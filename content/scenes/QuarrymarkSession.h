#pragma once
// The real hunt scene in a headless play session (see PlaySession).
#include "content/scenes/PlaySession.h"

class Enemy;

namespace content {

class QuarrymarkSession : public PlaySession {
 public:
  QuarrymarkSession();
  explicit QuarrymarkSession(Options options);

  void Load();
  engine::vec3 LevelButton(int level) const;
  // The nearest living released enemy, or null.
  Enemy* NearestEnemy() const;
  engine::vec3 BodyOf(const engine::GameObject& animal) const;
  // One frame of a player who aims at the first enemy or the nearest predator, else the sky.
  void HuntStep();
  // Rests the gaze on a level button until the level starts; false if it never did.
  bool ChooseLevel(int level, double seconds = 3);
};

}  // namespace content
