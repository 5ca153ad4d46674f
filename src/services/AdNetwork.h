#pragma once
// The ad network under both ad providers: initialise, load an ad for a unit (an ad unit key
// or a placement), ask whether it is ready and show it. This platform has none, so the
// default network never has an ad ready and says so in the log; tests script their own.
#include <memory>
#include <string>

namespace qh {

class Engine;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& appId, bool testMode) = 0;
  virtual void Load(const std::string& unit) = 0;
  virtual bool IsReady(const std::string& unit) = 0;
  // True when it started showing an ad; false when none was ready.
  virtual bool Show(const std::string& unit) = 0;
};

class NoAdNetwork : public AdNetwork {
 public:
  void Initialize(const std::string& appId, bool testMode) override;
  void Load(const std::string&) override {}
  bool IsReady(const std::string&) override { return false; }
  bool Show(const std::string& unit) override;
};

// The networks behind the mobile-ads SDK and the engine's ads service. A platform (or a test)
// registers them as an engine service; where none is registered both are NoAdNetwork.
struct AdNetworks {
  std::shared_ptr<AdNetwork> sdk;
  std::shared_ptr<AdNetwork> engineAds;
  static AdNetworks Of(const Engine* engine);
};

}  // namespace qh
