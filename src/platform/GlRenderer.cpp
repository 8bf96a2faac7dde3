/*
 * Draws the game's scene and GUI with OpenGL ES 3 into an offscreen frame or straight into the
 * window, then shows that frame scaled or reads it back as a picture. For each camera the renderer
 * clears, gathers visible items, draws opaque meshes in instanced batches, then blended items from
 * far to near. Meshes and textures are uploaded lazily when first bound, and a revision number
 * tells when a copy is out of date. Flat items such as sprites, text, lines, particles and GUI
 * pass through one shared quad batch, which is flushed whenever the texture or blending changes. A
 * context generation number marks which GPU handles still belong to the living context.
 * RenderCameras comes before RenderGui, since it decides which framebuffer the GUI draws on.
 */
#include "platform/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
#include "platform/DriverAllocations.h"
#include "platform/Font.h"
#include "platform/GlBatching.h"
#include "platform/Gui.h"
#include "platform/Letterbox.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderList.h"
#include "platform/RenderSettings.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace zx {

glm::vec3 RenderSettings::lightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
glm::vec3 RenderSettings::lightColor{0.75f, 0.74f, 0.70f};
glm::vec3 RenderSettings::ambientColor{0.42f, 0.45f, 0.52f};

namespace gl {
namespace {
// Zero stands for no living context, so handles stamped with any other number do not match it and
// are dropped without a GL call.
uint32_t gGeneration = 0;
}
uint32_t ContextGeneration() {
    return gGeneration;
}
void SetContextGeneration(uint32_t generation) {
    gGeneration = generation;
}
// Deletes the texture only when the handle was made in the current context. A handle from an
// earlier context is merely forgotten, because its number may by now name a different object. The
// test against 0 matters after the renderer is gone: an empty handle would otherwise equal the
// current generation.
void ReleaseTexture(GpuHandle& h) {
    if (h.context != 0 && h.context == gGeneration && h.object != 0) {
        GLuint t = h.object;
        glDeleteTextures(1, &t);
    }
    h = GpuHandle{};
}
// Follows the rule of ReleaseTexture for the vertex array and vertex buffer kept in one handle.
// The handle is emptied in either case, so a second call does nothing.
void ReleaseMesh(GpuHandle& h) {
    if (h.context != 0 && h.context == gGeneration) {
        GLuint vao = h.object, vbo = h.buffer;
        if (vao != 0) {
            glDeleteVertexArrays(1, &vao);
        }
        if (vbo != 0) {
            glDeleteBuffers(1, &vbo);
        }
    }
    h = GpuHandle{};
}
}  // namespace gl

namespace {

using gl::FrontFaceOf;
using gl::MeshInstance;
using gl::OpaqueItem;
using gl::Program;
using gl::QuadBatch;
using gl::Textured;

constexpr GLuint kInstanceLocation = 4;  // aMVP (4 columns), aNormalMat (3), aTint
// Eight locations, 4 to 11: four matrix columns, three normal columns and the tint. BindMesh and
// DrawBatch both count on this layout, so the shader inputs must change together with it.
constexpr GLuint kInstanceLocations = 8;

// Something blended, drawn back to front after the opaque meshes.
struct Blended {
    // The kind records the concrete type behind the item pointer; DrawBlended picks its
    // static_cast from it, so the two must be filled in as a pair.
    enum class Kind { Mesh, Sprite, Text, Line, Particles };
    Kind kind;
    float depth;
    int order;     // ties: sorting order of sprites, then creation order
    size_t index;  // meshes: their instance in the camera's instance buffer
    const Component* item;
};

}  // namespace

// Holds the GL objects and the scratch lists of a frame. The fields that cache GL state hold true
// only while other code keeps them honest: whatever binds another program or vertex array has to
// reset meshActive and boundMesh, as Flush and DrawScaled do, or the next mesh would skip a
// binding it needs.
struct GlRenderer::Impl {
    Program mesh, meshPlain, quad, solid;
    Program present;  // the frame scaled into the window; 0: a blit does it
    const Program* meshActive = nullptr;
    bool meshFallback = false, quadFallback = false;
    GLuint fbo = 0, colorTex = 0, depthRb = 0;
    int frameWidth = 0, frameHeight = 0;  // the frame's size: the virtual screen's when it was made
    GLuint presentVao = 0;                // no vertex data: the present program makes its corners
    GLuint target = 0;  // where the next frame is drawn: fbo, or 0 for the window itself
    GLuint drawn = 0;   // where the last frame was drawn, for reading it back
    GLuint quadVao = 0, quadVbo = 0;
    QuadBatch quads;
    glm::mat4 viewProj{1.0f};
    uint32_t generation = 0;
    // What the mesh program has bound now, to skip repeating it draw after draw.
    const Mesh* boundMesh = nullptr;
    // The shaders are given 0 or 1 here, so -1 matches neither and forces the next comparison to
    // set the uniform.
    float litSet = -1.0f;
    float useTexSet = -1.0f;
    bool cullSet = false;
    // Zero is neither GL_CW nor GL_CCW, so the first mesh after a reset sets its winding.
    GLenum frontSet = 0;
    // Per camera: the instances of every mesh it draws, uploaded in one go.
    GLuint instanceVbo = 0;
    std::vector<MeshInstance> instances;
    int batches = 0;
    gl::VertexIndexer indexer;  // scratch space of Upload
    // Per camera: what it draws.
    std::vector<OpaqueItem> opaque;
    gl::OpaqueBatcher batcher;
    std::vector<Blended> blended;
    // The fence of the frame the driver may still be drawing (offscreen runs).
    GLsync inFlight = nullptr;

    // Blocks until the GPU has passed the fence, asking again each time a second runs out. Any
    // result other than a timeout, failure included, ends the loop. The fence is deleted and
    // nulled, so calling again returns at once.
    static void WaitFor(GLsync& fence) {
        if (fence == nullptr) {
            return;
        }
        constexpr GLuint64 kSecond = 1000000000ull;
        while (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED) {
        }
        glDeleteSync(fence);
        fence = nullptr;
    }

