#pragma once
// Bullet's hashed pair cache, which also keeps each proxy's partners. Bullet forgets a proxy's
// pairs (an object leaving the world) by visiting every pair in the cache; with a herd in view
// and animals leaving it every frame that made each removal cost as much as the whole herd.
// Here a proxy's own pairs are visited, found by hash.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <unordered_map>
#include <vector>

namespace engine {

class PairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // The proxies `proxy` is paired with, in no particular order.
  const std::vector<btBroadphaseProxy*>& partners(btBroadphaseProxy* proxy) const;

 private:
  void Unlink(btBroadphaseProxy* from, btBroadphaseProxy* partner);

  std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace engine
