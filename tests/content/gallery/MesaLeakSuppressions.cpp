// Mesa's drivers keep a few allocations for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\nleak:dri\nleak:libGLX_mesa\n";
}
