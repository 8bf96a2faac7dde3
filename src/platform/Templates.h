#pragma once
// The template registry: resource paths ("Managers/SoundManager",
// "Particles/PAR_Splash") mapped to the builder code that creates the object
// tree with its components and data. The game's content registers every
// template at start-up (src/content/).
//
// Instantiate builds the whole tree first and only then wakes its components
// (Awake, OnEnable), so a component's Awake sees every reference its builder set.

#include <functional>
#include <string>
#include <string_view>

namespace zx {

class SceneObject;
class Transform;

class Templates {
public:
    /// Builds a new object tree and returns its root.
    using Builder = std::function<SceneObject*()>;

    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    /// A new copy of the template, or nullptr with an error line when the path is unknown.
    static SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    /// Every registered path, sorted (tests, tools).
    static std::vector<std::string> Paths();
    static void Clear();
};

}  // namespace zx
