// The renderer's lists of live renderables: creation order through any removals.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestSupport.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderList.h"

namespace {

using RenderLists = zxtest::SceneTest;

std::vector<const zx::MeshRenderer*> Listed() {
    const auto& items = zx::RenderList<zx::MeshRenderer>::Items();
    return {items.begin(), items.end()};
}

TEST_F(RenderLists, RemovalsFromAnywhereKeepTheOthersInCreationOrder) {
    const std::vector<const zx::MeshRenderer*> before = Listed();
    zx::Scene& scene = zx::Scene::Get();
    std::vector<zx::SceneObject*> objects;
    std::vector<const zx::MeshRenderer*> made;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(scene.CreateObject("r" + std::to_string(i)));
        made.push_back(objects.back()->AddComponent<zx::MeshRenderer>());
    }
    // The middle, the first, the last, and most of the rest: holes in every place,
    // enough of them to close the list on the way.
    std::vector<int> gone = {20, 0, 39};
    for (int i = 2; i < 38; i += 3) {
        if (i != 20) {
            gone.push_back(i);
        }
    }
    std::vector<const zx::MeshRenderer*> alive = made;
    for (int i : gone) {
        scene.Destroy(objects[static_cast<size_t>(i)]);
        scene.FlushDestroyed();
        std::erase(alive, made[static_cast<size_t>(i)]);
        std::vector<const zx::MeshRenderer*> expected = before;
        expected.insert(expected.end(), alive.begin(), alive.end());
        ASSERT_EQ(Listed(), expected) << "after removing " << i;
    }
    // New ones join at the end, after the gaps closed.
    zx::MeshRenderer* late = scene.CreateObject("late")->AddComponent<zx::MeshRenderer>();
    EXPECT_EQ(Listed().back(), late);
}

}  // namespace
