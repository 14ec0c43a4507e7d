#pragma once
// With BENCH_SCREENSHOTS=DIR in the environment, frame benchmarks write their last drawn frame
// to DIR/<name>.png, so what was measured can be looked at (full size beside dynamic, hand-held
// beside the viewer). Without it nothing is written. Header only: only drawing benchmarks link
// the renderer.
#include <cstdlib>
#include <string>

#include "engine/render/RenderSystem.h"

namespace bench {

inline void SaveShot(engine::RenderSystem& render, const std::string& benchmarkName) {
  const char* dir = std::getenv("BENCH_SCREENSHOTS");
  if (!dir || !*dir) return;
  std::string file;
  for (const char c : benchmarkName) file += c == '/' ? '_' : c;
  render.SaveScreenshot(std::string(dir) + "/" + file + ".png");
}

}  // namespace bench
