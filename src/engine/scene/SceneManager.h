#pragma once
// Scenes registered by name with a builder. Loads and unloads requested during a frame
// take effect at its end; an unknown name is logged and leaves the running scenes alone.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace qh {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  explicit SceneManager(Engine* engine) : engine_(engine) {}
  ~SceneManager();

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }
  // False (and a log line) for a name that was never registered.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  bool UnloadScene(const std::string& name);
  // Applies the requests now (the frame loop calls this at the end of each frame).
  void ApplyPending();

  Scene* GetSceneByName(const std::string& name) const;
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // The scene loaded last in single mode.
  Scene* activeScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }
  bool HasPending() const { return !pending_.empty(); }
  // Called with each scene right after its builder (a transition carries itself over).
  std::function<void(Scene&)> onSceneBuilt;

 private:
  struct Request {
    std::string name;
    bool load;
    LoadSceneMode mode;
  };
  Engine* engine_;
  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Request> pending_;
};

}  // namespace qh
