#pragma once
// The state of a background operation (a scene load) that timed sequences can wait for.
#include <memory>

namespace engine {

struct AsyncOperation {
  float progress = 0;  // 0..1
  bool isDone = false;
  bool failed = false;  // done without doing its work (unknown scene, superseded load)
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
