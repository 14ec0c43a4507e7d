#include "engine/render/GlShaderSources.h"

namespace engine::glsl {

// Sun, ambient light and fog are worked out per vertex: the style is flat-shaded low-poly,
// every face has its own vertices and normal, so per-pixel work would give the same colours
// at several times the cost. "LitFlat" passes one value per face (flat). Point lights, which
// are small and near, stay per pixel, in the POINT_LIGHTS variant that only what they reach
// is drawn with; TEXTURED samples the material's texture. On a software rasterizer every
// value a pixel reads costs, even in a branch it skips.
const char* const kVertex = R"(
#ifdef FLAT
#define FACE flat
#else
#define FACE
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uTime;
uniform vec4 uWind;
uniform vec3 uReticle;  // inner diameter, outer diameter, distance
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogParams;  // start, end, on
uniform vec3 uCameraPosition;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
FACE out vec3 vLight;
out float vFog;
void main() {
  vec3 p = aPosition;
#ifdef RETICLE
  p = vec3(aPosition.xy * (mix(uReticle.x, uReticle.y, aPosition.z) * 0.5), uReticle.z);
#endif
  vec4 world = uModel * vec4(p, 1.0);
#ifdef SWAY
  // Each vertex says how far it bends in its uv.y (0 at the root), so plants merged into one
  // mesh on uneven ground still sway from their own roots; the phase varies over the ground
  // so plants do not move as one.
  float bend = aUv.y;
  world.xyz += uWind.xyz * (sin(uTime * uWind.w + world.x * 0.37 + world.z * 0.23) * bend);
#endif
  vec4 viewPosition = uView * world;
#ifdef BILLBOARD
  viewPosition.xy += aNormal.xy;
#endif
  gl_Position = uProjection * viewPosition;
  vWorld = world.xyz;
  vColor = aColor;
  vUv = aUv;
#ifdef LIT
  vec3 n = normalize(mat3(uModel) * aNormal);
  // Light both sides: thin leaves and wrong windings still read.
  if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  vNormal = n;
  vLight = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#endif
#ifdef FOG
  vFog = uFogParams.z * clamp((viewPosition.z - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
#endif
}
)";

const char* const kFragment = R"(
#ifdef FLAT
#define FACE flat
#else
#define FACE
#endif
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec3 uFogColor;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
FACE in vec3 vLight;
in float vFog;
out vec4 fragColor;
void main() {
  vec4 base = vColor * uColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef LIT
  vec3 light = vLight;
#ifdef POINT_LIGHTS
  vec3 n = normalize(vNormal);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPosition[i] - vWorld;
    float d = length(toLight);
    float falloff = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
    light += uPointColor[i] * (max(dot(n, toLight / max(d, 1e-4)), 0.0) * falloff * falloff);
  }
#endif
  base.rgb *= light;
#endif
#ifdef FOG
  base.rgb = mix(base.rgb, uFogColor, vFog);
#endif
#ifdef SOFT_PARTICLE
  float r = length(vUv * 2.0 - 1.0);
  base.a *= clamp(1.0 - r, 0.0, 1.0) * 2.0;
#endif
  fragColor = base;
}
)";

// The sky dome's colour per vertex; a pixel only takes what is interpolated.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewRotationProjection;
uniform vec4 uSkyZenith;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyGround;
out vec3 vColor;
void main() {
  float up = aDirection.y;
  vec4 c = up >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(up, 0.6))
                     : mix(uSkyHorizon, uSkyGround, min(-up * 6.0, 1.0));
  vColor = c.rgb;
  // On the far plane: drawn where the depth is still clear.
  gl_Position = (uViewRotationProjection * vec4(aDirection, 1.0)).xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace engine::glsl
