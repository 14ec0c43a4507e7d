/*
 * Turns a frame's draw lists into GL calls, for the window's framebuffer or an offscreen target.
 * The constructor builds the shader programs and fixed resources. A frame then runs BeginFrame,
 * DrawView per view, ComposeScene, DrawOverlay and EndFrame, and the overlay relies on
 * ComposeScene having bound the output. Meshes and textures are uploaded when first drawn, cached
 * by id with a version, and freed by Sweep after a few hundred idle frames. GL state is shared by
 * all of this: a pass starts with an empty PassState and sets what it needs, while viewNumber_
 * tells a program whether its view uniforms are stale.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/SkyDome.h"

namespace engine {
namespace {

// These switches select the #ifdef blocks in glsl::kVertex and glsl::kFragment. A kind that falls
// to the default, such as Additive, gets neither light nor fog nor sway: just vertex colour times
// material colour, and the texture if there is one.
std::string Defines(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit: return "#define LIT\n#define FOG\n";
    case ShaderKind::LitFlat: return "#define LIT\n#define FLAT\n#define FOG\n";
    case ShaderKind::Unlit:
    case ShaderKind::Transparent: return "#define FOG\n";
    case ShaderKind::Vegetation:
    case ShaderKind::Grass: return "#define LIT\n#define SWAY\n#define FOG\n";
    case ShaderKind::Reticle: return "#define RETICLE\n";
    case ShaderKind::Particles: return "#define BILLBOARD\n#define SOFT_PARTICLE\n";
    default: return "";
  }
}

// "_TintColor" for flashes and particles, "_Color" for the rest.
const char* ColorName(ShaderKind kind) {
  // Draw asks for the colour under this name twice: to skip items with no opacity and to fill
  // uColor. Both must use the same name, or an item could be skipped on a colour it is not drawn
  // with.
  return (kind == ShaderKind::Additive || kind == ShaderKind::Particles) ? "_TintColor" : "_Color";
}

}  // namespace

GlRenderBackend::GlRenderBackend() {
  // Set before BuildPrograms, which picks the GLSL version and precision lines by it.
  es_ = !epoxy_is_desktop_gl();
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  name_ = std::string(renderer ? renderer : "unknown") + " (" + (version ? version : "unknown") + ")";
  const std::string_view rasterizer = renderer ? renderer : "";
  // These are Mesa's software rasterizers; only for them does Draw flush in the middle of a frame.
  flushInParts_ = rasterizer.find("llvmpipe") != std::string_view::npos || rasterizer.find("softpipe") != std::string_view::npos;
  ok_ = BuildPrograms();
  timer_ = std::make_unique<GlFrameTimer>(es_);
  UploadSkyDome();
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  // One opaque white texel: multiplying by it changes nothing, so TextureFor can hand it out for a
  // missing or empty texture.
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps. With only level 0 uploaded the texture would be
  // incomplete and would not sample as white, so the filter has to be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  timer_ = std::make_unique<GlFrameTimer>(es_);
}

// The GL context must still be current here. Names that are 0, such as those of variants that were
// never built, need no check because GL's delete calls ignore 0. The output_ and scene_ targets
// are members and go after this body has run.
GlRenderBackend::~GlRenderBackend() {
  timer_.reset();
  auto remove = [](GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  };
  for (auto& [id, m] : meshes_) remove(m);
  for (GpuMesh& m : batchMeshes_) remove(m);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& variants : programs_) {
    for (Program& p : variants) glDeleteProgram(p.id);
  }
  glDeleteProgram(sky_.id);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteBuffers(1, &skyEbo_);
  glDeleteTextures(1, &whiteTexture_);
  eyes_.reset();
  timer_.reset();
}

namespace {

// This has to come first in the source, since GLSL allows nothing but comments and white space
// before #version. GLSL ES also gives fragment shaders no default float precision, so one is
// stated.
std::string Header(bool es) {
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// A template because Program is a private nested type that a free function cannot name, though it
// can deduce it. A uniform the variant does not use gets location -1, and GL silently ignores
// writes to -1. That is why the drawing code sets uniforms without asking which variant it has.
template <typename P>
void Locate(P& p) {
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.model = at("uModel");
  p.view = at("uView");
  p.projection = at("uProjection");
  p.color = at("uColor");
  p.texture = at("uTexture");
  p.lightDirection = at("uLightDirection");
  p.lightColor = at("uLightColor");
  p.ambient = at("uAmbient");
  p.pointCount = at("uPointCount");
  p.pointPosition = at("uPointPosition");
  p.pointColor = at("uPointColor");
  p.pointRange = at("uPointRange");
  p.fogColor = at("uFogColor");
  p.fogParams = at("uFogParams");
  p.cameraPosition = at("uCameraPosition");
  p.time = at("uTime");
  p.wind = at("uWind");
  p.reticle = at("uReticle");
  p.skyZenith = at("uSkyZenith");
  p.skyHorizon = at("uSkyHorizon");
  p.skyGround = at("uSkyGround");
  p.viewRotationProjection = at("uViewRotationProjection");
}

}  // namespace

// The variant is a set of bits: 3 means textured and point lit, and adds both defines. On failure
// p.id stays 0, which ProgramFor reports as null, so items of that kind are skipped instead of
// drawn with a broken program.
bool GlRenderBackend::Build(Program& p, ShaderKind kind, int variant) {
  std::string defines = Defines(kind);
  if (variant & kTextured) defines += "#define TEXTURED\n";
  if (variant & kPointLit) defines += "#define POINT_LIGHTS\n";
  std::string log;
  p.id = LinkGlProgram(Header(es_) + defines + glsl::kVertex, Header(es_) + defines + glsl::kFragment, log);
  if (!p.id) {
    Log::Error(std::string("Shader \"") + Shader::Get(kind).name + "\" (variant " + std::to_string(variant) +
               ") does not build: " + log);
    return false;
  }
  Locate(p);
  return true;
}

// Every program is built up front: a shader that does not build shows at start, and the first
// flash of a point light mid-game does not wait for a compile.
bool GlRenderBackend::BuildPrograms() {
  bool ok = true;
  for (int k = 0; k < static_cast<int>(ShaderKind::Count); ++k) {
    const auto kind = static_cast<ShaderKind>(k);
    for (int variant = 0; variant < kVariants; ++variant) {
      // An unlit kind has two programs (plain and textured) and a lit one four. The skipped slots
      // keep id 0, so ProgramFor must clear the kPointLit bit before it indexes the table.
      if ((variant & kPointLit) && !Shader::Get(kind).lit) continue;
      // Build stands left of && so that it still runs after an earlier failure, and one start logs
      // all the shaders that do not build.
      ok = Build(programs_[k][variant], kind, variant) && ok;
    }
  }
  std::string log;
  sky_.id = LinkGlProgram(Header(es_) + glsl::kSkyVertex, Header(es_) + glsl::kSkyFragment, log);
  if (!sky_.id) {
    Log::Error("The sky shader does not build: " + log);
    ok = false;
  } else {
    Locate(sky_);
  }
  return ok;
}

const GlRenderBackend::Program* GlRenderBackend::ProgramFor(ShaderKind kind, int variant) const {
  // Only lit shaders have point lights to add.
  if (!Shader::Get(kind).lit) variant &= ~kPointLit;
  const Program& p = programs_[static_cast<int>(kind)][variant];
  return p.id ? &p : nullptr;
}

void GlRenderBackend::BindOutput() const {
  // Framebuffer 0 is the window's own.
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.toWindow ? 0 : output_.resolvedFramebuffer());
}

void GlRenderBackend::BeginFrame(const FrameSetup& frame) {
  frame_ = frame;
  ++frameNumber_;
  width_ = frame.width;
  height_ = frame.height;
  if (!frame.toWindow) output_.Resize(frame.width, frame.height, 0);
  // Full size without samples: straight into the output, with no copy of the frame.
  sceneInOwnTarget_ = frame.samples > 0 || frame.sceneWidth != frame.width || frame.sceneHeight != frame.height;
  // For a 1920x1080 output, a 1280x720 scene or one with 4 samples gets its own target; a
  // 1920x1080 scene with 0 samples is drawn straight into the output.
  if (sceneInOwnTarget_) {
    scene_.Resize(frame.sceneWidth, frame.sceneHeight, frame.samples);
    scene_.BindForDrawing();
  } else {
    BindOutput();
  }
  timer_->BeginFrame();
  // glClear obeys the scissor box and the depth mask, so both are reset before the clear; a
  // leftover scissor or a mask left off by a blended pass would keep old pixels or old depth.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, frame.sceneWidth, frame.sceneHeight);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFrontFace(GL_CW);
  frameDrawn_ = true;
  trianglesSinceFlush_ = 0;
}

// Records the vertex layout once. The VAO remembers which buffer each attribute reads and which
// index buffer is bound, so later uploads only refill the same buffers. It is left bound on
// return.
void GlRenderBackend::CreateVertexArray(GpuMesh& gpu) {
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ebo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  // Position, normal, colour and uv, at locations 0 to 3 of glsl::kVertex. They start at floats 0,
  // 3, 6 and 10 (bytes 0, 12, 24 and 40), 12 floats in all. The order and sizes must match what
  // PackVertex writes and kFloatsPerVertex.
  const int sizes[4] = {3, 3, 4, 2};
  size_t offset = 0;
  for (unsigned i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[i]);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
}

// Batch indices start over with a view, so the same buffers are refilled many times in a frame.
// glBufferData gives them new storage, and draws already submitted keep the old contents. The
// returned reference lasts only until a higher index makes the vector grow.
GlRenderBackend::GpuMesh& GlRenderBackend::UploadBatch(int index, const DrawBatcher::Batch& batch) {
  if (static_cast<size_t>(index) >= batchMeshes_.size()) batchMeshes_.resize(static_cast<size_t>(index) + 1);
  GpuMesh& gpu = batchMeshes_[static_cast<size_t>(index)];
  if (!gpu.vao) CreateVertexArray(gpu);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(float)), batch.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
               batch.indices.data(), GL_STREAM_DRAW);
  gpu.indexCount = static_cast<int>(batch.indices.size());
  return gpu;
}

// Returns the cached GPU copy and refills it only when the mesh's version has changed. The pointer
// stays good while other meshes are added, since unordered_map does not move its elements, but not
// past a Sweep that erases the entry.
GlRenderBackend::GpuMesh* GlRenderBackend::Upload(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  gpu.lastUsed = frameNumber_;
  // The vao test matters for a new entry: its version is 0 and could equal the mesh's before
  // anything was uploaded.
  if (gpu.vao && gpu.version == mesh.version()) return &gpu;
  if (!gpu.vao) CreateVertexArray(gpu);
  const size_t n = mesh.vertices.size();
  scratch_.resize(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    // Missing attributes get neutral values: a normal pointing up, white, and uv 0. An array that
    // is not empty must have an entry for each vertex, because it is indexed by i without a check.
    const vec3 normal = mesh.normals.empty() ? vec3(0, 1, 0) : mesh.normals[i];
    const vec4 color = mesh.colors.empty() ? vec4(1) : mesh.colors[i];
    const vec2 uv = mesh.uv.empty() ? vec2(0) : mesh.uv[i];
    PackVertex(&scratch_[i * kFloatsPerVertex], mesh.vertices[i], normal, color, uv);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(), GL_DYNAMIC_DRAW);
  // No bind of the index buffer is needed: it is part of the VAO bound above. Without that VAO
  // this would write into another mesh's index buffer.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), GL_DYNAMIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.triangles.size());
  gpu.version = mesh.version();
  return &gpu;
}

// An upload leaves the texture bound on the active unit, so Draw selects unit 0 before it calls
// this.
unsigned GlRenderBackend::TextureFor(const Texture* texture) {
  if (!texture || texture->empty()) return whiteTexture_;
  GpuTexture& gpu = textures_[texture->id()];
  gpu.lastUsed = frameNumber_;
  if (gpu.id && gpu.version == texture->version()) return gpu.id;
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  // Neither choice uses mipmaps, as only level 0 exists. Filter and wrap are set only along with
  // an upload, so a changed filterLinear takes effect once the texture's version changes too.
  const GLint filter = texture->filterLinear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gpu.version = texture->version();
  return gpu.id;
}

// The program must be in use already, since glUniform writes to the current one. The view's number
// is noted in the program, so later passes of the same view skip all this.
void GlRenderBackend::SetViewUniforms(const Program& p, const ViewSetup& view) {
  p.viewUniformsOf = viewNumber_;
  glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view.view));
  glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
  const LightSetup& l = view.lights;
  glUniform3fv(p.lightDirection, 1, glm::value_ptr(l.direction));
  // Without a directional light the sun's colour is black, which leaves only ambient and point
  // lights in the shader.
  const vec3 sun = l.hasDirectional ? l.directionalColor : vec3(0);
  glUniform3fv(p.lightColor, 1, glm::value_ptr(sun));
  glUniform3fv(p.ambient, 1, glm::value_ptr(l.ambient));
  glUniform1i(p.pointCount, l.pointCount);
  // The arrays go up at full length whatever the count; the shader's loop stops at uPointCount.
  glUniform3fv(p.pointPosition, QualitySettings::kMaxPixelLights, glm::value_ptr(l.pointPosition[0]));
  glUniform3fv(p.pointColor, QualitySettings::kMaxPixelLights, glm::value_ptr(l.pointColor[0]));
  glUniform1fv(p.pointRange, QualitySettings::kMaxPixelLights, l.pointRange);
  glUniform3fv(p.fogColor, 1, glm::value_ptr(vec3(RenderSettings::fogColor)));
  // The third value switches fog: at 0 the shader's fog factor is 0 at any distance. When on, fog
  // from 20 to 100 gives a vertex at depth 60 a factor of (60 - 20) / 80 = 0.5.
  glUniform3f(p.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fog ? 1.0f : 0.0f);
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
  glUniform1f(p.time, frame_.time);
  glUniform1i(p.texture, 0);
}

// A null view means the overlay. Only a view's opaque pass is batched; transparent items and the
// overlay are drawn one by one in the order given. The PassState is new for each call, because the
// sky or another pass may have changed the GL state in between.
void GlRenderBackend::DrawItems(const ViewSetup* view, const std::vector<DrawItem>& items, bool transparentPass) {
  PassState state;
  if (view && !transparentPass && QualitySettings::dynamicBatching) {
    batcher_.Build(items, view->lights.pointCount > 0);
    for (const DrawBatcher::Step& step : batcher_.steps()) Draw(view, *step.item, step.batch, false, state);
    return;
  }
  for (const DrawItem& item : items) Draw(view, item, -1, transparentPass, state);
}

void GlRenderBackend::Draw(const ViewSetup* view, const DrawItem& item, int batch, bool transparentPass, PassState& state) {
  const ShaderInfo& shader = item.material->shader();
  // Blended at no opacity it leaves every pixel as it was (a fade or a flash at rest): a
  // whole screen of pixels saved.
  if ((transparentPass || shader.transparent) && item.material->GetColor(ColorName(shader.kind)).a <= 0) return;
  const int variant = (item.material->mainTexture ? kTextured : kPlain) |
                      (item.pointLit && view && view->lights.pointCount > 0 ? kPointLit : kPlain);
  // A null program is one that did not build; the item is left out.
  const Program* p = ProgramFor(shader.kind, variant);
  if (!p) return;
  if (p != state.program) {
    state.program = p;
    // Uniforms belong to a program, so the new one may hold another material's colour. Forgetting
    // the material makes the block below set it again.
    state.material = nullptr;
    glUseProgram(p->id);
    if (view && p->viewUniformsOf != viewNumber_) SetViewUniforms(*p, *view);
    if (shader.depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    // The overlay also takes this branch, so even its opaque materials are blended, write no depth
    // and show both sides. With alpha 0.25 an additive shader adds a quarter of its colour to the
    // pixel; the others mix a quarter with three quarters of what was there.
    if (transparentPass || shader.transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, shader.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    // Grass and Vegetation compile from the same defines but are separate programs, so each can
    // hold its own wind.
    const vec4 wind = shader.kind == ShaderKind::Grass ? frame_.grassWind : frame_.wind;
    glUniform4fv(p->wind, 1, glm::value_ptr(wind));
    if (!view) {
      // One unit is one output pixel, with the origin at the bottom left. This overwrites the
      // program's view and projection, which is harmless to later views: they carry a new
      // viewNumber_ and set both again.
      const mat4 ortho = glm::ortho(0.0f, static_cast<float>(width_), 0.0f, static_cast<float>(height_), -1000.0f, 1000.0f);
      glUniformMatrix4fv(p->view, 1, GL_FALSE, glm::value_ptr(mat4(1)));
      glUniformMatrix4fv(p->projection, 1, GL_FALSE, glm::value_ptr(ortho));
      glUniform1i(p->texture, 0);
    }
  }
  if (item.material != state.material || batch >= 0) {
    // A batch has its members' colours in its vertices; the next item sets its own again.
    state.material = batch >= 0 ? nullptr : item.material;
    const vec4 color = batch >= 0 ? vec4(1) : item.material->GetColor(ColorName(shader.kind));
    glUniform4fv(p->color, 1, glm::value_ptr(color));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(item.material->mainTexture.get()));
    if (shader.kind == ShaderKind::Reticle) {
      glUniform3f(p->reticle, item.material->GetFloat("_InnerDiameter"), item.material->GetFloat("_OuterDiameter"),
                  item.material->GetFloat("_DistanceInMeters"));
    }
  }
  // Both calls may bind another VAO while uploading, or none when the copy is current, so the
  // mesh's VAO is bound explicitly before drawing.
  const GpuMesh* gpu = batch >= 0 ? &UploadBatch(batch, batcher_.batch(batch)) : Upload(*item.mesh);
  // A batch's vertices are in the world already.
  glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(batch >= 0 ? mat4(1) : item.model));
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
  trianglesSinceFlush_ += gpu->indexCount / 3;
  // With draws of 3000 triangles, the third brings the count to 9000, past the 8000 limit, and
  // flushes. The count then starts from 0, and the excess is not carried over.
  if (flushInParts_ && trianglesSinceFlush_ >= kFlushTriangles) {
    trianglesSinceFlush_ = 0;
    glFlush();
  }
}

// Needs only positions, used as directions, at location 0 of the sky's vertex shader. The dome
// does not change, so it is uploaded once.
void GlRenderBackend::UploadSkyDome() {
  const SkyDome dome = SkyDome::Build();
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyEbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.directions.size() * sizeof(vec3)), dome.directions.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(vec3), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.triangles.size() * sizeof(uint32_t)),
               dome.triangles.data(), GL_STATIC_DRAW);
  skyIndexCount_ = static_cast<int>(dome.triangles.size());
  // Unbinding keeps a later index buffer bind from being recorded in the sky's VAO.
  glBindVertexArray(0);
}

void GlRenderBackend::DrawSky(const ViewSetup& view) {
  if (!sky_.id) return;
  glUseProgram(sky_.id);
  // Only the view's turn: the sky is infinitely far, wherever the eye stands.
  const mat4 rotationProjection = view.projection * mat4(mat3(view.view));
  glUniformMatrix4fv(sky_.viewRotationProjection, 1, GL_FALSE, glm::value_ptr(rotationProjection));
  glUniform4fv(sky_.skyZenith, 1, glm::value_ptr(RenderSettings::skyZenith));
  glUniform4fv(sky_.skyHorizon, 1, glm::value_ptr(RenderSettings::skyHorizon));
  glUniform4fv(sky_.skyGround, 1, glm::value_ptr(RenderSettings::skyGround));
  // At the far plane behind the depth test: only pixels nothing opaque covered are shaded.
  glEnable(GL_DEPTH_TEST);
  // The sky's vertex shader puts w into z, which is depth 1.0, the same as cleared depth. GL_LESS
  // would reject that. It is restored below because Draw relies on it and does not set the depth
  // function itself.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  glDepthFunc(GL_LESS);
}

void GlRenderBackend::DrawView(const ViewSetup& view, const std::vector<DrawItem>& opaque,
                               const std::vector<DrawItem>& transparent) {
  glViewport(view.x, view.y, view.width, view.height);
  // The viewport does not limit glClear, so without the scissor one view's clear would wipe the
  // others sharing the target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.x, view.y, view.width, view.height);
  // An earlier blended pass or sky leaves depth writes off, and the depth clear would then do
  // nothing.
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    case CameraClearFlags::SolidColor:
      glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // The colour is not cleared, as DrawSky fills whatever the opaque objects leave uncovered.
    case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  ++viewNumber_;  // each program takes this view's uniforms when it is first drawn with
  DrawItems(&view, opaque, false);
  // The sky after the opaque objects, so the pixels they cover are not painted twice.
  if (view.clear == CameraClearFlags::Skybox) DrawSky(view);
  DrawItems(&view, transparent, true);
  glDisable(GL_SCISSOR_TEST);
}

// Call it after the views and before DrawOverlay. When the scene went straight into the output
// there is nothing to copy, but the bind, viewport and depth clear are still needed.
void GlRenderBackend::ComposeScene() {
  if (sceneInOwnTarget_) {
    scene_.Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.toWindow ? 0 : output_.resolvedFramebuffer());
    // A 1280x720 scene is stretched to 1920x1080 with linear filtering; a multisampled scene of
    // the output's size is copied pixel for pixel.
    const bool scaled = scene_.width() != width_ || scene_.height() != height_;
    glBlitFramebuffer(0, 0, scene_.width(), scene_.height(), 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
  }
  BindOutput();
  glViewport(0, 0, width_, height_);
  // The overlay lies on top of the scene, whichever target the scene was drawn in.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::DrawOverlay(const std::vector<DrawItem>& items) {
  if (items.empty()) return;
  glViewport(0, 0, width_, height_);
  DrawItems(nullptr, items, true);
}

// The eye's target stays bound, so views drawn after this land in it until something else is
// bound.
void GlRenderBackend::BeginEye(int eye, int width, int height) {
  if (!eyes_) eyes_ = std::make_unique<GlEyeTargets>(es_);
  eyes_->Bind(eye, width, height);
}

void GlRenderBackend::ComposeEyes(const Mesh& leftEye, const Mesh& rightEye) {
  BindOutput();
  // If no eye was begun this frame or before, there are no targets and only the output is bound.
  if (eyes_) eyes_->Compose(leftEye, rightEye, width_, height_);
}

void GlRenderBackend::EndFrame() {
  glDepthMask(GL_TRUE);
  timer_->EndFrame();
  // Sweeping after the frame's draws means no pointer from Upload is still in use.
  if (frameNumber_ % 60 == 0) Sweep();
}

// False, with `out` untouched, before the first frame or when the output has no area. For the
// window, call it before the buffers are swapped, since the back buffer's contents are undefined
// afterwards.
bool GlRenderBackend::ReadPixels(Texture& out) {
  if (!frameDrawn_ || width_ <= 0 || height_ <= 0) return false;
  out.Resize(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.toWindow ? 0 : output_.resolvedFramebuffer());
  if (frame_.toWindow) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  // The frame is opaque; what blending left in alpha is not the picture.
  for (size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
  out.MarkChanged();
  return true;
}

void GlRenderBackend::Finish() { glFinish(); }

void GlRenderBackend::Sweep() {
  // Meshes and textures not drawn for a while are gone or hidden: free their GPU copies.
  const int64_t cutoff = frameNumber_ - 300;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.lastUsed < cutoff) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed < cutoff) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
