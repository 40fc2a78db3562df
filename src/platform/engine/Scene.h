#pragma once
// A loaded scene: a named list of root nodes. Scenes are owned by the engine; callers hold plain
// pointers, valid until the scene is unloaded (test isLoaded() through SceneManager lookups).
#include <memory>
#include <string>
#include <vector>

namespace stalwyn::engine {

class Node;

class Scene {
public:
    Scene(int handle, std::string name, std::string path)
        : handle_(handle), name_(std::move(name)), path_(std::move(path)) {}

    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    /// Content path the scene was loaded from; empty for created scenes.
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<Node>>& rootNodes() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Node;
    friend class SceneManager;
    friend class Engine;

    int handle_;
    std::string name_;
    std::string path_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<Node>> roots_;
};

}  // namespace stalwyn::engine
