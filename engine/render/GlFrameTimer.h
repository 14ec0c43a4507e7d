#pragma once
// The GPU time of whole frames from GL timer queries, read a few frames late so the CPU never
// waits for it. Desktop GL 3.3 has the queries; on GL ES it reports nothing.
namespace engine {

class GlFrameTimer {
 public:
  static constexpr int kQueries = 4;

  explicit GlFrameTimer(bool es);
  ~GlFrameTimer();
  GlFrameTimer(const GlFrameTimer&) = delete;
  GlFrameTimer& operator=(const GlFrameTimer&) = delete;

  void BeginFrame();
  void EndFrame();
  // False until a measured frame is ready.
  bool LastFrameSeconds(float& seconds) const;

 private:
  bool available_ = false;
  unsigned queries_[kQueries] = {};
  bool pending_[kQueries] = {};
  int next_ = 0;
  bool running_ = false;
  bool measured_ = false;
  float seconds_ = 0;
};

}  // namespace engine
