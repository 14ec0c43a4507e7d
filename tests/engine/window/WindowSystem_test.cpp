/*
 * Checks how the window system settles on a real window or an offscreen context, how it reports
 * the drawing size, and how SDL events reach listeners and the engine's quit flag. Each test
 * builds its own Engine, adds the system with options, then reads its mode, the static Screen size
 * or the captured log. The variables that steer SDL and Mesa belong to the whole process, so tests
 * that depend on them change them before adding the system.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/window/WindowSystem.h"

namespace engine {
namespace {

WindowOptions Offscreen(int width, int height) {
  WindowOptions options;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  return options;
}

TEST(WindowSystem, OffscreenContextSetsTheScreenSizeAndNamesItsRenderer) {
  Engine engine;
  auto* window = engine.AddSystem<WindowSystem>(Offscreen(320, 200));
  ASSERT_EQ(window->mode(), DisplayMode::Offscreen);
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 200);
  EXPECT_FALSE(window->glDescription().empty());
  window->SetOffscreenSize(640, 480);
  EXPECT_EQ(Screen::width(), 640);
}

TEST(WindowSystem, WithoutADisplayFallsBackToOffscreenAndSaysSo) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // The driver variable has to go too: a driver asked for by name can open a window without any
  // display, as the GLES test does.
  unsetenv("SDL_VIDEODRIVER");
  LogCapture log;
  Engine engine;
  WindowOptions options;
  options.width = 200;
  options.height = 100;
  auto* window = engine.AddSystem<WindowSystem>(options);
  EXPECT_EQ(window->mode(), DisplayMode::Offscreen);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No display"), 1);
  EXPECT_EQ(Screen::width(), 200);
}

TEST(WindowSystem, AbsurdOffscreenSizesAreRefusedAndLogged) {
  Engine engine;
  auto* window = engine.AddSystem<WindowSystem>(Offscreen(100, 100));
  LogCapture log;
  // One size is too small and one too large. The width still reads 100 afterwards, so a refused
  // call leaves the previous size in force.
  window->SetOffscreenSize(0, 100);
  window->SetOffscreenSize(100000, 100);
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 2);
}

TEST(WindowSystem, QuitEventEndsTheLoopAndListenersSeeEveryEventUntilRemoved) {
  Engine engine;
  auto* window = engine.AddSystem<WindowSystem>(Offscreen(64, 64));
  std::vector<Uint32> seen;
  const int id = window->AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  // Pushing only queues the event; the listener hears of it when the next Step drains the queue.
  SDL_PushEvent(&user);
  engine.Step(1.0 / 60);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], static_cast<Uint32>(SDL_USEREVENT));
  EXPECT_FALSE(engine.quitRequested());

  window->RemoveEventListener(id);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(seen.size(), 1u);
}

// SDL's offscreen video driver, asked for by name, is a window path with real GL contexts.
// Mesa reads the version override when its display first opens, so this needs a process of
// its own, as CTest gives every test.
TEST(WindowSystem, AWindowWithoutDesktopGl33FallsBackToGles30) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);  // the driver offers desktop GL 3.0 only
  LogCapture log;
  Engine engine;
  WindowOptions options;
  options.width = 160;
  options.height = 90;
  auto* window = engine.AddSystem<WindowSystem>(options);
  // Cleared before the first ASSERT, which would return early on failure and leave both overrides
  // set.
  unsetenv("MESA_GL_VERSION_OVERRIDE");
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_EQ(window->mode(), DisplayMode::Window);
  EXPECT_NE(window->glDescription().find("OpenGL ES"), std::string::npos) << window->glDescription();
  EXPECT_FALSE(window->displayUnusable());
  EXPECT_EQ(Screen::width(), 160);
}

}  // namespace
}  // namespace engine
