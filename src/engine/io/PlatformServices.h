#pragma once
// What the platform around the game offers beyond files: its product name and opening an
// address (a store page, a web page). A platform registers its implementation as an engine
// service; where none is registered the game asks NoPlatformServices, which opens nothing
// and says so, so a caller logs and carries on.
#include <string>

namespace qh {

class Engine;

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  virtual std::string productName() const { return "Quernhollow"; }
  // True only when the address was handed to something that opens it.
  virtual bool OpenAddress(const std::string& address) = 0;
};

class NoPlatformServices : public PlatformServices {
 public:
  bool OpenAddress(const std::string& address) override;
};

// The engine's registered services, or the process-wide NoPlatformServices.
PlatformServices& PlatformServicesOf(const Engine& engine);

}  // namespace qh
