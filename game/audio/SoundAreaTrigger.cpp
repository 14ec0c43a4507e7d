/*
 * Sets AudioManager's isFarm flag as a collider tagged Player enters or leaves, and ignores other
 * colliders; the flag takes effect at the next random call.
 */
#include "game/audio/SoundAreaTrigger.h"

#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"

namespace {

void SetFarm(engine::Collider& other, bool inside) {
  if (!other.CompareTag("Player")) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->isFarm = inside;
}

}  // namespace

void SoundAreaTrigger::OnTriggerEnter(engine::Collider& other) { SetFarm(other, true); }
void SoundAreaTrigger::OnTriggerExit(engine::Collider& other) { SetFarm(other, false); }
