#pragma once
// How long the GPU took for a frame, from GL timer queries. A query's answer comes some frames
// later; the timer keeps a few in flight and reads only those that are ready, so the CPU never
// waits for the GPU. Desktop GL has the queries; on GL ES it reports nothing.
#include <array>

namespace engine {

class GlFrameTimer {
 public:
  static constexpr int kInFlight = 4;

  // Needs a current GL context; `es` says whether it is GL ES.
  explicit GlFrameTimer(bool es);
  ~GlFrameTimer();
  GlFrameTimer(const GlFrameTimer&) = delete;
  GlFrameTimer& operator=(const GlFrameTimer&) = delete;

  // Around the GL work of one frame. A frame begun while every query is still in flight goes
  // unmeasured.
  void BeginFrame();
  void EndFrame();
  // The GPU seconds of the latest frame whose answer came back; false before the first one.
  bool LastFrameSeconds(float& seconds) const;

 private:
  void Collect();

  bool available_ = false;
  std::array<unsigned, kInFlight> queries_{};
  std::array<bool, kInFlight> waiting_{};
  int next_ = 0;
  int running_ = -1;
  bool measured_ = false;
  float seconds_ = 0;
};

}  // namespace engine
