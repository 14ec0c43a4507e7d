#pragma once
// GLSL bodies shared by OpenGL 3.3 core and OpenGL ES 3.0; the backend prepends the version
// line and a define per shader variant.
namespace engine::glsl {

extern const char* const kVertex;
extern const char* const kFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::glsl
