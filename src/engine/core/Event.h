#pragma once
// A multicast event: listeners are called in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace qh {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  int AddListener(Handler h) {
    int id = ++lastId_;
    handlers_.emplace_back(id, std::move(h));
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) { handlers_.erase(it); return; }
  }
  void RemoveAllListeners() { handlers_.clear(); }
  bool HasListeners() const { return !handlers_.empty(); }
  void Invoke(Args... args) const {
    auto copy = handlers_;  // a handler may add or remove listeners
    for (auto& h : copy) h.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};

}  // namespace qh
