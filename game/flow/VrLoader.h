#pragma once
// What the scene flow needs of the VR runtime's loader: whether it is initialised, and
// stopping it. The runtime does not exist yet, so the loader always reads as not initialised
// (the app then starts outside VR, as it must) and stopping does nothing; the calls are the
// ones the runtime's interface will answer.
class VrLoader {
 public:
  static bool IsInitializationComplete() { return false; }
  static void StopSubsystems() {}
  static void DeinitializeLoader() {}
};
