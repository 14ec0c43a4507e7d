#pragma once
// The loader manager's state machine: initialisation is step-wise and ends some frames later
// in success or failure; subsystems (stereo rendering and head tracking) start and stop only
// on an initialised loader; de-initialising stops them first.
//
//   Idle --Initialize--> Starting --kInitialiseFrames steps--> Ready | Failed
//   Ready --StartSubsystems--> Running --StopSubsystems--> Ready
//   any --Deinitialize--> Idle (a start in progress ends failed, detail Cancelled)
//
// Initialize while Starting gives the same operation; while Ready or Running an operation
// already done. Failed is final for that operation; Initialize tries again from Idle.
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class VrStartCode { Idle, InProgress, Succeeded, Failed };
enum class VrStartDetail { None, FailedOnRequest, NoScreen, Cancelled };

struct VrStartStatus {
  VrStartCode code = VrStartCode::Idle;
  VrStartDetail detail = VrStartDetail::None;
  bool succeeded() const { return code == VrStartCode::Succeeded; }
  bool failed() const { return code == VrStartCode::Failed; }
  bool inProgress() const { return code == VrStartCode::InProgress; }
  // For people: "VR start-up failed: asked to fail (--vr-fail)".
  std::string Describe() const;
  bool operator==(const VrStartStatus&) const = default;
};

class VrLoader {
 public:
  static constexpr int kInitialiseFrames = 3;

  // Makes every initialisation fail (the failure path of a phone without a usable runtime).
  bool failInitialisation = false;

  AsyncOperationPtr Initialize();
  // One step of a start in progress; `blocker` is what stops it succeeding now (None: it can).
  void Advance(VrStartDetail blocker = VrStartDetail::None);
  void StartSubsystems();
  void StopSubsystems();
  void Deinitialize();

  bool initializationComplete() const { return state_ == State::Ready || state_ == State::Running; }
  bool activeLoaderPresent() const { return initializationComplete(); }
  bool subsystemsRunning() const { return state_ == State::Running; }
  const VrStartStatus& status() const { return status_; }

 private:
  enum class State { Idle, Starting, Ready, Running, Failed };
  void Finish(VrStartCode code, VrStartDetail detail);

  State state_ = State::Idle;
  int stepsDone_ = 0;
  AsyncOperationPtr operation_;
  VrStartStatus status_;
};

}  // namespace engine
