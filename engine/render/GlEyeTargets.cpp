/*
 * Holds one off-screen target per eye and draws both images through their lens meshes into the
 * frame. Bind directs drawing into an eye's target; once both are drawn, the caller binds the
 * output framebuffer and calls Compose, which uploads changed meshes and draws each eye with its
 * colour texture. Each eye keeps its own GPU mesh, reused until another mesh or version arrives.
 */
#include "engine/render/GlEyeTargets.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aFade;
uniform mat4 uProjection;
out vec2 vUv;
out float vFade;
void main() {
  vUv = aUv;
  vFade = aFade;
  gl_Position = uProjection * vec4(aPosition.xy, 0.0, 1.0);
}
)";

// Outside the eye's image is black, not the image's edge pixels stretched.
constexpr const char* kFragment = R"(
in vec2 vUv;
in float vFade;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
  vec2 inside = step(vec2(0.0), vUv) * step(vUv, vec2(1.0));
  vec3 colour = texture(uImage, vUv).rgb * (inside.x * inside.y * clamp(vFade, 0.0, 1.0));
  fragColor = vec4(colour, 1.0);
}
)";

}  // namespace

GlEyeTargets::GlEyeTargets(bool es) {
  const std::string header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  std::string log;
  program_ = LinkGlProgram(header + kVertex, header + kFragment, log);
  // A failed build leaves the program at 0: ok() then reports false and Compose returns at once.
  if (!program_) {
    Log::Error("The lens-correction shader does not build; the eyes are not drawn: " + log);
  } else {
    projection_ = glGetUniformLocation(program_, "uProjection");
    image_ = glGetUniformLocation(program_, "uImage");
  }
}

GlEyeTargets::~GlEyeTargets() {
  for (GpuMesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  glDeleteProgram(program_);
}

void GlEyeTargets::Bind(int eye, int width, int height) {
  // Eye 0 is the left one, and any other number selects the right.
  GlRenderTarget& t = targets_[eye == 0 ? 0 : 1];
  t.Resize(width, height, 0);
  t.BindForDrawing();
}

void GlEyeTargets::Upload(GpuMesh& gpu, const Mesh& mesh) {
  // The id is compared as well as the version, because the caller may hand this eye a different
  // mesh whose version happens to be equal.
  if (gpu.vao && gpu.id == mesh.id() && gpu.version == mesh.version()) return;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Five floats per vertex: x, y, u, v and fade, so the attributes start at bytes 0, 8 and 16.
    const GLsizei stride = 5 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    // The vertex array records this element buffer. Binding the array again below is therefore
    // enough to aim the index upload at it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  }
  std::vector<float> data;
  data.reserve(mesh.vertices.size() * 5);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    // A mesh may have fewer uvs or colours than vertices: the rest get uv (0, 0) and a fade of 1,
    // which is full brightness.
    const vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : vec2(0);
    const float fade = i < mesh.colors.size() ? mesh.colors[i].a : 1.0f;
    data.insert(data.end(), {mesh.vertices[i].x, mesh.vertices[i].y, uv.x, uv.y, fade});
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.triangles.size());
  gpu.id = mesh.id();
  gpu.version = mesh.version();
}

void GlEyeTargets::Compose(const Mesh& left, const Mesh& right, int width, int height) {
  if (!program_) return;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  // Mesh positions are in pixels from the lower left: in a frame 1000 wide, x = 500 falls in the
  // middle.
  const mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(ortho));
  glUniform1i(image_, 0);
  glActiveTexture(GL_TEXTURE0);
  const Mesh* meshes[2] = {&left, &right};
  for (int eye = 0; eye < 2; ++eye) {
    // An eye without a colour texture or triangles is skipped, and the other is still drawn.
    if (!targets_[eye].colorTexture() || meshes[eye]->triangles.empty()) continue;
    Upload(meshes_[eye], *meshes[eye]);
    glBindTexture(GL_TEXTURE_2D, targets_[eye].colorTexture());
    glBindVertexArray(meshes_[eye].vao);
    glDrawElements(GL_TRIANGLES, meshes_[eye].indexCount, GL_UNSIGNED_INT, nullptr);
  }
  // Depth writes go back on because glClear leaves the depth buffer alone while they are masked.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
