/*
 * Keeps a process-wide map from paths to builder functions and runs a builder when a copy is asked
 * for. Registration has to come before Instantiate.
 */
#include "platform/Templates.h"

#include <algorithm>
#include <map>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace zx {
namespace {

// The transparent comparison lets a string_view be looked up without making a string; the map's
// order gives Paths its sorting.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}

}  // namespace

void Templates::Register(std::string path, Builder builder) {
    // Registering a path again replaces its builder.
    Registry()[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

SceneObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Line("ERROR: Unknown template \"" + std::string(path) +
                  "\"; register it in src/content/ before instantiating it.");
        return nullptr;
    }
    Scene& scene = Scene::Get();
    scene.BeginConstruction();
    SceneObject* root = it->second();
    // Attached before EndConstruction, so waking components already find their parent.
    if (root != nullptr && parent != nullptr) {
        root->transform().SetParent(parent, false);
    }
    scene.EndConstruction();
    return root;
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, builder] : Registry()) {
        out.push_back(path);
    }
    return out;
}

void Templates::Clear() {
    Registry().clear();
}

}  // namespace zx
