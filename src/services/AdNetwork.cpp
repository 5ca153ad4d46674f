/*
 * Supplies the fallback network, which only logs, and the lookup for the two network slots. Of
 * starts from the engine's registered pair, if there is one, and puts one shared NoAdNetwork into
 * whichever slot is still empty, so neither pointer it returns is null.
 */
#include "services/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace qh {

void NoAdNetwork::Initialize(const std::string&, bool) {
  Log::Write("ads: no ad network on this platform; no ad will be shown");
}

bool NoAdNetwork::Show(const std::string& unit) {
  Log::Write("ads: no ad ready for " + unit);
  return false;
}

AdNetworks AdNetworks::Of(const Engine* engine) {
  AdNetworks n;
  if (const AdNetworks* registered = engine ? engine->GetService<AdNetworks>() : nullptr) n = *registered;
  static const std::shared_ptr<AdNetwork> none = std::make_shared<NoAdNetwork>();
  if (!n.sdk) n.sdk = none;
  if (!n.engineAds) n.engineAds = none;
  return n;
}

}  // namespace qh
