// Which drawing quality a renderer string gets: software renderers (desktop Mesa, the browser's
// SwiftShader, Windows' fallback) must not be handed the hardware's multisampling and pixel
// ratio, and a GPU must not be taken for one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backend/gl/GlRenderer.h"

using namespace qh::gl;

namespace {

// The overrides are read from the environment; each test starts without them.
class RenderQualityChoice : public ::testing::Test {
 protected:
  static constexpr const char* kOverrides[] = {"QUERNHOLLOW_RENDER_SCALE", "QUERNHOLLOW_MSAA",
                                               "QUERNHOLLOW_PIXEL_RATIO"};
  void SetUp() override {
    for (const char* name : kOverrides) unsetenv(name);
  }
  void TearDown() override { SetUp(); }
  static GlInfo Info(const std::string& renderer, int maxSamples = 8,
                     const std::string& version = "4.5 (Core Profile) Mesa 22.3.6") {
    GlInfo i;
    i.renderer = renderer;
    i.version = version;
    i.maxSamples = maxSamples;
    return i;
  }
};

TEST_F(RenderQualityChoice, SoftwareRenderersDrawSingleSampledAtALowerScaleAndPixelRatio) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0, D3D11)", true},
      {"Apple Software Renderer", true},
      // A browser that masks the renderer tells nothing: hardware is the likely case.
      {"WebKit WebGL", false},
      // Mesa's hardware drivers name LLVM too, without being llvmpipe.
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"ANGLE (Qualcomm, Adreno (TM) 640, OpenGL ES 3.2)", false},
      {"Mali-G78", false},
      {"Apple GPU", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer);
    const qh::gl::RenderQuality q = ChooseRenderQuality(Info(c.renderer));
    EXPECT_EQ(q.software, c.software);
    if (c.software) {
      EXPECT_EQ(q.samples, 1);
      EXPECT_LT(q.renderScale, 1.0f);
      EXPECT_LT(q.shadowSize, 2048);
      EXPECT_LE(q.maxPixelRatio, 1.5f);
    } else {
      EXPECT_EQ(q.samples, 4);
      EXPECT_EQ(q.renderScale, 1.0f);
      EXPECT_EQ(q.shadowSize, 2048);
      EXPECT_GE(q.maxPixelRatio, 2.0f);
    }
    EXPECT_GE(q.maxPixelRatio, 1.0f);
  }
}

// The browser shrinks the canvas instead of the scene: no scaling pass on a software WebGL.
TEST_F(RenderQualityChoice, SoftwareWebGlDrawsAFullScaleSceneIntoASmallerCanvas) {
  const std::string webgl = "OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))";
  const qh::gl::RenderQuality sw = ChooseRenderQuality(
      Info("ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 4, webgl));
  EXPECT_TRUE(sw.software);
  EXPECT_EQ(sw.samples, 1);
  EXPECT_EQ(sw.renderScale, 1.0f);
  EXPECT_LT(sw.maxPixelRatio, ChooseRenderQuality(Info("llvmpipe (LLVM 15.0.6, 256 bits)")).maxPixelRatio);
  EXPECT_GE(sw.maxPixelRatio, 1.0f);
  const qh::gl::RenderQuality hw = ChooseRenderQuality(Info("ANGLE (Qualcomm, Adreno (TM) 640, OpenGL ES 3.2)", 4, webgl));
  EXPECT_EQ(hw.samples, 4);
  EXPECT_EQ(hw.renderScale, 1.0f);
  EXPECT_EQ(hw.maxPixelRatio, 2.0f);
  // WebGL loses blits into the scene target; a desktop driver keeps the cheaper blit.
  EXPECT_TRUE(sw.drawnCopies);
  EXPECT_TRUE(hw.drawnCopies);
  EXPECT_FALSE(ChooseRenderQuality(Info("llvmpipe (LLVM 15.0.6, 256 bits)")).drawnCopies);
}

TEST_F(RenderQualityChoice, MultisamplingStaysWithinWhatTheDriverOffers) {
  EXPECT_EQ(ChooseRenderQuality(Info("Mali-G78", 2)).samples, 2);
  EXPECT_EQ(ChooseRenderQuality(Info("Mali-G78", 0)).samples, 1);
  setenv("QUERNHOLLOW_MSAA", "8", 1);
  EXPECT_EQ(ChooseRenderQuality(Info("Mali-G78", 4)).samples, 4);
}

TEST_F(RenderQualityChoice, OverridesApplyOnlyWithinTheirRange) {
  struct Case {
    const char *name, *value;
    int samples;
    float scale, ratio;
  };
  // On llvmpipe: 1 sample, scale 0.8, pixel ratio 1.5 unless overridden.
  const Case cases[] = {
      {"QUERNHOLLOW_MSAA", "4", 4, 0.8f, 1.5f},         {"QUERNHOLLOW_MSAA", "0", 1, 0.8f, 1.5f},
      {"QUERNHOLLOW_MSAA", "16", 1, 0.8f, 1.5f},        {"QUERNHOLLOW_RENDER_SCALE", "0.5", 1, 0.5f, 1.5f},
      {"QUERNHOLLOW_RENDER_SCALE", "2", 1, 0.8f, 1.5f}, {"QUERNHOLLOW_RENDER_SCALE", "x", 1, 0.8f, 1.5f},
      {"QUERNHOLLOW_PIXEL_RATIO", "3", 1, 0.8f, 3.0f},  {"QUERNHOLLOW_PIXEL_RATIO", "0.25", 1, 0.8f, 1.5f},
      {"QUERNHOLLOW_PIXEL_RATIO", "9", 1, 0.8f, 1.5f},  {"QUERNHOLLOW_PIXEL_RATIO", "", 1, 0.8f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    SetUp();
    setenv(c.name, c.value, 1);
    const qh::gl::RenderQuality q = ChooseRenderQuality(Info("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_EQ(q.samples, c.samples);
    EXPECT_FLOAT_EQ(q.renderScale, c.scale);
    EXPECT_FLOAT_EQ(q.maxPixelRatio, c.ratio);
  }
}

}  // namespace
