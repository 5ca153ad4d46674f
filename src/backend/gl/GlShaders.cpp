/*
 * Holds the GLSL text for drawing meshes, widget quads and the shadow map, and turns it into
 * linked GL programs. The bodies carry no version line; Compose puts the dialect's header and a
 * block of defines in front, and BuildProgram sends both stages through Compose and Compile before
 * linking them. The mesh source is the one that branches on defines, so MeshShaderDefines and the
 * tests inside kMeshFragment must use the same macro names. Failures come back as a 0 handle with
 * text in the error argument, and shader objects made on the way are deleted on each path. A GL
 * context must be current when building; the source accessors need none.
 */
#include "backend/gl/GlShaders.h"

#include <vector>

#include "backend/gl/GlApi.h"

namespace qh::gl {

namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uEndGrain;  // x: 1 / the blank's radius (0: off); the end-grain picture row is y + z * radius
uniform mat4 uWorldToShadow;  // world to the shadow map's texture coordinates and depth

out vec3 vWorldPos;
out vec3 vShadowPos;
out vec3 vEndGrain;  // the picture where a face across the lathe axis reads it, and how far it faces along it
out vec3 vNormal;
out vec2 vUv;
out vec2 vUv2;
out vec4 vColor;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  // The key light's projection is orthographic (no divide), so its coordinates interpolate
  // exactly across a triangle: the fragment stage need not transform every pixel.
  vShadowPos = (uWorldToShadow * world).xyz;
  // Faces across the lathe axis (the ends, the walls of grooves) show the log's rings: the
  // picture row of their radius, so the rings come out as circles round the axis. The column
  // wanders a little across the face (folded back at the picture's ends), and the rings with it.
  vec2 p = aPosition.yz * uEndGrain.x;
  vEndGrain = vec3(1.0 - abs(1.0 - abs(aUv.x + 0.06 * dot(p, vec2(0.8, 0.6)))),
                   clamp(uEndGrain.y + uEndGrain.z * length(p), 0.01, 0.99),
                   uEndGrain.x > 0.0 ? abs(aNormal.x) / max(length(aNormal), 1e-6) : 0.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vUv2 = aUv2;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Variants by defines: LIT (standard, see-through; else unlit, sprite), DETAIL (a paint layer
// laid over the albedo by its alpha) and SHADOW_TAPS (0, 1, 4 or 12 comparisons of the key light's
// shadow map). Software renderers run every branch of a shader, so what a draw does not need
// is compiled out rather than switched off by a uniform.
// Lighting is the scene's key light (shadowed), up to two extra lights (fill, rim: diffuse
// only, the cheap part) and a sky/ground ambient; what depends only on the material or the
// light is worked out once per draw, not per pixel. Gloss sharpens and strengthens the
// highlight, metals take their colour into the highlight and a faked reflection of the
// surroundings (there is no environment map). With uLinear the colours are decoded from
// sRGB, lit in linear space, tone mapped (uToneMap, when no post pass grades the picture)
// and encoded again; the conversions are polynomial and square-root fits, cheap on software
// renderers and within half a step of 8 bits of the exact curves.
const char* kMeshFragment = R"(
#ifndef SHADOW_TAPS
#define SHADOW_TAPS 0
#endif
in vec3 vWorldPos;
in vec3 vShadowPos;
in vec3 vEndGrain;
in vec3 vNormal;
in vec2 vUv;
in vec2 vUv2;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform sampler2D uDetailTex;
uniform vec4 uColor;
uniform float uShininess;     // the highlight's exponent
uniform float uSpecStrength;
uniform float uEnvStrength;   // the faked reflection's share (metals)
uniform float uMetallic;
uniform float uSheen;     // a satin finish's broad soft highlight (woods), 0: none
uniform int uOpaque;     // 1: alpha is ignored (opaque shaders write alpha 1)
uniform int uDetail;     // 0: none, 1: laid over the albedo by its alpha, 2: albedo times twice its colour
uniform int uDetailUv2;  // 1: the detail map reads the second texture channel
uniform vec3 uCameraPos;
uniform vec3 uLightDir;  // towards the light, unit length
uniform vec3 uLightColor;
uniform vec3 uExtraDir[2];
uniform vec3 uExtraColor[2];
uniform vec3 uUp;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uLinear;
uniform float uToneMap;
uniform float uExposure;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uShadowTexel;  // x, y: a texel of the map in texture coordinates; z: the unit of depth bias
uniform vec2 uShadowLimit;  // the corner of the part of the map drawn this frame

layout(location = 0) out vec4 fragColor;

// 1 where the key light reaches the point, 0 in full shadow; each tap is filtered 2 x 2 by
// the sampler, four taps soften the edge further.
float KeyLight(vec3 n, vec3 l) {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 c = vShadowPos;
  if (c.x <= 0.0 || c.x >= uShadowLimit.x || c.y <= 0.0 || c.y >= uShadowLimit.y || c.z >= 1.0) return 1.0;
  float bias = uShadowTexel.z * (1.5 + 3.0 * (1.0 - max(dot(n, l), 0.0)));
  float d = c.z - bias;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, vec3(c.xy, d));
#elif SHADOW_TAPS == 12
  // Pictures drawn once: a wide disc of taps for a soft penumbra.
  const vec2 disc[12] = vec2[12](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
                                 vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
                                 vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));
  vec2 r = uShadowTexel.xy * 3.0;
  float s = 0.0;
  for (int i = 0; i < 12; ++i) s += texture(uShadowMap, vec3(c.xy + disc[i] * r, d - uShadowTexel.z));
  return s / 12.0;
#else
  vec2 o = uShadowTexel.xy * 0.75;
  float s = texture(uShadowMap, vec3(c.xy + vec2(-o.x, -o.y), d)) + texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), d)) +
            texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), d)) + texture(uShadowMap, vec3(c.xy + o, d));
  return s * 0.25;
