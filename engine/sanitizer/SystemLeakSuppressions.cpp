// Sanitizer builds only: allocations that system libraries keep for the life of the process
// (Mesa's drivers, the X and D-Bus clients SDL opens) are not ours, so LeakSanitizer does not
// report them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\nleak:dri\n"
         "leak:libGLX_mesa\nleak:libX11\nleak:libxcb\nleak:libdbus-1\n";
}

// Closing a window unloads Mesa's driver before the leak check runs at exit; its lifetime
// allocations then come from an unknown module that no suppression can name. Libraries stay
// loaded until the process ends instead, as they would without the sanitizers' check.
extern "C" int dlclose(void*) { return 0; }