    // Leaves the texture bound to the active unit, creating and filling the GPU copy if needed.
    // The handle is changed through a const reference because it is only a cache. A handle of
    // another generation gets a new name instead of being deleted. Filtering is set only along
    // with an upload, so a change to smooth or mipmaps shows with the next revision.
    void BindTexture(const Texture& t) {
        if (t.gpu.context != generation || t.gpu.object == 0) {
            GLuint id = 0;
            glGenTextures(1, &id);
            t.gpu = GpuHandle{id, 0, generation, 0};
        }
        glBindTexture(GL_TEXTURE_2D, t.gpu.object);
        if (t.gpu.revision != t.revision()) {
            // Rows are handed over tightly packed, with no padding assumed between them.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t.pixels().data());
            GLint mag = t.smooth ? GL_LINEAR : GL_NEAREST;
            GLint min = mag;
            if (t.mipmaps) {
                UploadMipmaps(t);
                min = t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // The revision is recorded before the pixels may be let go, so later binds find the
            // copy up to date and do not ask for the pixels again.
            t.gpu.revision = t.revision();
            t.ReleasePixels();  // a painted picture lives on the GPU from now on
        }
    }

    // The smaller levels are halved here rather than by glGenerateMipmap: a software
    // driver builds a shader of its own for that, and its first call costs a tenth of a
    // second of the start. Sides that do not halve evenly are left to the driver.
    static void UploadMipmaps(const Texture& t) {
        // A power of two has a single bit set: for 8, 8 & 7 is 0, while for 6, 6 & 5 is 4 and the
        // test fails. Zero and negative sizes are refused first.
        auto powerOfTwo = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
        if (!powerOfTwo(t.width()) || !powerOfTwo(t.height())) {
            glGenerateMipmap(GL_TEXTURE_2D);
            return;
        }
        std::vector<uint8_t> level = HalveRgba(t.pixels(), t.width(), t.height());
        int w = t.width(), h = t.height();
        // Runs down to 1 x 1, as a mipmap filter needs the full chain. A side that has reached 1
        // stays there: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1. The pixels in level always belong to
        // the size about to be uploaded, so the next halving happens only while another level
        // follows.
        for (GLint n = 1; w > 1 || h > 1; ++n) {
            const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data());
            w = nw;
            h = nh;
            if (w > 1 || h > 1) {
                level = HalveRgba(level, w, h);
            }
        }
    }

    // Binds the vertex array of the mesh, building it the first time or after a change of context,
    // and uploads again when the revision differs. The attribute layout lives in the vertex array,
    // so later uploads only replace buffer contents. The array must be bound before Upload, which
    // attaches the index buffer to it.
    void BindMesh(const Mesh& m) {
        if (m.gpu.context != generation || m.gpu.object == 0) {
            GLuint vao = 0, vbo = 0;
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            const GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            // The plain shader gets its matrix and tint as uniforms, so the instance inputs stay
            // off in fallback. Otherwise a divisor of 1 makes each of them advance once per
            // instance instead of once per vertex.
            if (!meshFallback) {
                // Where in the instance buffer they read is set batch by batch.
                for (GLuint k = 0; k < kInstanceLocations; ++k) {
                    glEnableVertexAttribArray(kInstanceLocation + k);
                    glVertexAttribDivisor(kInstanceLocation + k, 1);
                }
            }
            m.gpu = GpuHandle{vao, vbo, generation, 0};
        }
        glBindVertexArray(m.gpu.object);
        if (m.gpu.revision != m.revision()) {
            Upload(m);
        }
    }

    // Merges equal vertices into an indexed form and fills both buffers. The caller must have
    // bound the vertex array of this mesh, because the index buffer binding is stored in it. The
    // index count is kept for the draw calls, which have no other source for it.
    void Upload(const Mesh& m) {
        indexer.Index(m.vertices);
        const std::vector<MeshVertex>& uniqueVertices = indexer.unique();
        const std::vector<uint32_t>& indices = indexer.indices();
        glBindBuffer(GL_ARRAY_BUFFER, m.gpu.buffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(uniqueVertices.size() * sizeof(MeshVertex)),
                     uniqueVertices.data(), GL_STATIC_DRAW);
        if (m.gpuIndices.context != generation || m.gpuIndices.buffer == 0) {
            GLuint ebo = 0;
            glGenBuffers(1, &ebo);
            m.gpuIndices = GpuHandle{0, ebo, generation, 0};
        }
        // The vertex array keeps this binding for every later draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIndices.buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        m.gpuIndexCount = static_cast<uint32_t>(indices.size());
        m.gpu.revision = m.revision();
        m.VerticesUploaded();  // a fixed model may live on the GPU alone from now on
    }

    // Sets what a whole batch shares: the mesh, culling, winding, lighting and texture.
    void SetMeshState(const MeshRenderer& r, GLenum front) {
        const Mesh& m = *r.mesh;
        const Material& mat = r.material;
        // The same mesh is bound again if its contents changed meanwhile, since BindMesh is where
        // the upload happens.
        if (boundMesh != &m || m.gpu.context != generation || m.gpu.revision != m.revision()) {
            BindMesh(m);
            boundMesh = &m;
        }
        bool cull = !mat.doubleSided;
        if (cull != cullSet) {
            if (cull) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            cullSet = cull;
        }
        if (front != frontSet) {
            glFrontFace(front);
            frontSet = front;
        }
        // In fallback the plain program is already in use and has neither lighting nor a texture
        // to set.
        if (meshFallback) {
            return;
        }
        bool textured = Textured(r);
        // Untextured meshes take the simpler program when it was built; otherwise the textured one
        // serves them with useTex at 0.
        const Program& program = textured || meshPlain.id == 0 ? mesh : meshPlain;
        if (&program != meshActive) {
            glUseProgram(program.id);
            meshActive = &program;
            // Uniform values belong to a program, so what was set on the previous one says nothing
            // about this one.
            litSet = useTexSet = -1.0f;
        }
        float lit = mat.lit ? 1.0f : 0.0f;
        if (lit != litSet) {
            glUniform1f(program.lit, lit);
            litSet = lit;
        }
        float useTex = textured ? 1.0f : 0.0f;
        if (useTex != useTexSet) {
            glUniform1f(program.useTex, useTex);
            useTexSet = useTex;
        }
        if (textured) {
            BindTexture(*mat.texture);
        }
    }