#endif
#endif
}

vec3 SrgbToLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
vec3 LinearToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0, 1.0);
}
vec3 Aces(vec3 x) { return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

void main() {
  // Smoothed normals blend the two readings over a corner, so that the steps of a rough cut
  // do not flick between them.
  vec2 uv = mix(vUv, vEndGrain.xy, smoothstep(0.8, 0.95, vEndGrain.z));
  vec4 albedo = texture(uMainTex, uv) * uColor * vColor;
#ifdef DETAIL
  vec4 d = texture(uDetailTex, uDetailUv2 == 1 ? vUv2 : vUv);
  if (uDetail == 2)
    albedo.rgb *= d.rgb * 2.0;
  else
    albedo.rgb = mix(albedo.rgb, d.rgb, d.a);
#endif
  if (uOpaque == 1) albedo.a = 1.0;
#ifndef LIT
  fragColor = albedo;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
  vec3 l = uLightDir;
  vec3 h = normalize(l + v);
  float key = KeyLight(n, l);
  float ndl = max(dot(n, l), 0.0) * key;
  vec3 extra = uExtraColor[0] * max(dot(n, uExtraDir[0]), 0.0) + uExtraColor[1] * max(dot(n, uExtraDir[1]), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, dot(n, uUp) * 0.5 + 0.5);
  vec3 base = mix(albedo.rgb, SrgbToLinear(albedo.rgb), uLinear);
  vec3 diffuseColor = base * (1.0 - uMetallic * 0.85);
  vec3 specColor = mix(vec3(0.04), base, uMetallic);
  float spec = pow(max(dot(n, h), 0.0), uShininess) * uSpecStrength * step(0.0, dot(n, l)) * key;
  vec3 r = reflect(-v, n);
  vec3 env = mix(uGroundColor, uSkyColor, dot(r, uUp) * 0.5 + 0.5) * 1.4;
  vec3 color = diffuseColor * (ambient + uLightColor * ndl + extra) + specColor * uLightColor * spec
             + specColor * env * uEnvStrength;
  // Satin: (n.h)^16 by squaring, and a little more towards grazing angles.
  float s2 = max(dot(n, h), 0.0);
  s2 *= s2;
  float s8 = s2 * s2;
  s8 *= s8;
  float grazing = 1.0 - max(dot(n, v), 0.0);
  grazing *= grazing;
  color += uSheen * (uLightColor * (s8 * s8) * step(0.0, dot(n, l)) * key + env * 0.3 * grazing * grazing);
  vec3 shown = mix(color, Aces(color * uExposure), uToneMap);
  fragColor = vec4(mix(color, LinearToSrgb(shown), uLinear), albedo.a);
#endif
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
// Clip space also has y pointing up, so no flip is needed for a bottom-left origin. uScreenSize
// must be nonzero in both components, as it is a divisor.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints the texel and scales its alpha. Nothing is discarded here, so how
// transparent parts show depends on the blend state at the draw.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vUv) * vColor;
}
)";

// Reads the position at location 0 as kMeshVertex does, so a vertex layout set up for the mesh
// shader feeds this one too. uLightMvp must already include the model matrix, since positions go
// straight from model space to the light's clip space.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

