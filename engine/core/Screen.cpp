#include "engine/core/Screen.h"

namespace engine {
namespace {
int g_width = 0;
int g_height = 0;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 0;
  g_height = height > 0 ? height : 0;
}

}  // namespace engine