    // The plain shader has no instance inputs: one draw per mesh, matrices as uniforms.
    void DrawMeshPlain(const MeshRenderer& r, glm::vec4 tint) {
        const Mesh& m = *r.mesh;
        if (m.triangleCount() == 0) {
            return;
        }
        const glm::mat4& model = r.transform().localToWorldMatrix();
        SetMeshState(r, FrontFaceOf(model));
        glm::mat4 mvp = viewProj * model;
        glUniformMatrix4fv(solid.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniform4fv(solid.tint, 1, glm::value_ptr(tint));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.gpuIndexCount), GL_UNSIGNED_INT,
                       nullptr);
    }

    MeshInstance InstanceOf(const MeshRenderer& r, const glm::mat4& model) const {
        // Normals need the inverse transpose to stay at right angles to a surface under uneven
        // scaling. With a scale of 2 along x, positions double in x while the normal's x is
        // halved. The length is not kept, so it is not a unit vector in general. The two colours
        // multiply channel by channel.
        return {viewProj * model, glm::mat3(glm::inverseTranspose(model)),
                r.material.color * r.color};
    }

    // Instances [first, first + count) of the uploaded buffer, all sharing the state of `r`.
    void DrawBatch(const MeshRenderer& r, GLenum front, size_t first, size_t count) {
        const Mesh& m = *r.mesh;
        if (m.triangleCount() == 0 || count == 0) {
            return;
        }
        SetMeshState(r, front);
        // Bound only after the mesh state is set, since an upload in there leaves the mesh's own
        // vertex buffer bound. Each pointer call below captures the buffer bound now and stores it
        // in the bound vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = sizeof(MeshInstance);
        const size_t base = first * sizeof(MeshInstance);
        auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
        // A matrix attribute takes one location per column, so mvp fills 4 to 7 and the normal
        // matrix 8 to 10, with the tint at 11.
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(kInstanceLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshInstance, mvp) + c * sizeof(glm::vec4)));
        }
        for (GLuint c = 0; c < 3; ++c) {
            glVertexAttribPointer(kInstanceLocation + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshInstance, normalMat) + c * sizeof(glm::vec3)));
        }
        glVertexAttribPointer(kInstanceLocation + 7, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, tint)));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(m.gpuIndexCount),
                                GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++batches;
    }

    // Replaces the whole buffer with the instances of the current camera. It must run after the
    // last instance is added and before any DrawBatch of that camera, blended meshes included.
    void UploadInstances() {
        if (instances.empty()) {
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                     instances.data(), GL_STREAM_DRAW);
    }

    // Puts GL and the cached state back to a known start for drawing meshes. It is needed at the
    // start of each camera and again after quads, which use another program and vertex array.
    void UseMeshProgram() {
        boundMesh = nullptr;
        litSet = useTexSet = -1.0f;
        cullSet = false;
        frontSet = 0;
        glDisable(GL_CULL_FACE);
        if (meshFallback) {
            glUseProgram(solid.id);
            return;
        }
        // The textured program comes last on purpose: it is left in use, which makes the
        // assignment to meshActive below true. Uniforms are set on both, since SetMeshState may
        // switch between them without setting the lights again.
        for (const Program* p : {&meshPlain, &mesh}) {
            if (p->id == 0) {
                continue;
            }
            glUseProgram(p->id);
            glUniform3fv(p->lightDir, 1,
                         glm::value_ptr(glm::normalize(RenderSettings::lightDirection)));
            glUniform3fv(p->lightColor, 1, glm::value_ptr(RenderSettings::lightColor));
            glUniform3fv(p->ambient, 1, glm::value_ptr(RenderSettings::ambientColor));
            glUniform1i(p->tex, 0);
        }
        meshActive = &mesh;
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws the collected quads in one call and empties the list. It changes the program, vertex
    // array, blending and culling, so a mesh drawn afterwards needs UseMeshProgram first. The
    // viewProj of this moment applies to the whole batch, so it must not change while quads are
    // waiting.
    void Flush(GlRenderer::Stats& stats) {
        if (quads.vertices.empty() || quads.texture == nullptr) {
            quads.vertices.clear();
            return;
        }
        // The plain program samples no texture, so the vertex colours alone remain, multiplied by
        // a white tint that leaves them as they are.
        if (quadFallback) {
            glUseProgram(solid.id);
            glUniformMatrix4fv(solid.mvp, 1, GL_FALSE, glm::value_ptr(viewProj));
            glm::vec4 one(1.0f);
            glUniform4fv(solid.tint, 1, glm::value_ptr(one));
        } else {
            glUseProgram(quad.id);
            glUniformMatrix4fv(quad.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform1i(quad.tex, 0);
            glActiveTexture(GL_TEXTURE0);
            BindTexture(*quads.texture);
        }
        // Additive quads add their colour, weighted by alpha, to what is there; the others also
        // fade the background by one minus alpha. At alpha 0.25 the background keeps all of itself
        // in the first case and 0.75 in the second.
        glBlendFunc(GL_SRC_ALPHA, quads.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Quads must show from both sides: a flipped sprite or the GUI's downward y axis turns
        // their winding around.
        if (cullSet) {
            glDisable(GL_CULL_FACE);
            cullSet = false;
        }
        // The caches are cleared with this binding, because neither the mesh nor the mesh program
        // is current any longer.
        glBindVertexArray(quadVao);
        boundMesh = nullptr;
        meshActive = nullptr;
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(gl::QuadVertex)),
                     quads.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.vertices.size()));
        ++stats.quadBatches;
        quads.vertices.clear();
    }

    // The steps of a frame (RenderCameras).
    static std::vector<const Camera*> CollectCameras();
    void BeginFrame(const std::vector<const Camera*>& cameras);
    void ClearFor(const Camera& cam);
    void BeginCamera(const Camera& cam);
    void CollectMeshes(const Camera& cam, Stats& stats);
    void DrawOpaque(Stats& stats);
    void CollectBlended(const Camera& cam);
    void SortBlended();
    void DrawBlended(const Camera& cam, Stats& stats);
    void DrawBlendedMesh(const MeshRenderer& r, size_t instance, Stats& stats);
    void DrawSprite(const SpriteRenderer& s, Stats& stats);
    void DrawText(const TextMesh& t, Stats& stats);
    void DrawLine(const LineRenderer& l, const Camera& cam, Stats& stats);
    void DrawParticles(const ParticleSystem& ps, const Camera& cam, Stats& stats);

    /// The frame the cameras draw into, at the given size: a texture (the present program
    /// reads it) and a depth buffer. A frame made before is replaced. False when the
    /// driver cannot make it.
    bool MakeFrame(int width, int height) {
        // Storage made by glTexStorage2D cannot change size, so the texture is replaced by a new
        // one. A renderbuffer can be given new storage, so that name is kept.
        if (colorTex != 0) {
            glDeleteTextures(1, &colorTex);
        }
        if (depthRb == 0) {
            glGenRenderbuffers(1, &depthRb);
        }
        glGenTextures(1, &colorTex);
        glBindTexture(GL_TEXTURE_2D, colorTex);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        // The size is recorded even when the framebuffer turns out incomplete, so FollowScreen
        // reports a failure once for a size and not at every frame.
        frameWidth = width;
        frameHeight = height;
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    /// The frame follows the virtual screen when it changes shape (a phone turned, a
    /// window resized).
    void FollowScreen() {
        if (frameWidth == Screen::width() && frameHeight == Screen::height()) {
            return;
        }
        // The frame still in the driver's hands draws into the old texture, so it is finished
        // before that texture is replaced.
        WaitFor(inFlight);
        if (!MakeFrame(Screen::width(), Screen::height())) {
            Log::Line("ERROR: the graphics driver cannot make a " +
                      std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
                      " frame to draw into");
        }
    }

    /// The frame, filtered, over the letterbox of the window bound for drawing.
    void DrawScaled(const Letterbox& box) {
        glViewport(box.x, box.y, box.width, box.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(present.id);
        glUniform1i(present.frame, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, colorTex);
        glBindVertexArray(presentVao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        // Never left bound where the next frame draws into it.
        glBindTexture(GL_TEXTURE_2D, 0);
        meshActive = nullptr;
        boundMesh = nullptr;
    }

    // Adds one quad to the batch, drawing the waiting ones first when this one cannot join them.
    // Only the address of the texture is kept, so the texture has to live until the next Flush.
    // Corners and texture coordinates must come in the same order.
    void Quad(const Texture& tex, bool additive, const glm::vec3 p[4], const glm::vec2 uv[4],
              glm::vec4 color, GlRenderer::Stats& stats) {
        if (quads.Breaks(tex, additive)) {
            Flush(stats);
            quads.texture = &tex;
            quads.additive = additive;
        }
        quads.Add(p, uv, color);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

// Builds the programs, the frame and the buffers, with the GL context already current. Only a
// rejected plain shader or a frame that cannot be made yields null; the other failures lower the
// quality and are logged. The optional error text is written only in those two cases.
std::unique_ptr<GlRenderer> GlRenderer::Create(const ShaderSources& sources, std::string* error) {
    // Counts up from 1 across all renderers of the process, so handles from an earlier context do
    // not match a later one, and the first value already differs from the 0 that means none.
    static uint32_t generations = 0;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    Impl& d = *r->impl_;
    d.generation = ++generations;
    gl::SetContextGeneration(d.generation);

    // The programs are built together (see gl::BuildAll); what each failure means is
    // read afterwards, in the same order and with the same words as one by one.
    enum { kPlain, kMesh, kMeshPlain, kSprite, kPresent };
    std::vector<gl::ProgramSource> wanted = {
        {sources.solidVertex, sources.solidFragment, "plain"},
        {sources.meshVertex, sources.meshFragment, "mesh"},
        {sources.meshVertex, sources.meshPlainFragment, "untextured mesh"},
        {sources.quadVertex, sources.quadFragment, "sprite"},
    };
    // A window of another size is shown through a program of the game's own rather than a
    // scaling blit: the driver builds the blit's shader anew in every process (about 70 ms
    // on llvmpipe at the first frame), while a program of ours is found in its shader cache.
    if (!sources.presentVertex.empty()) {
        wanted.push_back({sources.presentVertex, sources.presentFragment, "present"});
    }
    const std::vector<gl::Built> built = gl::BuildAll(wanted);
    // Gives 0, the GL value for no program, for an entry that was not asked for, as happens with
    // kPresent when there is no present shader.
    auto id = [&built](size_t i) { return i < built.size() ? built[i].id : 0u; };
    // Every program built belongs to the renderer at once, so a renderer given up frees them.
    d.solid.id = id(kPlain);
    d.mesh.id = id(kMesh);
    d.meshPlain.id = id(kMesh) != 0 ? id(kMeshPlain) : 0;
    if (id(kMesh) == 0 && id(kMeshPlain) != 0) {
        glDeleteProgram(id(kMeshPlain));  // no use without the textured one
    }
    d.quad.id = id(kSprite);
    d.present.id = id(kPresent);

    // The plain program is what meshes and sprites fall back to, so nothing can be drawn without
    // it and creation is given up.
    if (d.solid.id == 0) {
        const std::string& log = built[kPlain].log;
        if (error) {
            *error = "the graphics driver rejected the plain shader (" + log + ")";
        }
        Log::Line("ERROR: " + log);
        gl::SetContextGeneration(0);
        return nullptr;
    }
    d.solid.Locate();
    if (d.mesh.id == 0) {
        Log::Line("ERROR: " + built[kMesh].log +
                  " -- meshes are drawn unlit in their plain colours");
        d.meshFallback = true;
        r->fallback_ = true;
    } else {
        d.mesh.Locate();
        if (d.meshPlain.id == 0) {
            Log::Line("WARNING: " + built[kMeshPlain].log +
                      " -- untextured meshes use the textured shader");
        } else {
            d.meshPlain.Locate();
        }
    }
    if (d.quad.id == 0) {
        Log::Line("ERROR: " + built[kSprite].log +
                  " -- sprites and text are drawn as plain rectangles");
        d.quadFallback = true;
        r->fallback_ = true;
    } else {
        d.quad.Locate();
    }
    // Tells a present program that failed, which deserves a warning, from one that was not
    // requested.
    if (built.size() > kPresent) {
        if (d.present.id == 0) {
            Log::Line("WARNING: " + built[kPresent].log +
                      " -- a scaled window is shown through a blit");
        } else {
            d.present.Locate();
            glGenVertexArrays(1, &d.presentVao);
        }
    }

    glGenFramebuffers(1, &d.fbo);
    if (!d.MakeFrame(Screen::width(), Screen::height())) {
        if (error) {
            *error = "the graphics driver cannot make a " + std::to_string(Screen::width()) +
                     " x " + std::to_string(Screen::height()) + " frame to draw into";
        }
        return nullptr;
    }

    glGenVertexArrays(1, &d.quadVao);
    glGenBuffers(1, &d.quadVbo);
    glGenBuffers(1, &d.instanceVbo);
    glBindVertexArray(d.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.quadVbo);
    const GLsizei stride = sizeof(gl::QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(gl::QuadVertex, color)));
    glBindVertexArray(0);

    // Drawing starts in the offscreen frame, cleared to black, so showing or reading it before the
    // first RenderCameras gives a defined picture.
    d.target = d.drawn = d.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, d.frameWidth, d.frameHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return r;
}

// Waits for the last frame before its objects go. The context must still be current. Names that
// were not created are 0, which the glDelete calls ignore, so a renderer abandoned halfway through
// Create is cleaned up by the same path.
GlRenderer::~GlRenderer() {
    Impl& d = *impl_;
    Impl::WaitFor(d.inFlight);
    for (GLuint p : {d.mesh.id, d.meshPlain.id, d.quad.id, d.solid.id, d.present.id}) {
        if (p != 0) {
            glDeleteProgram(p);
        }
    }
    glDeleteFramebuffers(1, &d.fbo);
    glDeleteTextures(1, &d.colorTex);
    glDeleteVertexArrays(1, &d.presentVao);
    glDeleteRenderbuffers(1, &d.depthRb);
    glDeleteVertexArrays(1, &d.quadVao);
    glDeleteBuffers(1, &d.quadVbo);
    glDeleteBuffers(1, &d.instanceVbo);
    // Meshes and textures still holding GPU copies keep them until the context goes;
    // their handles read as stale from now on and are never freed twice.
    gl::SetContextGeneration(0);
}

namespace {

bool Visible(const Component& c, const Camera& camera) {
    return c.isActiveAndEnabled() && camera.DrawsLayer(c.gameObject().layer);
}

}  // namespace

// The frame, step by step: the cameras in their order; for each, clear, collect
// and sort what it sees, batch and draw the opaque meshes nearest first, then
// everything blended back to front. The GUI follows in RenderGui.
void GlRenderer::RenderCameras() {
    DriverAllocations quiet;
    Impl& d = *impl_;
    stats_ = Stats{};
    // An unseen frame (one the window will not show) goes through every step, but the
    // driver rasterises nothing of it: no clear, no pixel, no shading.
    const bool unseen = frameUnseen && frameUnseen();
    // The switch is a GL state that outlasts this method, so it is touched only on a change. While
    // it is on, the GUI drawn after the cameras is discarded as well.
    if (unseen != discarding_) {
        discarding_ = unseen;
        if (unseen) {
            glEnable(GL_RASTERIZER_DISCARD);
        } else {
            glDisable(GL_RASTERIZER_DISCARD);
        }
    }
    d.batches = 0;
    const std::vector<const Camera*> cameras = Impl::CollectCameras();
    d.BeginFrame(cameras);
    for (const Camera* cam : cameras) {
        ++stats_.cameras;
        d.ClearFor(*cam);
        d.BeginCamera(*cam);
        d.CollectMeshes(*cam, stats_);
        d.DrawOpaque(stats_);
        d.CollectBlended(*cam);
        d.SortBlended();
        d.DrawBlended(*cam, stats_);
    }
    stats_.meshBatches = d.batches;
    // Unbinding the vertex array keeps a later index buffer binding from being stored in the last
    // mesh drawn.
    glBindVertexArray(0);
}

// Active cameras, lowest depth first (ties in creation order).
std::vector<const Camera*> GlRenderer::Impl::CollectCameras() {
    std::vector<const Camera*> cameras;
    for (const Camera* c : RenderList<Camera>::Items()) {
        if (c->isActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    // The stable sort is what preserves the order among cameras of equal depth; with depths 1, 0,
    // 1 the second camera goes first and the other two keep their places.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Picks up a new screen size and settles where this frame goes. From here on, drawn stays fixed
// for RenderGui, Present and ReadFrame, even if DrawIntoWindow changes the target in between.
void GlRenderer::Impl::BeginFrame(const std::vector<const Camera*>& cameras) {
    FollowScreen();
    drawn = target;
    glBindFramebuffer(GL_FRAMEBUFFER, drawn);
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask, so depth writes must be on or the depth buffer would keep its
    // old contents.
    glDepthMask(GL_TRUE);
    // A first camera that clears to its colour clears the whole frame; only without
    // one does the frame start black here (one full-screen clear a frame, not two).
    if (cameras.empty() || cameras.front()->clearFlags != Camera::ClearFlags::SolidColor) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

// Each clear covers the whole frame. SolidColor therefore wipes what earlier cameras drew, while
// DepthOnly keeps their picture and lets this camera draw over it. Other flags leave both buffers
// alone.
void GlRenderer::Impl::ClearFor(const Camera& cam) {
    if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == Camera::ClearFlags::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Sets the matrix that culling, instances and quads all read, so it has to run before anything is
// collected. Equal depth passes the test, which lets surfaces at the same depth draw over one
// another in their drawing order.
void GlRenderer::Impl::BeginCamera(const Camera& cam) {
    viewProj = cam.ViewProjectionMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    UseMeshProgram();
    blended.clear();
    opaque.clear();
    instances.clear();
}

// Meshes in view: opaque ones nearest first (so the depth test spares the
// rasteriser the hidden pixels), transparent ones among the blended with their
// instance set aside.
void GlRenderer::Impl::CollectMeshes(const Camera& cam, Stats& stats) {
    const Frustum frustum(viewProj);
    int order = 0;
    for (const MeshRenderer* item : RenderList<MeshRenderer>::Items()) {
        const MeshRenderer& r = *item;
        if (!r.mesh || !Visible(r, cam)) {
            continue;
        }
        // Bounds entirely outside the view are counted and skipped before any matrix work is done
        // for them.
        Aabb box = r.bounds();
        if (!frustum.Intersects(box)) {
            ++stats.meshesCulled;
            continue;
        }
        glm::vec4 tint = r.material.color * r.color;
        if (r.material.transparent || tint.a < 1.0f) {
            // The index is taken before the instance is added, so it names the entry about to be
            // pushed. The second transparent mesh gets index 1. In fallback no instances are
            // stored and the index is not read.
            blended.push_back(
                {Blended::Kind::Mesh, cam.DepthOf(box.center()), order++, instances.size(), &r});
            if (!meshFallback) {
                instances.push_back(InstanceOf(r, r.transform().localToWorldMatrix()));
            }
            continue;
        }
        // Depth is measured at the centre of the bounds. The last two fields start at zero;
        // DrawOpaque reads batch and front only after the batcher has been given the list.
        opaque.push_back({cam.DepthOf(box.center()), &r, 0, 0});
    }
    std::sort(opaque.begin(), opaque.end(),
              [](const OpaqueItem& a, const OpaqueItem& b) { return a.depth < b.depth; });
}

// Draws the opaque meshes in runs of equal batch numbers. It also uploads the instances of the
// transparent meshes, so it must run before DrawBlended even when nothing opaque is in view.
void GlRenderer::Impl::DrawOpaque(Stats& stats) {
    if (meshFallback) {
        for (const OpaqueItem& o : opaque) {
            DrawMeshPlain(*o.renderer, o.renderer->material.color * o.renderer->color);
            ++stats.meshesDrawn;
        }
        return;
    }
    // Grouping comes before the instances are built, because instance firstOpaque + k must belong
    // to opaque[k]; any reordering later would give meshes the wrong matrices.
    batcher.Group(opaque);
    const size_t firstOpaque = instances.size();
    for (const OpaqueItem& o : opaque) {
        instances.push_back(InstanceOf(*o.renderer, o.renderer->transform().localToWorldMatrix()));
    }
    UploadInstances();
    // Each pass finds the end of a run and draws it whole. With two transparent instances ahead
    // and batch numbers 0, 0, 1, the calls cover instances 2 and 3, then instance 4.
    for (size_t k = 0; k < opaque.size();) {
        size_t end = k + 1;
        while (end < opaque.size() && opaque[end].batch == opaque[k].batch) {
            ++end;
        }
        DrawBatch(*opaque[k].renderer, opaque[k].front, firstOpaque + k, end - k);
        stats.meshesDrawn += static_cast<int>(end - k);
        k = end;
    }
}

// Appends the flat items in view to the transparent meshes already collected, leaving out those
// that would show nothing. Their index goes unused when drawing, as only meshes need theirs.
void GlRenderer::Impl::CollectBlended(const Camera& cam) {
    const auto& sprites = RenderList<SpriteRenderer>::Items();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRenderer& s = *sprites[i];
        if (!Visible(s, cam) || s.color.a <= 0.0f) {
            continue;
        }
        // Depth is taken at the middle of the picture, not at the pivot. A 2 x 4 sprite with its
        // pivot at (0, 0) has its middle at (1, 2) before the transform, and one with its pivot at
        // (0.5, 0.5) has it at the origin.
        glm::vec3 center = s.transform().TransformPoint(
            glm::vec3((0.5f - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y, 0.0f));
        blended.push_back({Blended::Kind::Sprite, cam.DepthOf(center), s.sortingOrder, i, &s});
    }
    const auto& texts = RenderList<TextMesh>::Items();
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextMesh& t = *texts[i];
        if (!Visible(t, cam) || t.text.empty() || t.color.a <= 0.0f) {
            continue;
        }
        // Order 0 makes text, lines and particles tie with sprites whose sorting order is 0; the
        // stable sort then keeps them as collected.
        blended.push_back({Blended::Kind::Text, cam.DepthOf(t.transform().position()), 0, i, &t});
    }
    const auto& lines = RenderList<LineRenderer>::Items();
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineRenderer& l = *lines[i];
        if (!Visible(l, cam) || l.positions.size() < 2) {
            continue;
        }
        blended.push_back({Blended::Kind::Line, cam.DepthOf(l.transform().position()), 0, i, &l});
    }
    const auto& systems = RenderList<ParticleSystem>::Items();
    for (size_t i = 0; i < systems.size(); ++i) {
        const ParticleSystem& p = *systems[i];
        if (!Visible(p, cam) || p.particleCount() == 0) {
            continue;
        }
        blended.push_back(
            {Blended::Kind::Particles, cam.DepthOf(p.transform().position()), 0, i, &p});
    }
}

// Back to front; ties by sorting order (sprites), then as collected.
void GlRenderer::Impl::SortBlended() {
    // The order counts only when two depths are exactly equal. At the same depth a sprite of order
    // 2 is drawn before one of order 5 and so lies beneath it; at different depths the farther
    // item goes first, whatever its order.
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.order < b.order;
    });
}

void GlRenderer::Impl::DrawBlended(const Camera& cam, Stats& stats) {
    // Depth testing stays on while depth writing goes off: opaque meshes still hide what lies
    // behind them, but blended items do not block one another.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Forgets the texture of the last batch, which may no longer exist, so its pointer is not
    // compared with the next one.
    quads.texture = nullptr;
    for (const Blended& b : blended) {
        switch (b.kind) {
            case Blended::Kind::Mesh:
                DrawBlendedMesh(static_cast<const MeshRenderer&>(*b.item), b.index, stats);
                break;
            case Blended::Kind::Sprite:
                DrawSprite(static_cast<const SpriteRenderer&>(*b.item), stats);
                break;
            case Blended::Kind::Text:
                DrawText(static_cast<const TextMesh&>(*b.item), stats);
                break;
            case Blended::Kind::Line:
                DrawLine(static_cast<const LineRenderer&>(*b.item), cam, stats);
                break;
            case Blended::Kind::Particles:
                DrawParticles(static_cast<const ParticleSystem&>(*b.item), cam, stats);
                break;
        }
    }
    // The last batch is still waiting here, since a quad only flushes those before it.
    Flush(stats);
    glDepthMask(GL_TRUE);
}

// The waiting quads lie farther away, so they are drawn first to keep the order from back to
// front. That replaces the blending and program, so both are set up again afterwards. The instance
// was uploaded by DrawOpaque in its own buffer, which quads do not overwrite.
void GlRenderer::Impl::DrawBlendedMesh(const MeshRenderer& r, size_t instance, Stats& stats) {
    Flush(stats);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    UseMeshProgram();
    if (meshFallback) {
        DrawMeshPlain(r, r.material.color * r.color);
    } else {
        DrawBatch(r, FrontFaceOf(r.transform().localToWorldMatrix()), instance, 1);
    }
    ++stats.meshesDrawn;
}

void GlRenderer::Impl::DrawSprite(const SpriteRenderer& s, Stats& stats) {
    const glm::mat4& m = s.transform().localToWorldMatrix();
    // The pivot is a fraction of the size and lands on the origin of the object. With a width of
    // 2, a pivot of 0.5 spans -1 to 1 and a pivot of 0 spans 0 to 2.
    float x0 = -s.pivot.x * s.size.x, x1 = (1.0f - s.pivot.x) * s.size.x;
    float y0 = -s.pivot.y * s.size.y, y1 = (1.0f - s.pivot.y) * s.size.y;
    glm::vec3 p[4] = {
        glm::vec3(m * glm::vec4(x0, y1, 0, 1)), glm::vec3(m * glm::vec4(x1, y1, 0, 1)),
        glm::vec3(m * glm::vec4(x1, y0, 0, 1)), glm::vec3(m * glm::vec4(x0, y0, 0, 1))};
    float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    // Corners run from the top left clockwise, and v is 0 at the top because pictures store their
    // top row first. Flipping swaps only u, so the shape stays in place and the picture is
    // mirrored.
    glm::vec2 uv[4] = {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}};
    // A sprite without a picture uses the white texture, which leaves its plain colour.
    Quad(s.sprite ? *s.sprite : *Sprites::White(), false, p, uv, s.color, stats);
}

void GlRenderer::Impl::DrawText(const TextMesh& t, Stats& stats) {
    const TextLayout& layout = t.layout();
    const glm::mat4& m = t.transform().localToWorldMatrix();
    const Texture& atlas = *Font::Default().atlas();
    const float k = t.EffectiveCharacterSize();
    // Emits the whole text once in a given colour. The offset is added before scaling, so it is in
    // layout units and grows with the character size: an offset of 2 at a scale of 0.1 moves the
    // glyphs by 0.2.
    auto glyphs = [&](glm::vec2 offset, const glm::vec4& color) {
        for (const LaidGlyph& g : layout.glyphs) {
            const glm::vec2 lo = (g.min + offset) * k;
            const glm::vec2 hi = (g.max + offset) * k;
            glm::vec3 p[4] = {glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1)),
                              glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)),
                              glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
                              glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1))};
            glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
            Quad(atlas, false, p, uv, color, stats);
        }
    };
    if (t.outlineWidth > 0.0f && t.outlineColor.a > 0.0f) {
        // The rim: the glyphs in the outline colour, shifted eight ways around.
        constexpr float kDiagonal = 0.70710678f;
        static constexpr glm::vec2 kAround[8] = {
            {1.0f, 0.0f},  {kDiagonal, kDiagonal},   {0.0f, 1.0f},  {-kDiagonal, kDiagonal},
            {-1.0f, 0.0f}, {-kDiagonal, -kDiagonal}, {0.0f, -1.0f}, {kDiagonal, -kDiagonal}};
        glm::vec4 rim = t.outlineColor;
        // The rim fades with the text: an outline alpha of 0.5 on text at 0.5 gives 0.25 for each
        // copy.
        rim.a *= t.color.a;
        for (const glm::vec2& d : kAround) {
            glyphs(d * t.outlineWidth, rim);
        }
    }
    // The text itself goes last, over its rim. Both use the same atlas and blending, so they can
    // share a batch in that order.
    glyphs(glm::vec2(0.0f), t.color);
}

