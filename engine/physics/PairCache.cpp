/*
 * Adds a partner list per proxy to Bullet's hashed pair cache, so that removing or cleaning one
 * proxy's pairs walks its partners instead of all pairs. Each pair is listed on both sides, and
 * the lists change only when the base class's pair count does.
 */
#include "engine/physics/PairCache.h"

#include <algorithm>

namespace engine {

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  // Adding a known pair returns it without raising the count, so it is not listed twice.
  if (getNumOverlappingPairs() > before) {
    partners_[a].push_back(b);
    partners_[b].push_back(a);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) {
    Unlink(a, b);
    Unlink(b, a);
  }
  return info;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Removing a pair edits the list being walked.
  const std::vector<btBroadphaseProxy*> all = it->second;
  // Removing the last pair also erases the map entry, so `it` must not be used from here on.
  for (btBroadphaseProxy* partner : all) removeOverlappingPair(proxy, partner, dispatcher);
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  for (btBroadphaseProxy* partner : it->second) {
    // Cleaning frees the pair's collision algorithm but keeps the pair, so the list can be walked
    // directly.
    if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
  }
}

const std::vector<btBroadphaseProxy*>& PairCache::partners(btBroadphaseProxy* proxy) const {
  static const std::vector<btBroadphaseProxy*> kNone;
  const auto it = partners_.find(proxy);
  return it == partners_.end() ? kNone : it->second;
}

void PairCache::Unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner) {
  const auto it = partners_.find(from);
  if (it == partners_.end()) return;
  std::vector<btBroadphaseProxy*>& list = it->second;
  const auto at = std::find(list.begin(), list.end(), partner);
  if (at != list.end()) {
    *at = list.back();
    // Order is not kept: taking p out of [p, q, r] leaves [r, q].
    list.pop_back();
  }
  if (list.empty()) partners_.erase(it);
}

}  // namespace engine
