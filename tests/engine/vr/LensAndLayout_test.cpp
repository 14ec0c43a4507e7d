// The lens model, the per-eye layout and projections, and the distortion mesh, over the
// built-in viewers and screens from 16:9 to 21:9.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/vr/DistortionMesh.h"
#include "engine/vr/EyeLayout.h"
#include "engine/vr/LensModel.h"
#include "engine/vr/ViewerProfile.h"

namespace engine {
namespace {

// Checks the viewer optics in layers: the radial lens function and its inverse, the table of
// viewers, the physical size of a screen, the layout of the two eyes, and last the mesh sampled
// against the lens. ComputeStereoLayout joins a viewer to a ScreenGeometry, and its result feeds
// EyeProjection, EyeTargetSize and DistortionMesh::Build, so an error in an early layer can show
// up in the later tests too. The parameterised tests run once for each entry of kScreens.
struct ScreenCase {
  const char* name;
  int width, height;
};
// Phones of the default size at three shapes, and a desktop window.
const ScreenCase kScreens[] = {{"16x9", 1920, 1080}, {"2x1", 2160, 1080}, {"21x9", 2520, 1080}, {"window", 1280, 720}};

TEST(LensModel, UndistortInvertsDistortAcrossTheField) {
  for (const ViewerProfile& viewer : BuiltInViewers()) {
    // Radii are tangents of the angle off the lens axis, so 2.0 is about 63 degrees, well past the
    // classic viewer's 40 (tangent 0.84).
    for (float r = 0; r <= 2.0f; r += 0.05f) {
      const float screen = viewer.lens.Distort(r);
      EXPECT_NEAR(viewer.lens.Undistort(screen), r, 1e-4f) << viewer.name << " r=" << r;
    }
  }
  const LensModel classic(0.441f, 0.156f);
  // The factor is 1 + k1 r² + k2 r⁴: at 0.5 that is 1 + 0.11025 + 0.00975 = 1.12, giving 0.56.
  EXPECT_FLOAT_EQ(classic.Distort(0.5f), 0.5f * (1 + 0.441f * 0.25f + 0.156f * 0.0625f));
  // The inverse keeps the sign, so a negative radius comes back negative.
  EXPECT_FLOAT_EQ(classic.Undistort(-classic.Distort(0.3f)), -0.3f);
  EXPECT_EQ(classic.Undistort(NAN), 0.0f);
}

TEST(ViewerProfiles, TheClassicViewerIsTheDefaultAndNamesAreUnique) {
  const ViewerProfile& classic = DefaultViewer();
  EXPECT_EQ(classic.name, "classic");
  EXPECT_FLOAT_EQ(classic.lens.k1(), 0.441f);
  EXPECT_FLOAT_EQ(classic.lens.k2(), 0.156f);
  EXPECT_FLOAT_EQ(classic.interLensDistance, 0.064f);
  EXPECT_FLOAT_EQ(classic.screenToLens, 0.042f);
  EXPECT_FLOAT_EQ(classic.outerHalfAngle, 40);
  ASSERT_NE(FindViewer("wide"), nullptr);
  EXPECT_GT(FindViewer("wide")->outerHalfAngle, classic.outerHalfAngle);
  EXPECT_EQ(FindViewer("no such viewer"), nullptr);
  // Comparing addresses also proves the names unique: with a duplicate, one of the two entries
  // would get the other's address. The loop variable must stay a reference, since a copy has an
  // address of its own.
  for (const ViewerProfile& v : BuiltInViewers()) EXPECT_EQ(FindViewer(v.name), &v);
}

TEST(ScreenGeometry, UsesAPhoneSizedDensityElseTheDefaultPhone) {
  // A 6.1-inch 19.5:9 phone at 460 dpi.
  const ScreenGeometry phone = ScreenGeometry::FromPixels(2532, 1170, 460);
  // 2532 pixels at 460 per inch are 5.50 inches, or about 0.140 m.
  EXPECT_NEAR(phone.widthMetres, 2532 / 460.0f * 0.0254f, 1e-5f);
  // A desktop monitor's density would make a 13-inch "phone": the default phone stands in.
  const ScreenGeometry desktop = ScreenGeometry::FromPixels(1280, 720, 96);
  const float diagonal = std::hypot(desktop.widthMetres, desktop.heightMetres) / ScreenGeometry::kMetresPerInch;
  EXPECT_NEAR(diagonal, ScreenGeometry::kDefaultDiagonalInches, 1e-3f);
  // Only the diagonal comes from the default phone; the shape still follows the pixels, so pixels
  // stay square.
  EXPECT_NEAR(desktop.widthMetres / desktop.heightMetres, 1280.0f / 720.0f, 1e-4f);
  EXPECT_TRUE(ScreenGeometry::FromPixels(0, 720, 0).empty());
}

class EyeLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(EyeLayoutTest, LensesSitHalfTheirSpacingEitherSideOfTheMiddle) {
  const ScreenGeometry screen = ScreenGeometry::FromPixels(GetParam().width, GetParam().height, 0);
  const StereoLayout layout = ComputeStereoLayout(DefaultViewer(), screen);
  EXPECT_NEAR(layout.eyes[1].lensCentreMetres.x - layout.eyes[0].lensCentreMetres.x, 0.064f, 1e-5f);
  // The centres add up to the full width only if they lie evenly about the middle, at half the
  // width minus and plus 0.032 m.
  EXPECT_NEAR(layout.eyes[0].lensCentreMetres.x + layout.eyes[1].lensCentreMetres.x, screen.widthMetres, 1e-5f);
  EXPECT_EQ(layout.eyes[0].viewport.width + layout.eyes[1].viewport.width, screen.widthPixels);
}

TEST_P(EyeLayoutTest, FrustaAreAsymmetricMirrorImages) {
  const StereoLayout layout = ComputeStereoLayout(DefaultViewer(), ScreenGeometry::FromPixels(GetParam().width, GetParam().height, 0));
  const EyeFrustum& l = layout.eyes[0].frustum;
  const EyeFrustum& r = layout.eyes[1].frustum;
  // The sides are held as tangents without a sign for direction, so mirroring swaps left and right
  // and negates nothing.
  EXPECT_NEAR(l.left, r.right, 1e-5f);
  EXPECT_NEAR(l.right, r.left, 1e-5f);
  EXPECT_NE(l.left, l.right) << "the field towards the nose differs from the outer one";
  // Never past the lens's own 40 degrees.
  for (float t : {l.left, l.right, l.bottom, l.top}) EXPECT_LE(t, std::tan(40 * math::kDeg2Rad) + 1e-5f);
  const mat4 pl = EyeProjection(l, 0.1f, 100), pr = EyeProjection(r, 0.1f, 100);
  // GLM indexes by column first, so [2][0] is the sideways shift that grows with depth; it is zero
  // for a symmetric frustum.
  EXPECT_NE(pl[2][0], 0.0f) << "an off-centre projection";
  EXPECT_NEAR(pl[2][0], -pr[2][0], 1e-5f);
}

TEST_P(EyeLayoutTest, ASquareInTheWorldStaysSquareInTheEyeImage) {
  const StereoLayout layout = ComputeStereoLayout(DefaultViewer(), ScreenGeometry::FromPixels(GetParam().width, GetParam().height, 0));
  for (int eye = 0; eye < 2; ++eye) {
    const EyeFrustum& f = layout.eyes[eye].frustum;
    const mat4 projection = EyeProjection(f, 0.1f, 100);
    const PixelRect target = EyeTargetSize(layout, eye, 1);
    // A 0.2 m square 2 m ahead, a little off the axis, through the projection into the image.
    auto toTarget = [&](const vec3& p) {
      const vec4 clip = projection * vec4(p, 1);
      const vec2 uv = (vec2(clip) / clip.w + 1.0f) / 2.0f;
      // Dividing by depth gives the tangent: x = 0.15 at 2 m is 0.075. The mesh relies on
      // TangentToImage, so it has to agree with the projection matrix.
      const vec2 expected = TangentToImage(f, vec2(p) / p.z);
      EXPECT_NEAR(uv.x, expected.x, 1e-4f);
      EXPECT_NEAR(uv.y, expected.y, 1e-4f);
      return uv * vec2(static_cast<float>(target.width), static_cast<float>(target.height));
    };
    const vec2 a = toTarget({0.15f, 0.05f, 2}), b = toTarget({0.35f, 0.25f, 2});
    // Both edges span 0.2 m at 2 m, a tangent step of 0.1, so equal pixel lengths mean the target
    // has the same proportions as the frustum.
    EXPECT_NEAR((b.x - a.x) / (b.y - a.y), 1.0f, 0.02f) << GetParam().name << " eye " << eye;
  }
}

TEST_P(EyeLayoutTest, ThroughTheMeshAndBackThroughTheLensLandsWhereItStarted) {
  for (const ViewerProfile& viewer : BuiltInViewers()) {
    const StereoLayout layout = ComputeStereoLayout(viewer, ScreenGeometry::FromPixels(GetParam().width, GetParam().height, 0));
    for (int eye = 0; eye < 2; ++eye) {
      const DistortionMesh mesh = DistortionMesh::Build(layout, eye);
      const EyeLayout& e = layout.eyes[eye];
      const float ppmX = layout.screen.pixelsPerMetreX(), ppmY = layout.screen.pixelsPerMetreY();
      float worst = 0;
      int shown = 0;
      // Several points per mesh cell, so the middle of a cell (where it strays most) is seen.
      constexpr int kSteps = 97;
      for (int j = 1; j < kSteps; ++j) {
        for (int i = 1; i < kSteps; ++i) {
          const vec2 pixel(static_cast<float>(e.viewport.x) + static_cast<float>(e.viewport.width) * static_cast<float>(i) / kSteps,
                           static_cast<float>(e.viewport.height) * static_cast<float>(j) / kSteps);
          vec2 uv;
          float fade = 0;
          ASSERT_TRUE(mesh.Sample(pixel, uv, fade));
          if (fade <= 0) continue;  // black: outside the lens
          ++shown;
          const vec2 eyeTangent = ImageToTangent(e.frustum, uv);
          const float r = glm::length(eyeTangent);
          const vec2 screenTangent = r > 0 ? eyeTangent * (layout.lens.Distort(r) / r) : eyeTangent;
          const vec2 back = e.lensCentrePixels + screenTangent * layout.screenToLens * vec2(ppmX, ppmY);
          worst = std::max(worst, glm::length(back - pixel));
        }
      }
      EXPECT_GT(shown, kSteps * kSteps / 3) << "most of the eye's half shows the image";
      // Within a pixel and a half on screens a thousand and more pixels high.
      EXPECT_LT(worst, 1.5f) << viewer.name << " " << GetParam().name << " eye " << eye;
    }
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, so a new entry in
// kScreens must keep to them and be unique.
INSTANTIATE_TEST_SUITE_P(Screens, EyeLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The edge's fade is interpolated before it is clamped, so a mesh of large cells draws the same
// soft edge as a fine one instead of steps a cell wide.
TEST(DistortionMesh, TheEdgeOfTheDefaultMeshFollowsAFineOne) {
  for (const ScreenCase& screen : kScreens) {
    const StereoLayout layout = ComputeStereoLayout(DefaultViewer(), ScreenGeometry::FromPixels(screen.width, screen.height, 0));
    const DistortionMesh coarse = DistortionMesh::Build(layout, 0), fine = DistortionMesh::Build(layout, 0, 256);
    const PixelRect& v = layout.eyes[0].viewport;
    float worst = 0;
    for (int y = 1; y < v.height; y += 3) {
      for (int x = v.x + 1; x < v.x + v.width; x += 3) {
        vec2 uv;
        float a = 0, b = 0;
        ASSERT_TRUE(coarse.Sample(vec2(x, y), uv, a) && fine.Sample(vec2(x, y), uv, b));
        worst = std::max(worst, std::abs(a - b));
      }
    }
    EXPECT_LT(worst, 0.15f) << screen.name;
  }
}

TEST(DistortionMesh, BlackOutsideTheLensAndInTheCornersImageAtTheLensCentre) {
  const StereoLayout layout = ComputeStereoLayout(DefaultViewer(), ScreenGeometry::FromPixels(2520, 1080, 0));
  const DistortionMesh mesh = DistortionMesh::Build(layout, 0);
  constexpr size_t n = DistortionMesh::kDefaultResolution;
  ASSERT_EQ(mesh.positions().size(), n * n);
  ASSERT_EQ(mesh.triangles().size(), (n - 1) * (n - 1) * 6);
  vec2 uv;
  float fade = 1;
  // The far outer corner of a wide screen is beyond the lens.
  ASSERT_TRUE(mesh.Sample({1, 1}, uv, fade));
  EXPECT_LT(fade, 0.02f);
  // The lens centre shows the image point on the lens axis, fully lit.
  ASSERT_TRUE(mesh.Sample(layout.eyes[0].lensCentrePixels, uv, fade));
  EXPECT_FLOAT_EQ(fade, 1.0f);
  const vec2 axis = TangentToImage(layout.eyes[0].frustum, {0, 0});
  EXPECT_NEAR(uv.x, axis.x, 1e-3f);
  EXPECT_NEAR(uv.y, axis.y, 1e-3f);
  EXPECT_FALSE(mesh.Sample({2000, 10}, uv, fade)) << "the right half is the other eye's";
}

}  // namespace
}  // namespace engine