// Each segment a quad facing the camera.
void GlRenderer::Impl::DrawLine(const LineRenderer& l, const Camera& cam, Stats& stats) {
    const glm::vec3 camPos = cam.transform().position();
    const glm::vec3 camForward = cam.transform().forward();
    std::vector<glm::vec3> pts = l.WorldPositions();
    glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        glm::vec3 a = pts[i], c = pts[i + 1];
        glm::vec3 dir = c - a;
        // An orthographic camera looks along the same direction everywhere; a perspective one sees
        // each segment from its own angle, measured at the midpoint.
        glm::vec3 toCam = cam.orthographic ? -camForward : camPos - (a + c) * 0.5f;
        glm::vec3 side = glm::cross(dir, toCam);
        float len = glm::length(side);
        // The cross product vanishes when the points coincide or the segment runs straight along
        // the view. Such a segment has no width to show, and dividing by the length would fail.
        if (len < 1e-6f) {
            continue;
        }
        // Scales side to half the width. With dir (4, 0, 0), toCam (0, 0, 3) and width 0.5, side
        // is (0, -12, 0), its length 12, and the result (0, -0.25, 0); both edges together lie 0.5
        // apart.
        side *= l.width * 0.5f / len;
        glm::vec3 p[4] = {a + side, c + side, c - side, a - side};
        Quad(*Sprites::White(), false, p, uv, l.color, stats);
    }
}

