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

enum class ShaderKind { Standard, Transparent, Unlit, Sprite };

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
    auto it = textures.find(n);
    return it == textures.end() ? nullptr : it->second;
  }
  void SetTexture(const std::string& n, TexturePtr t) { textures[n] = std::move(t); }
  void EnableKeyword(const std::string& k) { keywords.insert(k); }
  void DisableKeyword(const std::string& k) { keywords.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) != 0; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace qh
