// How the renderer gathers its draws, without a GL context.

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <vector>

#include "TestSupport.h"
#include "platform/GlBatching.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace {

using zx::gl::OpaqueItem;

// Copies are made through the global scene, so each MeshRenderer pointer handed to a test belongs
// to its scene object and stays valid while the scene keeps that object.
class GlBatchingTest : public zxtest::SceneTest {
protected:
    zx::MeshRenderer* Copy(std::shared_ptr<zx::Mesh> mesh, float x, bool mirrored = false) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("copy");
        o->transform().SetLocalPosition({x, 0, 0});
        if (mirrored) {
            // A negative scale on one axis turns the triangles' winding round, which is what keeps
            // this copy out of the batch of its unmirrored siblings.
            o->transform().SetLocalScale({-1, 1, 1});
        }
        auto* r = o->AddComponent<zx::MeshRenderer>();
        r->mesh = std::move(mesh);
        return r;
    }
};

TEST_F(GlBatchingTest, CopiesSharingAMeshAndItsStateFormOneBatchInTheOrderOfTheNearest) {
    auto a = zx::ModelBuilder().Box(glm::mat4(1.0f), glm::vec4(1.0f)).Build();
    auto b = zx::ModelBuilder().Cone(glm::mat4(1.0f), glm::vec4(1.0f)).Build();
    zx::MeshRenderer* nearA = Copy(a, 0);
    zx::MeshRenderer* nearB = Copy(b, 1);
    zx::MeshRenderer* farA = Copy(a, 2);
    zx::MeshRenderer* mirroredA = Copy(a, 3, true);  // the other winding faces the camera
    zx::MeshRenderer* unlitA = Copy(a, 4);
    unlitA->material.lit = false;
    zx::MeshRenderer* farB = Copy(b, 5);
    // Nearest first, as the renderer hands them over.
    std::vector<OpaqueItem> items;
    for (zx::MeshRenderer* r : {nearA, nearB, farA, mirroredA, unlitA, farB}) {
        // The depth is the count before the push, so the six items get 0 to 5. Batch and front
        // start at 0 and are left for Group to fill in.
        items.push_back({static_cast<float>(items.size()), r, 0, 0});
    }
    zx::gl::OpaqueBatcher batcher;
    batcher.Group(items);

    const std::vector<const zx::MeshRenderer*> expected = {nearA, farA,      nearB,
                                                           farB,  mirroredA, unlitA};
    // farA at depth 2 joins nearA's batch 0 and so moves ahead of nearB at depth 1. The mirrored
    // and the unlit copy use the same mesh but differ in state, so each opens a batch.
    const std::vector<uint32_t> batches = {0, 0, 1, 1, 2, 3};
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].renderer, expected[i]) << i;
        EXPECT_EQ(items[i].batch, batches[i]) << i;
        // The first item of a batch is compared with -1, below every depth here. Item 1 is
        // compared with item 0: 0 < 2.
        EXPECT_LT(i == 0 || items[i - 1].batch != items[i].batch ? -1.0f : items[i - 1].depth,
                  items[i].depth)
            << "copies stay nearest first inside a batch";
    }
    EXPECT_EQ(items[4].front, static_cast<unsigned>(GL_CCW));
    EXPECT_EQ(items[0].front, static_cast<unsigned>(GL_CW));
}

TEST(VertexIndexer, OnlyCornersEqualInEveryAttributeShareAVertex) {
    std::shared_ptr<zx::Mesh> box =
        zx::ModelBuilder().Box(glm::mat4(1.0f), glm::vec4(1.0f)).Build();
    zx::gl::VertexIndexer indexer;
    indexer.Index(box->vertices);
    // Six faces of two triangles: four corners a face, each with the face's normal.
    EXPECT_EQ(indexer.indices().size(), 36u);
    // A box has 8 positions, but three faces with different normals meet at each: 8 x 3 = 24.
    EXPECT_EQ(indexer.unique().size(), 24u);
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        const zx::MeshVertex& v = indexer.unique()[indexer.indices()[i]];
        EXPECT_EQ(v.position, box->vertices[i].position);
        EXPECT_EQ(v.normal, box->vertices[i].normal);
    }
}

}  // namespace