// Depth comes from the rasteriser, not from this stage; the constant white matters only where a
// colour buffer is attached.
const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Returns a shader the caller must delete, or 0 with the message in error. On success error is
// left as it was, so callers test the handle and not the string. The what text only labels the
// message.
GLuint Compile(GLenum type, const std::string& text, const char* what, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* p = text.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint len = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // A driver may report a length of 0 when it has no log. At least one zeroed char is kept, so
  // log.data() is still a terminated, empty string when appended below.
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(what) + " shader failed to compile: " + log.data();
  // The log has to be read before this, because the shader's handle is no longer usable
  // afterwards.
  glDeleteShader(s);
  return 0;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// struct only points at string literals, which live as long.
const ShaderSource& MeshShader() {
  static const ShaderSource s{"mesh", kMeshVertex, kMeshFragment};
  return s;
}

// Neither widget stage tests a macro, so BuildProgram's default of empty defines is enough.
const ShaderSource& UiShader() {
  static const ShaderSource s{"ui", kUiVertex, kUiFragment};
  return s;
}

const ShaderSource& ShadowShader() {
  static const ShaderSource s{"shadow", kShadowVertex, kShadowFragment};
  return s;
}

// Gives ten define blocks: two unlit (without and with DETAIL), then four tap counts for each of
// the two lit kinds. A new tap count needs an entry in this loop and a matching branch in
// KeyLight.
const std::vector<std::string>& MeshShaderVariants() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> out;
    for (int lit = 0; lit < 2; ++lit)
      for (int detail = 0; detail < 2; ++detail)
        for (int taps : {0, 1, 4, 12}) {
          // MeshShaderDefines forces the taps to 0 when unlit, so without this skip the same unlit
          // text would be listed four times.
          if (!lit && taps) continue;
          out.push_back(MeshShaderDefines(lit == 1, detail == 1, taps));
        }
    return out;
  }();
  return v;
}

// Lit, without detail and with 4 taps this gives "#define LIT\n#define SHADOW_TAPS 4\n". The
// macros are tested with #ifdef and #ifndef, so an unwanted one must be left out, not defined as
// 0. The result is never empty and each define ends its own line, which Compose relies on.
std::string MeshShaderDefines(bool lit, bool detail, int shadowTaps) {
  std::string d;
  if (lit) d += "#define LIT\n";
  if (detail) d += "#define DETAIL\n";
  // KeyLight has branches for 0, 1 and 12; another number compiles as the four-tap case.
  d += "#define SHADOW_TAPS " + std::to_string(lit ? shadowTaps : 0) + "\n";
  return d;
}

// GLSL allows only blanks and comments before #version, so the header must come first and the
// defines after it. Defines must end in a newline, or the body would run on from the last one.
std::string Compose(const char* body, GlslDialect dialect, const std::string& defines) {
  // GLSL ES gives fragment shaders no default float precision, so without the precision lines the
  // ES build would reject plain floats. They follow #version and come before the first
  // declaration.
  if (dialect == GlslDialect::Es300)
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + defines + body;
  return std::string("#version 330 core\n") + defines + body;
}

// The caller owns the returned program. Both stages get the same defines, so a macro that adds or
// removes a varying would stay in step between them.
GLuint BuildProgram(const ShaderSource& src, GlslDialect dialect, std::string& error, const std::string& defines) {
  std::string what = std::string(src.name) + (dialect == GlslDialect::Es300 ? " (GLSL ES 3.00)" : " (GLSL 3.30)");
  if (!defines.empty()) {
    // The defines are put on one line for the message: the block for lit with 4 taps shows as
    // "[#define LIT #define SHADOW_TAPS 4]". The last newline has become a space, which the substr
    // below drops.
    std::string shown = defines;
    for (char& c : shown)
      if (c == '\n') c = ' ';
    what += " [" + shown.substr(0, shown.size() - 1) + "]";
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, Compose(src.vertex, dialect, defines), (what + " vertex").c_str(), error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Compose(src.fragment, dialect, defines), (what + " fragment").c_str(), error);
  if (!fs) {
    // The vertex shader has already compiled and no program holds it yet, so it would leak here
    // otherwise.
    glDeleteShader(vs);
    return 0;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // Deleting an attached shader only marks it; GL frees it when the program goes. Doing this
  // before the link check covers both the success and the failure return.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (ok) return prog;
  GLint len = 0;
  glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  glGetProgramInfoLog(prog, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = what + " program failed to link: " + log.data();
  glDeleteProgram(prog);
  return 0;
}

// Vertex numbers 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners are (-1,-1), (3,-1)
// and (-1,3) in clip space, and the square from -1 to 1 lies wholly inside. The draw must use
// exactly those three vertices. No varyings are written, so a fragment stage paired with it takes
// its position from gl_FragCoord.
const char* FullScreenTriangleVertex() {
  return R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

}  // namespace qh::gl
