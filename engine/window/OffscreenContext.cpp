/*
 * Creates a GL context that is current without any surface, through EGL. Create picks a display,
 * initialises it, then tries desktop GL and GL ES in the preferred order; the first context that
 * can be made current is kept. Destroy undoes this and also runs at the start of Create, after a
 * failed Create and in the destructor, so it has to cope with a half-built or empty state.
 */
#include "engine/window/OffscreenContext.h"

#include <epoxy/egl.h>

#include <cstring>
#include <utility>

namespace engine {
namespace {

// Matches whole names in a space-separated list, since a plain strstr would also accept a longer
// name that starts the same: "EGL_EXT_platform" must not match "EGL_EXT_platform_base". A null
// list, which EGL returns when the query fails, counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n) {
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}

EGLDisplay OpenSurfacelessDisplay() {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (d != EGL_NO_DISPLAY) return d;
    }
  }
  // Without the surfaceless platform a default display may still work (a desktop session).
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

OffscreenContext::~OffscreenContext() { Destroy(); }

bool OffscreenContext::Create(std::string& error, bool preferEs) {
  Destroy();
  EGLDisplay display = OpenSurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    error = "no EGL display";
    return false;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) {
    error = "eglInitialize failed";
    return false;
  }
  // Stored only once initialised, so Destroy makes no EGL calls on a display that failed to start.
  display_ = display;

  struct Attempt {
    EGLenum api;
    EGLint renderableBit;
    EGLint contextAttributes[7];
    bool es;
  };
  Attempt attempts[] = {
      {EGL_OPENGL_API, EGL_OPENGL_BIT,
       {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE},
       false},
      {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE}, true},
  };
  // Only the order changes; the other API remains as the fallback.
  if (preferEs) std::swap(attempts[0], attempts[1]);
  for (const Attempt& attempt : attempts) {
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, attempt.renderableBit,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when no config matches, so the count has to be checked as
    // well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) continue;
    // eglCreateContext makes a context for the currently bound API, so the binding must come
    // first; otherwise the attributes would be read for the wrong one.
    if (!eglBindAPI(attempt.api)) continue;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attempt.contextAttributes);
    if (context == EGL_NO_CONTEXT) continue;
    // Drivers may create a context yet refuse to make it current without a surface. That context
    // is destroyed here and the next API gets its turn.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
      eglDestroyContext(display, context);
      continue;
    }
    context_ = context;
    es_ = attempt.es;
    return true;
  }
  error = "EGL " + std::to_string(major) + "." + std::to_string(minor) +
          " offers neither an OpenGL 3.3 core nor an OpenGL ES 3.0 context without a surface";
  Destroy();
  return false;
}

void OffscreenContext::Destroy() {
  if (display_) {
    // Released first because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display is the process's one surfaceless display; terminating it would unload the
    // driver under the feet of the next context.
  }
  display_ = nullptr;
  context_ = nullptr;
}

// With no context current EGL returns a null one, which would equal an empty context_; hence the
// first test.
bool OffscreenContext::isCurrent() const { return context_ && eglGetCurrentContext() == context_; }

}  // namespace engine
