#pragma once
// PNG files of textures (screenshots); rows are written top first, as image files expect.
#include <string>

#include "engine/gfx/Texture.h"

namespace qh::Png {

// False with a reason when the file cannot be written.
bool Write(const Texture& texture, const std::string& path, std::string& error);

}  // namespace qh::Png