// Each particle a square facing the camera.
void GlRenderer::Impl::DrawParticles(const ParticleSystem& ps, const Camera& cam, Stats& stats) {
    const glm::vec3 camRight = cam.transform().right();
    const glm::vec3 camUp = cam.transform().up();
    const Texture& tex = ps.texture ? *ps.texture : *Sprites::SoftDot();
    const glm::mat4& m = ps.transform().localToWorldMatrix();
    glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem::Particle& part : ps.particles()) {
        // Local particles follow their object, world ones stay where they are. Only the centre
        // passes through the matrix here, as the corners are laid out along the camera's axes to
        // keep the square facing it.
        glm::vec3 c = ps.worldSpace ? part.position : glm::vec3(m * glm::vec4(part.position, 1.0f));
        float h = ps.SizeOf(part) * 0.5f;
        glm::vec3 r = camRight * h, u = camUp * h;
        glm::vec3 p[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
        Quad(tex, ps.additive, p, uv, ps.ColorOf(part), stats);
    }
}

// Draws the queued GUI commands over the finished frame, in the order they are handed out. It
// binds the framebuffer the cameras used, so it must follow RenderCameras. Depth is neither tested
// nor written, so later commands simply cover earlier ones.
void GlRenderer::RenderGui() {
    DriverAllocations quiet;
    Impl& d = *impl_;
    std::vector<Gui::Command> commands = Gui::TakeSorted();
    if (commands.empty()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.drawn);
    glViewport(0, 0, d.frameWidth, d.frameHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Screen pixels with the origin at the top left, y down.
    d.viewProj = glm::ortho(0.0f, static_cast<float>(d.frameWidth),
                            static_cast<float>(d.frameHeight), 0.0f, -1.0f, 1.0f);
    d.quads.texture = nullptr;
    Font& font = Font::Default();
    const glm::vec2 uvFull[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Gui::Command& c : commands) {
        const GuiRect& r = c.rect;
        if (c.kind == Gui::Command::Kind::Texture) {
            glm::vec3 p[4] = {{r.x, r.y, 0},
                              {r.x + r.width, r.y, 0},
                              {r.x + r.width, r.y + r.height, 0},
                              {r.x, r.y + r.height, 0}};
            d.Quad(*c.texture, false, p, uvFull, c.color, stats_);
            continue;
        }
        TextLayout layout = LayoutText(font, c.text, static_cast<float>(c.fontSize),
                                       AlignmentOf(c.alignment), c.alignment);
        // The anchor is the point of the rectangle that the text is aligned to: its left edge,
        // middle or right edge across, and its top, middle or bottom down. The layout places the
        // glyphs relative to it.
        float ax = r.x, ay = r.y;
        switch (AlignmentOf(c.alignment)) {
            case TextAlignment::Left:
                break;
            case TextAlignment::Center:
                ax += r.width * 0.5f;
                break;
            case TextAlignment::Right:
                ax += r.width;
                break;
        }
        // The alignments are numbered row by row, three to a row: value 4 gives row 1, so a
        // rectangle 40 high moves the anchor down by 20.
        int row = static_cast<int>(c.alignment) / 3;  // upper, middle, lower
        ay += row == 0 ? 0.0f : (row == 1 ? r.height * 0.5f : r.height);
        const Texture& atlas = *font.atlas();
        for (const LaidGlyph& g : layout.glyphs) {
            // Glyph boxes have y up while the GUI has y down, so heights are subtracted. With the
            // anchor at 100 and a glyph from -2 to 10, the top edge lies at 90 and the bottom at
            // 102.
            glm::vec3 p[4] = {{ax + g.min.x, ay - g.max.y, 0},
                              {ax + g.max.x, ay - g.max.y, 0},
                              {ax + g.max.x, ay - g.min.y, 0},
                              {ax + g.min.x, ay - g.min.y, 0}};
            glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
            d.Quad(atlas, false, p, uv, c.color, stats_);
        }
    }
    d.Flush(stats_);
    glBindVertexArray(0);
    // Depth writing is turned on again, because a later clear of the depth buffer depends on it.
    glDepthMask(GL_TRUE);
}

void GlRenderer::Flush() {
    // One frame in flight: the driver finishes the last frame before this one is
    // queued behind it, so its command data never piles up frame upon frame.
    Impl& d = *impl_;
    // The new fence is made before the wait and the old one waited for after the commands are
    // sent. Frame 5 is thus already queued while the CPU waits for frame 4, and the GPU has work
    // in the meantime.
    GLsync queued = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    d.WaitFor(d.inFlight);
    d.inFlight = queued;
}

// Takes effect at the next RenderCameras, which copies target to drawn. A frame already drawn is
// still shown and read from where it lies.
void GlRenderer::DrawIntoWindow(bool window) {
    impl_->target = window ? 0 : impl_->fbo;
}

bool GlRenderer::drawingIntoWindow() const {
    return impl_->target == 0;
}

// Copies the offscreen frame to the window, leaving the swap to the caller. The offscreen
// framebuffer is bound again at the end of either path.
void GlRenderer::Present(int drawableWidth, int drawableHeight) {
    Impl& d = *impl_;
    if (d.drawn == 0) {
        return;  // drawn where it is shown
    }
    Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // Bars only where the frame does not cover the window.
    if (box.x != 0 || box.y != 0 || box.width != drawableWidth || box.height != drawableHeight) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Unscaled, filtering changes nothing, and a nearest blit is a plain copy for the driver.
    const bool unscaled = box.width == d.frameWidth && box.height == d.frameHeight;
    // The present program is used only for scaling. Without it, or when the sizes agree, the blit
    // below does the work, with linear filtering only where pixels are stretched or shrunk.
    if (!unscaled && d.present.id != 0) {
        d.DrawScaled(box);
        glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBlitFramebuffer(0, 0, d.frameWidth, d.frameHeight, box.x, box.y, box.x + box.width,
                      box.y + box.height, GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
}

// Reads back the last frame as RGBA with the top row first. This waits for the GPU to finish
// drawing. On failure it returns false and leaves the picture untouched, since out is filled only
// after the error check.
bool GlRenderer::ReadFrame(Image& out, std::string* error) {
    DriverAllocations quiet;
    Impl& d = *impl_;
    const int w = d.frameWidth, h = d.frameHeight;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    // A frame drawn into the window is read from its back buffer, before the swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.drawn);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    GLenum err = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, d.drawn);
    if (err != GL_NO_ERROR) {
        if (error) {
            *error = "reading the frame back failed (GL error " + std::to_string(err) + ")";
        }
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(raw.size());
    // OpenGL hands the rows over bottom first; pictures are stored top first.
    const size_t row = static_cast<size_t>(w) * 4;
    // Reverses the rows: in a picture three rows high, output row 0 comes from row 2, row 1 stays
    // and row 2 comes from row 0.
    for (int y = 0; y < h; ++y) {
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row),
                    row,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    // The frame is opaque; blending left alpha below one where glass was drawn.
    for (size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return true;
}

}  // namespace zx
