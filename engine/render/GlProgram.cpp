/*
 * Compiles two shader stages and links them into a program, deleting what was created so far when
 * a step fails. The log is written only on failure.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

unsigned Compile(GLenum type, const std::string& source, std::string& log) {
  const unsigned shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    // A message longer than the buffer is cut off, still with its terminating zero.
    glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned LinkGlProgram(const std::string& vertex, const std::string& fragment, std::string& log) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, log);
  if (!vs) return 0;
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here and goes away with the program, so the
  // caller has just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
    log = buffer;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine
