#pragma once
// Material data: a shader kind, a main texture and colour, named floats and textures,
// keywords. Renderers hold per-renderer copies (see MeshRenderer::material()).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/gfx/Texture.h"

namespace qh {

// Standard: lit, main texture times colour, "_Glossiness", "_Metallic", and a detail albedo
// map ("_DetailAlbedoMap") read through the mesh's second UV channel.
// Transparent: the same lighting, blended by the colour's (and texture's) alpha, no depth write.
// Unlit: main texture times colour. Sprite: unlit, alpha-blended.
enum class ShaderKind { Standard, Transparent, Unlit, Sprite };

namespace MaterialProperty {
inline constexpr const char* MainTex = "_MainTex";  // the same as Material::mainTexture
inline constexpr const char* Glossiness = "_Glossiness";
inline constexpr const char* Metallic = "_Metallic";
inline constexpr const char* DetailAlbedoMap = "_DetailAlbedoMap";
// A satin finish: strength of a broad soft highlight over the lit colour (0: none).
inline constexpr const char* Sheen = "_Sheen";
// Turned pieces: faces across the x axis read the main texture's row EndGrainRow0 +
// EndGrainRowScale * (distance from the axis * EndGrain) instead of their own v; EndGrain 0: off.
inline constexpr const char* EndGrain = "_EndGrain";
inline constexpr const char* EndGrainRow0 = "_EndGrainRow0";
inline constexpr const char* EndGrainRowScale = "_EndGrainRowScale";
}  // namespace MaterialProperty

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Standard) : shader(shader) {}
  std::string name;
  ShaderKind shader;
  TexturePtr mainTexture;
  Rgba color{1, 1, 1, 1};
  std::map<std::string, float> floats;       // "_Glossiness", "_Metallic", ...
  std::map<std::string, TexturePtr> textures;  // "_DetailAlbedoMap", ...
  std::set<std::string> keywords;

  float GetFloat(const std::string& n, float def = 0) const {
    auto it = floats.find(n);
    return it == floats.end() ? def : it->second;
  }
  void SetFloat(const std::string& n, float v) { floats[n] = v; }
  TexturePtr GetTexture(const std::string& n) const {
    if (n == MaterialProperty::MainTex) return mainTexture;
    auto it = textures.find(n);
    return it == textures.end() ? nullptr : it->second;
  }
  void SetTexture(const std::string& n, TexturePtr t) {
    if (n == MaterialProperty::MainTex)
      mainTexture = std::move(t);
    else
      textures[n] = std::move(t);
  }
  void EnableKeyword(const std::string& k) { keywords.insert(k); }
  void DisableKeyword(const std::string& k) { keywords.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) != 0; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace qh
