/*
 * Checks the mesh builder, the shared primitives, the vertex release policy and the bounds of a
 * mesh renderer, on the CPU side alone. The geometry tests walk the vertex list three at a time,
 * since a mesh is a plain list of triangles, and compare the stored normals with the winding of
 * each face. The release policy is one static setting for the whole process, so the test that
 * changes it must put it back, or later tests would find no vertices to read. The renderer test
 * needs a scene, so it runs on a scene fixture.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"

namespace {

using zx::ModelBuilder;

TEST(ModelBuilder, PrimitivesAreUnitSizedWithOutwardFaceNormals) {
    struct Case {
        const char* name;
        std::shared_ptr<zx::Mesh> mesh;
    } cases[] = {{"box", zx::Meshes::Box()},     {"cylinder", zx::Meshes::Cylinder()},
                 {"cone", zx::Meshes::Cone()},   {"sphere", zx::Meshes::Sphere()},
                 {"plane", zx::Meshes::Plane()}, {"disc", zx::Meshes::Disc()}};
    for (const Case& c : cases) {
        const zx::Mesh& m = *c.mesh;
        ASSERT_GT(m.triangleCount(), 0u) << c.name;
        EXPECT_EQ(m.vertices.size() % 3, 0u) << c.name;
        // The tolerance leaves room for round shapes made of flat segments, whose corners need not
        // reach the full half unit on both sides.
        EXPECT_NEAR(m.bounds().size().x, 1.0f, 0.02f) << c.name;
        EXPECT_NEAR(m.bounds().center().x, 0.0f, 1e-4f) << c.name;
        for (size_t i = 0; i < m.vertices.size(); i += 3) {
            glm::vec3 centroid =
                (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) /
                3.0f;
            // Flat shading: the three corners of a face share its normal, and the
            // face is wound round it (the renderer culls by the winding).
            EXPECT_EQ(m.vertices[i].normal, m.vertices[i + 2].normal) << c.name;
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives +z. A negative dot product would
            // mean the face is wound away from its normal and gets culled from outside.
            glm::vec3 wound = glm::cross(m.vertices[i + 1].position - m.vertices[i].position,
                                         m.vertices[i + 2].position - m.vertices[i].position);
            EXPECT_GT(glm::dot(wound, m.vertices[i].normal), 0.0f) << c.name << " face " << i / 3;
            // The primitives sit around the origin, so the centroid serves as the outward
            // direction. Close to the origin it has no useful direction and the check is skipped.
            // Faces of a flat shape through the origin give a dot product of zero, hence the small
            // negative limit.
            if (glm::length(centroid) > 0.05f) {
                EXPECT_GE(glm::dot(m.vertices[i].normal, centroid), -1e-4f)
                    << c.name << " face " << i / 3;
            }
        }
    }
}

TEST(Mesh, AFixedMeshKeepsItsVerticesOnlyWhereTheProcessNeedsThem) {
    using Policy = zx::Mesh::FixedVertices;
    struct Case {
        const char* name;
        Policy policy;
        bool fixed;
        bool heldAfterBuild, heldAfterUpload;
    } cases[] = {
        {"kept (tests, benchmarks)", Policy::Kept, true, true, true},
        {"the game's one context", Policy::FreedAfterUpload, true, true, false},
        {"nothing draws", Policy::FreedAtOnce, true, false, false},
        {"a mesh that may be edited", Policy::FreedAtOnce, false, true, true},
        {"... or after its upload", Policy::FreedAfterUpload, false, true, true},
    };
    for (const Case& c : cases) {
        zx::Mesh::SetFixedVertices(c.policy);
        // Each row builds its own mesh, because vertices given up under one policy could not be
        // tested again under the next.
        std::shared_ptr<zx::Mesh> mesh =
            ModelBuilder().Box(ModelBuilder::TRS({0, 2, 0}), {1, 0, 0, 1}).Build();
        // Taken before MarkFixed, which under FreedAtOnce already drops the vertices, so the later
        // comparisons have a true reference.
        const zx::Aabb bounds = mesh->bounds();
        const size_t triangles = mesh->triangleCount();
        if (c.fixed) {
            mesh->MarkFixed();
        }
        EXPECT_EQ(!mesh->vertices.empty(), c.heldAfterBuild) << c.name;
        // Called directly in place of a real upload, so the row needs no graphics context.
        mesh->VerticesUploaded();
        EXPECT_EQ(!mesh->vertices.empty(), c.heldAfterUpload) << c.name;
        // An empty vector can still own its buffer. Only a capacity of zero shows that the memory
        // was given back.
        EXPECT_EQ(mesh->vertices.capacity() > 0, c.heldAfterUpload) << c.name << ": memory freed";
        EXPECT_EQ(mesh->releasedVertices(), !c.heldAfterUpload) << c.name;
        // What the game reads of a model stays.
        EXPECT_EQ(mesh->triangleCount(), triangles) << c.name;
        EXPECT_EQ(mesh->bounds().min, bounds.min) << c.name;
        EXPECT_EQ(mesh->bounds().max, bounds.max) << c.name;
    }
    // Back to the policy under which the other tests here can read vertices. The loop uses EXPECT
    // only, so a failed row does not skip this line.
    zx::Mesh::SetFixedVertices(Policy::Kept);
}

TEST(ModelBuilder, PlacedAndMirroredPartsKeepNormalsOutward) {
    ModelBuilder b;
    // The scale of -2 makes the box 2 wide, from x 9 to 11, and mirrors it. A mirror reverses the
    // winding, so the builder has to turn the corners round again to keep the faces outward.
    b.Box(ModelBuilder::TRS({10.0f, 0.0f, 0.0f}, {0, 0, 0}, {-2.0f, 1.0f, 1.0f}),
          glm::vec4(1, 0, 0, 1));
    b.Sphere(ModelBuilder::TRS({0.0f, 5.0f, 0.0f}, {0, 45, 0}, glm::vec3(2.0f)),
             glm::vec4(0, 1, 0, 1));
    std::shared_ptr<zx::Mesh> m = b.Build();
    EXPECT_NEAR(m->bounds().min.x, -1.0f, 0.05f);  // the sphere, turned: a little less
    EXPECT_NEAR(m->bounds().max.x, 11.0f, 1e-4f);  // the mirrored box
    EXPECT_NEAR(m->bounds().max.y, 6.0f, 0.02f);
    for (size_t i = 0; i < m->vertices.size(); i += 3) {
        glm::vec3 c =
            (m->vertices[i].position + m->vertices[i + 1].position + m->vertices[i + 2].position) /
            3.0f;
        // The sphere spans x -1 to 1 and the box 9 to 11, so x 5 separates them and each face is
        // judged from the centre of its own part.
        glm::vec3 partCenter = c.x > 5.0f ? glm::vec3(10, 0, 0) : glm::vec3(0, 5, 0);
        EXPECT_GT(glm::dot(m->vertices[i].normal, c - partCenter), 0.0f) << "face " << i / 3;
        EXPECT_NEAR(glm::length(m->vertices[i].normal), 1.0f, 1e-4f);
        glm::vec3 wound = glm::cross(m->vertices[i + 1].position - m->vertices[i].position,
                                     m->vertices[i + 2].position - m->vertices[i].position);
        EXPECT_GT(glm::dot(wound, m->vertices[i].normal), 0.0f) << "face " << i / 3;
    }
    // Merging a model through a mirror keeps the winding too.
    ModelBuilder merged;
    // Add takes a finished mesh through a matrix, a different path from the primitives above, so
    // its handling of a mirror is checked on its own.
    merged.Add(*m, ModelBuilder::TRS(glm::vec3(0.0f), glm::vec3(0.0f), {1.0f, 1.0f, -1.0f}));
    std::shared_ptr<zx::Mesh> mirrored = merged.Build();
    for (size_t i = 0; i < mirrored->vertices.size(); i += 3) {
        const auto& v = mirrored->vertices;
        glm::vec3 wound =
            glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
        EXPECT_GT(glm::dot(wound, v[i].normal), 0.0f) << "merged face " << i / 3;
    }
    // Per-vertex colours survive, and the builder starts empty again.
    EXPECT_EQ(m->vertices.front().color, glm::vec4(1, 0, 0, 1));
    // Build hands over the triangles, so the same builder can start another model without carrying
    // old parts along.
    EXPECT_EQ(b.triangleCount(), 0u);
}

class MeshRendererTest : public zxtest::SceneTest {};

TEST_F(MeshRendererTest, BoundsFollowTheTransformInWorldSpace) {
    zx::SceneObject* parent = zx::Scene::Get().CreateObject("Parent");
    parent->transform().SetLocalPosition({0.0f, 0.0f, 100.0f});
    zx::SceneObject* o = zx::Scene::Get().CreateObject("Box", &parent->transform());
    auto* r = o->AddComponent<zx::MeshRenderer>();
    r->mesh = zx::Meshes::Box();
    o->transform().SetLocalScale({2.0f, 4.0f, 6.0f});
    o->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    zx::Aabb b = r->bounds();
    // The parent's z of 100 and the local 3 add up to 103, and the unit box scaled by 4 is 4 high.
    EXPECT_NEAR(b.center().z, 103.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    // Turning 90 degrees about y swaps the x and z extents.
    o->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Scale applies before rotation, so the extents 2 in x and 6 in z trade places instead of
    // being scaled anew.
    b = r->bounds();
    EXPECT_NEAR(b.size().x, 6.0f, 1e-3f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-3f);
    // Moving the parent moves the bounds (the cache notices).
    parent->transform().SetLocalPosition({0.0f, 50.0f, 0.0f});
    EXPECT_NEAR(r->bounds().center().y, 52.0f, 1e-4f);
    // A changed mesh is noticed too.
    r->mesh = zx::Meshes::Plane();
    // The plane has no height, so even the y scale of 4 leaves 0. A stale cache would still report
    // the box's 4.
    EXPECT_NEAR(r->bounds().size().y, 0.0f, 1e-4f);
}

}  // namespace
