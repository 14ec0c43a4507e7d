#pragma once
// Building a GL program from a vertex and a fragment shader's source.
#include <string>

namespace engine {

// The linked program, or 0 with the compiler's or linker's message in `log`.
unsigned LinkGlProgram(const std::string& vertex, const std::string& fragment, std::string& log);

}  // namespace engine
