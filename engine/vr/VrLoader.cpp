/*
 * Steps a VR start over several calls and reports it through a shared operation and a status.
 * Initialize only opens the start; the owner must keep calling Advance, which ends it through
 * Finish. Deinitialize uses Finish too, so a cancelled start still completes its operation.
 */
#include "engine/vr/VrLoader.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {

std::string VrStartStatus::Describe() const {
  switch (code) {
    case VrStartCode::Idle: return "VR is not started";
    case VrStartCode::InProgress: return "VR is starting";
    case VrStartCode::Succeeded: return "VR started";
    case VrStartCode::Failed: break;
  }
  // Only a failed start gets this far; the other codes have returned.
  switch (detail) {
    case VrStartDetail::FailedOnRequest: return "VR start-up failed: asked to fail (--vr-fail)";
    case VrStartDetail::NoScreen: return "VR start-up failed: the screen has no pixels";
    case VrStartDetail::Cancelled: return "VR start-up failed: stopped before it finished";
    case VrStartDetail::None: break;
  }
  return "VR start-up failed";
}

AsyncOperationPtr VrLoader::Initialize() {
  if (state_ == State::Starting) return operation_;
  if (initializationComplete()) {
    auto done = std::make_shared<AsyncOperation>();
    done->progress = 1;
    done->isDone = true;
    return done;
  }
  // Reached from Idle and also from Failed, so a failed start can be retried directly.
  state_ = State::Starting;
  stepsDone_ = 0;
  operation_ = std::make_shared<AsyncOperation>();
  status_ = {VrStartCode::InProgress, VrStartDetail::None};
  return operation_;
}

// Progress goes 1/3, 2/3, then the result. The blocker counts only on the third step, so one that
// clears earlier does no harm.
void VrLoader::Advance(VrStartDetail blocker) {
  if (state_ != State::Starting) return;
  ++stepsDone_;
  operation_->progress = static_cast<float>(stepsDone_) / kInitialiseFrames;
  if (stepsDone_ < kInitialiseFrames) return;
  if (failInitialisation) blocker = VrStartDetail::FailedOnRequest;
  Finish(blocker == VrStartDetail::None ? VrStartCode::Succeeded : VrStartCode::Failed, blocker);
}

void VrLoader::Finish(VrStartCode code, VrStartDetail detail) {
  status_ = {code, detail};
  state_ = code == VrStartCode::Succeeded ? State::Ready : State::Failed;
  operation_->progress = 1;
  operation_->failed = code != VrStartCode::Succeeded;
  operation_->isDone = true;
  // Callers holding the operation still see its result.
  operation_.reset();
  Log::Info(status_.Describe() + ".");
}

void VrLoader::StartSubsystems() {
  if (state_ == State::Ready) state_ = State::Running;
}

void VrLoader::StopSubsystems() {
  if (state_ == State::Running) state_ = State::Ready;
}

void VrLoader::Deinitialize() {
  if (state_ == State::Starting) {
    Finish(VrStartCode::Failed, VrStartDetail::Cancelled);
  }
  state_ = State::Idle;
  // A success is cleared, but a failure or cancellation stays readable after the return to Idle.
  if (status_.succeeded()) status_ = {};
}

}  // namespace engine
