#include "platform/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
#include "platform/DriverAllocations.h"
#include "platform/Font.h"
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
uint32_t gGeneration = 0;
}
uint32_t ContextGeneration() {
    return gGeneration;
}
void SetContextGeneration(uint32_t generation) {
    gGeneration = generation;
}
void ReleaseTexture(GpuHandle& h) {
    if (h.context != 0 && h.context == gGeneration && h.object != 0) {
        GLuint t = h.object;
        glDeleteTextures(1, &t);
    }
    h = GpuHandle{};
}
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

// Meshes are drawn in instanced batches: every copy of one mesh with the same
// material state in a single call, each instance carrying its own matrices and tint.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 aMVP;
layout(location = 8) in mat3 aNormalMat;
layout(location = 11) in vec4 aTint;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec2 vUV;
void main() {
    vec3 n = normalize(aNormalMat * aNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * d, uLit);
    vColor = vec4(aColor.rgb * aTint.rgb * light, aColor.a * aTint.a);
    vUV = aUV;
    gl_Position = aMVP * vec4(aPos, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
uniform float uUseTex;
out vec4 fragColor;
void main() {
    vec4 t = mix(vec4(1.0), texture(uTex, vUV), uUseTex);
    fragColor = vColor * t;
}
)";

// Untextured meshes (nearly all of them) skip the texture fetch, which is
// costly per pixel on a software rasteriser.
constexpr const char* kMeshPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUV);
}
)";

// The plain shader everything falls back to: positions and vertex colours, nothing else.
constexpr const char* kSolidVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
uniform vec4 uTint;
out vec4 vColor;
void main() {
    vColor = aColor * uTint;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

constexpr const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// One drawn copy of a mesh: what the instanced mesh shader reads per instance.
struct MeshInstance {
    glm::mat4 mvp;
    glm::mat3 normalMat;
    glm::vec4 tint;
};
constexpr GLuint kInstanceLocation = 4;  // aMVP (4 columns), aNormalMat (3), aTint
constexpr GLuint kInstanceLocations = 8;

// A mesh vertex compared by its exact bits, so only true copies are merged.
struct VertexKey {
    std::array<uint32_t, sizeof(MeshVertex) / 4> bits;
    explicit VertexKey(const MeshVertex& v) { std::memcpy(bits.data(), &v, sizeof v); }
    bool operator==(const VertexKey&) const = default;
};
static_assert(sizeof(MeshVertex) % 4 == 0);
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t b : k.bits) {
            h = (h ^ b) * 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

GLuint Compile(GLenum type, const std::string& source, const std::string& name, std::string* log) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char buffer[2048] = {0};
        glGetShaderInfoLog(s, sizeof(buffer) - 1, nullptr, buffer);
        *log = name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader did not compile: " + buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& vs, const std::string& fs, const std::string& name,
            std::string* log) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name, log);
    if (v == 0) {
        return 0;
    }
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name, log);
    if (f == 0) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char buffer[2048] = {0};
        glGetProgramInfoLog(p, sizeof(buffer) - 1, nullptr, buffer);
        *log = name + " shader did not link: " + buffer;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct Program {
    GLuint id = 0;
    GLint model = -1, viewProj = -1, normalMat = -1, tint = -1, lit = -1, lightDir = -1,
          lightColor = -1, ambient = -1, tex = -1, useTex = -1, mvp = -1;
    void Locate() {
        model = glGetUniformLocation(id, "uModel");
        viewProj = glGetUniformLocation(id, "uViewProj");
        normalMat = glGetUniformLocation(id, "uNormalMat");
        tint = glGetUniformLocation(id, "uTint");
        lit = glGetUniformLocation(id, "uLit");
        lightDir = glGetUniformLocation(id, "uLightDir");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        tex = glGetUniformLocation(id, "uTex");
        useTex = glGetUniformLocation(id, "uUseTex");
        mvp = glGetUniformLocation(id, "uMVP");
    }
};

// Something blended, drawn back to front after the opaque meshes.
struct Blended {
    enum class Kind { Mesh, Sprite, Text, Line, Particles };
    Kind kind;
    float depth;
    int order;     // ties: sorting order of sprites, then creation order
    size_t index;  // meshes: their instance in the camera's instance buffer
    const Component* item;
};

}  // namespace

ShaderSources ShaderSources::Standard() {
    ShaderSources s;
    s.meshVertex = kMeshVertex;
    s.meshFragment = kMeshFragment;
    s.meshPlainFragment = kMeshPlainFragment;
    s.quadVertex = kQuadVertex;
    s.quadFragment = kQuadFragment;
    s.solidVertex = kSolidVertex;
    s.solidFragment = kSolidFragment;
    return s;
}

struct GlRenderer::Impl {
    Program mesh, meshPlain, quad, solid;
    const Program* meshActive = nullptr;
    bool meshFallback = false, quadFallback = false;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    GLuint quadVao = 0, quadVbo = 0;
    std::vector<QuadVertex> batch;
    const Texture* batchTexture = nullptr;
    bool batchAdditive = false;
    glm::mat4 viewProj{1.0f};
    uint32_t generation = 0;
    // What the mesh program has bound now, to skip repeating it draw after draw.
    const Mesh* boundMesh = nullptr;
    float litSet = -1.0f;
    float useTexSet = -1.0f;
    bool cullSet = false;
    GLenum frontSet = 0;
    // Per camera: the instances of every mesh it draws, uploaded in one go.
    GLuint instanceVbo = 0;
    std::vector<MeshInstance> instances;
    int batches = 0;
    // Scratch space of Upload.
    std::vector<MeshVertex> uniqueVertices;
    std::vector<uint32_t> indices;
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> vertexIndex;

    void BindTexture(const Texture& t) {
        if (t.gpu.context != generation || t.gpu.object == 0) {
            GLuint id = 0;
            glGenTextures(1, &id);
            t.gpu = GpuHandle{id, 0, generation, 0};
        }
        glBindTexture(GL_TEXTURE_2D, t.gpu.object);
        if (t.gpu.revision != t.revision()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t.pixels().data());
            GLint mag = t.smooth ? GL_LINEAR : GL_NEAREST;
            GLint min = mag;
            if (t.mipmaps) {
                glGenerateMipmap(GL_TEXTURE_2D);
                min = t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t.gpu.revision = t.revision();
        }
    }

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

    // The triangles stay as the mesh lists them; only corners that are equal in every
    // attribute (the two triangles of a box face, the fan of a disc) share one vertex.
    void Upload(const Mesh& m) {
        uniqueVertices.clear();
        indices.clear();
        vertexIndex.clear();
        indices.reserve(m.vertices.size());
        for (const MeshVertex& v : m.vertices) {
            auto [it, added] =
                vertexIndex.try_emplace(VertexKey(v), static_cast<uint32_t>(uniqueVertices.size()));
            if (added) {
                uniqueVertices.push_back(v);
            }
            indices.push_back(it->second);
        }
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
    }

    // The view mirrors z, so faces wound counter-clockwise round their outward
    // normal show clockwise on screen; a mirroring transform turns that round again.
    static GLenum FrontFaceOf(const glm::mat4& model) {
        return glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW;
    }

    static bool Textured(const MeshRenderer& r) { return r.material.texture && r.mesh->hasUVs; }

    // Sets what a whole batch shares: the mesh, culling, winding, lighting and texture.
    void SetMeshState(const MeshRenderer& r, GLenum front) {
        const Mesh& m = *r.mesh;
        const Material& mat = r.material;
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
        if (meshFallback) {
            return;
        }
        bool textured = Textured(r);
        const Program& program = textured || meshPlain.id == 0 ? mesh : meshPlain;
        if (&program != meshActive) {
            glUseProgram(program.id);
            meshActive = &program;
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
        if (m.vertices.empty()) {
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
        return {viewProj * model, glm::mat3(glm::inverseTranspose(model)),
                r.material.color * r.color};
    }

    // Instances [first, first + count) of the uploaded buffer, all sharing the state of `r`.
    void DrawBatch(const MeshRenderer& r, GLenum front, size_t first, size_t count) {
        const Mesh& m = *r.mesh;
        if (m.vertices.empty() || count == 0) {
            return;
        }
        SetMeshState(r, front);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = sizeof(MeshInstance);
        const size_t base = first * sizeof(MeshInstance);
        auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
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

    void UploadInstances() {
        if (instances.empty()) {
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                     instances.data(), GL_STREAM_DRAW);
    }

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

    void Flush(GlRenderer::Stats& stats) {
        if (batch.empty() || batchTexture == nullptr) {
            batch.clear();
            return;
        }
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
            BindTexture(*batchTexture);
        }
        glBlendFunc(GL_SRC_ALPHA, batchAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (cullSet) {
            glDisable(GL_CULL_FACE);
            cullSet = false;
        }
        glBindVertexArray(quadVao);
        boundMesh = nullptr;
        meshActive = nullptr;
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(QuadVertex)),
                     batch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        ++stats.quadBatches;
        batch.clear();
    }

    void Quad(const Texture& tex, bool additive, const glm::vec3 p[4], const glm::vec2 uv[4],
              glm::vec4 color, GlRenderer::Stats& stats) {
        if (batchTexture != &tex || batchAdditive != additive) {
            Flush(stats);
            batchTexture = &tex;
            batchAdditive = additive;
        }
        for (int i : {0, 1, 2, 0, 2, 3}) {
            batch.push_back({p[i], uv[i], color});
        }
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(const ShaderSources& sources, std::string* error) {
    static uint32_t generations = 0;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    Impl& d = *r->impl_;
    d.generation = ++generations;
    gl::SetContextGeneration(d.generation);

    std::string log;
    d.solid.id = Link(sources.solidVertex, sources.solidFragment, "plain", &log);
    if (d.solid.id == 0) {
        if (error) {
            *error = "the graphics driver rejected the plain shader (" + log + ")";
        }
        Log::Line("ERROR: " + log);
        gl::SetContextGeneration(0);
        return nullptr;
    }
    d.solid.Locate();
    d.mesh.id = Link(sources.meshVertex, sources.meshFragment, "mesh", &log);
    if (d.mesh.id == 0) {
        Log::Line("ERROR: " + log + " -- meshes are drawn unlit in their plain colours");
        d.meshFallback = true;
        r->fallback_ = true;
    } else {
        d.mesh.Locate();
        d.meshPlain.id =
            Link(sources.meshVertex, sources.meshPlainFragment, "untextured mesh", &log);
        if (d.meshPlain.id == 0) {
            Log::Line("WARNING: " + log + " -- untextured meshes use the textured shader");
        } else {
            d.meshPlain.Locate();
        }
    }
    d.quad.id = Link(sources.quadVertex, sources.quadFragment, "sprite", &log);
    if (d.quad.id == 0) {
        Log::Line("ERROR: " + log + " -- sprites and text are drawn as plain rectangles");
        d.quadFallback = true;
        r->fallback_ = true;
    } else {
        d.quad.Locate();
    }

    glGenFramebuffers(1, &d.fbo);
    glGenRenderbuffers(1, &d.colorRb);
    glGenRenderbuffers(1, &d.depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, d.colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Screen::kWidth, Screen::kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, d.depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Screen::kWidth, Screen::kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, d.colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d.depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) {
            *error = "the graphics driver cannot make a 768 x 1024 frame to draw into";
        }
        return nullptr;
    }

    glGenVertexArrays(1, &d.quadVao);
    glGenBuffers(1, &d.quadVbo);
    glGenBuffers(1, &d.instanceVbo);
    glBindVertexArray(d.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.quadVbo);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, Screen::kWidth, Screen::kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return r;
}

GlRenderer::~GlRenderer() {
    Impl& d = *impl_;
    for (GLuint p : {d.mesh.id, d.meshPlain.id, d.quad.id, d.solid.id}) {
        if (p != 0) {
            glDeleteProgram(p);
        }
    }
    glDeleteFramebuffers(1, &d.fbo);
    glDeleteRenderbuffers(1, &d.colorRb);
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

void GlRenderer::RenderCameras() {
    DriverAllocations quiet;
    Impl& d = *impl_;
    stats_ = Stats{};
    d.batches = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, Screen::kWidth, Screen::kHeight);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Camera*> cameras;
    for (Camera* c : RenderList<Camera>::Items()) {
        if (c->isActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    std::vector<Blended> blended;
    for (Camera* camPtr : cameras) {
        const Camera& cam = *camPtr;
        ++stats_.cameras;
        if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == Camera::ClearFlags::DepthOnly) {
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        d.viewProj = cam.ViewProjectionMatrix();
        const Frustum frustum(d.viewProj);
        const glm::vec3 camPos = cam.transform().position();
        const glm::vec3 camRight = cam.transform().right();
        const glm::vec3 camUp = cam.transform().up();
        const glm::vec3 camForward = cam.transform().forward();

        // Opaque meshes, nearest first so the depth test spares llvmpipe the hidden pixels.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        d.UseMeshProgram();
        blended.clear();
        opaque_.clear();
        d.instances.clear();
        int order = 0;
        const auto& meshes = RenderList<MeshRenderer>::Items();
        for (size_t i = 0; i < meshes.size(); ++i) {
            const MeshRenderer& r = *meshes[i];
            if (!r.mesh || !Visible(r, cam)) {
                continue;
            }
            Aabb box = r.bounds();
            if (!frustum.Intersects(box)) {
                ++stats_.meshesCulled;
                continue;
            }
            glm::vec4 tint = r.material.color * r.color;
            if (r.material.transparent || tint.a < 1.0f) {
                blended.push_back({Blended::Kind::Mesh, cam.DepthOf(box.center()), order++,
                                   d.instances.size(), &r});
                if (!d.meshFallback) {
                    d.instances.push_back(d.InstanceOf(r, r.transform().localToWorldMatrix()));
                }
                continue;
            }
            opaque_.push_back({cam.DepthOf(box.center()), &r, 0, 0});
        }
        std::sort(opaque_.begin(), opaque_.end(),
                  [](const OpaqueItem& a, const OpaqueItem& b) { return a.depth < b.depth; });
        if (d.meshFallback) {
            for (const OpaqueItem& o : opaque_) {
                d.DrawMeshPlain(*o.renderer, o.renderer->material.color * o.renderer->color);
                ++stats_.meshesDrawn;
            }
        } else {
            // Copies that share a mesh and its state form one batch. Batches keep the
            // order of their nearest copy and copies stay nearest first inside them, so
            // the depth test still spares llvmpipe most hidden pixels.
            batchKeys_.clear();
            for (OpaqueItem& o : opaque_) {
                const MeshRenderer& r = *o.renderer;
                o.front = Impl::FrontFaceOf(r.transform().localToWorldMatrix());
                BatchKey key{r.mesh.get(), Impl::Textured(r) ? r.material.texture.get() : nullptr,
                             r.material.lit, r.material.doubleSided, o.front};
                auto [it, added] = batchKeys_.try_emplace(key, batchKeys_.size());
                o.batch = static_cast<uint32_t>(it->second);
            }
            std::stable_sort(
                opaque_.begin(), opaque_.end(),
                [](const OpaqueItem& a, const OpaqueItem& b) { return a.batch < b.batch; });
            const size_t firstOpaque = d.instances.size();
            for (const OpaqueItem& o : opaque_) {
                d.instances.push_back(
                    d.InstanceOf(*o.renderer, o.renderer->transform().localToWorldMatrix()));
            }
            d.UploadInstances();
            for (size_t k = 0; k < opaque_.size();) {
                size_t end = k + 1;
                while (end < opaque_.size() && opaque_[end].batch == opaque_[k].batch) {
                    ++end;
                }
                d.DrawBatch(*opaque_[k].renderer, opaque_[k].front, firstOpaque + k, end - k);
                stats_.meshesDrawn += static_cast<int>(end - k);
                k = end;
            }
        }

        // Everything blended, back to front.
        const auto& sprites = RenderList<SpriteRenderer>::Items();
        for (size_t i = 0; i < sprites.size(); ++i) {
            const SpriteRenderer& s = *sprites[i];
            if (!Visible(s, cam) || s.color.a <= 0.0f) {
                continue;
            }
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
            blended.push_back(
                {Blended::Kind::Text, cam.DepthOf(t.transform().position()), 0, i, &t});
        }
        const auto& lines = RenderList<LineRenderer>::Items();
        for (size_t i = 0; i < lines.size(); ++i) {
            const LineRenderer& l = *lines[i];
            if (!Visible(l, cam) || l.positions.size() < 2) {
                continue;
            }
            blended.push_back(
                {Blended::Kind::Line, cam.DepthOf(l.transform().position()), 0, i, &l});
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
        std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            if (a.depth != b.depth) {
                return a.depth > b.depth;
            }
            return a.order < b.order;
        });

        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        d.batchTexture = nullptr;
        const Texture& white = *Sprites::White();
        for (const Blended& b : blended) {
            switch (b.kind) {
                case Blended::Kind::Mesh: {
                    d.Flush(stats_);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    d.UseMeshProgram();
                    const auto& r = static_cast<const MeshRenderer&>(*b.item);
                    if (d.meshFallback) {
                        d.DrawMeshPlain(r, r.material.color * r.color);
                    } else {
                        d.DrawBatch(r, Impl::FrontFaceOf(r.transform().localToWorldMatrix()),
                                    b.index, 1);
                    }
                    ++stats_.meshesDrawn;
                    break;
                }
                case Blended::Kind::Sprite: {
                    const auto& s = static_cast<const SpriteRenderer&>(*b.item);
                    const glm::mat4& m = s.transform().localToWorldMatrix();
                    float x0 = -s.pivot.x * s.size.x, x1 = (1.0f - s.pivot.x) * s.size.x;
                    float y0 = -s.pivot.y * s.size.y, y1 = (1.0f - s.pivot.y) * s.size.y;
                    glm::vec3 p[4] = {glm::vec3(m * glm::vec4(x0, y1, 0, 1)),
                                      glm::vec3(m * glm::vec4(x1, y1, 0, 1)),
                                      glm::vec3(m * glm::vec4(x1, y0, 0, 1)),
                                      glm::vec3(m * glm::vec4(x0, y0, 0, 1))};
                    float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
                    glm::vec2 uv[4] = {{u0, 0.0f}, {u1, 0.0f}, {u1, 1.0f}, {u0, 1.0f}};
                    d.Quad(s.sprite ? *s.sprite : white, false, p, uv, s.color, stats_);
                    break;
                }
                case Blended::Kind::Text: {
                    const auto& t = static_cast<const TextMesh&>(*b.item);
                    const TextLayout& layout = t.layout();
                    const glm::mat4& m = t.transform().localToWorldMatrix();
                    const Texture& atlas = *Font::Default().atlas();
                    const float k = t.EffectiveCharacterSize();
                    for (const LaidGlyph& g : layout.glyphs) {
                        glm::vec3 p[4] = {glm::vec3(m * glm::vec4(g.min.x * k, g.max.y * k, 0, 1)),
                                          glm::vec3(m * glm::vec4(g.max.x * k, g.max.y * k, 0, 1)),
                                          glm::vec3(m * glm::vec4(g.max.x * k, g.min.y * k, 0, 1)),
                                          glm::vec3(m * glm::vec4(g.min.x * k, g.min.y * k, 0, 1))};
                        glm::vec2 uv[4] = {
                            g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
                        d.Quad(atlas, false, p, uv, t.color, stats_);
                    }
                    break;
                }
                case Blended::Kind::Line: {
                    const auto& l = static_cast<const LineRenderer&>(*b.item);
                    std::vector<glm::vec3> pts = l.WorldPositions();
                    glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (size_t i = 0; i + 1 < pts.size(); ++i) {
                        glm::vec3 a = pts[i], c = pts[i + 1];
                        glm::vec3 dir = c - a;
                        glm::vec3 toCam = cam.orthographic ? -camForward : camPos - (a + c) * 0.5f;
                        glm::vec3 side = glm::cross(dir, toCam);
                        float len = glm::length(side);
                        if (len < 1e-6f) {
                            continue;
                        }
                        side *= l.width * 0.5f / len;
                        glm::vec3 p[4] = {a + side, c + side, c - side, a - side};
                        d.Quad(white, false, p, uv, l.color, stats_);
                    }
                    break;
                }
                case Blended::Kind::Particles: {
                    const auto& ps = static_cast<const ParticleSystem&>(*b.item);
                    const Texture& tex = ps.texture ? *ps.texture : *Sprites::SoftDot();
                    const glm::mat4& m = ps.transform().localToWorldMatrix();
                    glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                    for (const ParticleSystem::Particle& part : ps.particles()) {
                        glm::vec3 c = ps.worldSpace ? part.position
                                                    : glm::vec3(m * glm::vec4(part.position, 1.0f));
                        float h = ps.SizeOf(part) * 0.5f;
                        glm::vec3 r = camRight * h, u = camUp * h;
                        glm::vec3 p[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
                        d.Quad(tex, ps.additive, p, uv, ps.ColorOf(part), stats_);
                    }
                    break;
                }
            }
        }
        d.Flush(stats_);
        glDepthMask(GL_TRUE);
    }
    stats_.meshBatches = d.batches;
    glBindVertexArray(0);
}

void GlRenderer::RenderGui() {
    DriverAllocations quiet;
    Impl& d = *impl_;
    std::vector<Gui::Command> commands = Gui::TakeSorted();
    if (commands.empty()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, Screen::kWidth, Screen::kHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Screen pixels with the origin at the top left, y down.
    d.viewProj = glm::ortho(0.0f, static_cast<float>(Screen::kWidth),
                            static_cast<float>(Screen::kHeight), 0.0f, -1.0f, 1.0f);
    d.batchTexture = nullptr;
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
        int row = static_cast<int>(c.alignment) / 3;  // upper, middle, lower
        ay += row == 0 ? 0.0f : (row == 1 ? r.height * 0.5f : r.height);
        const Texture& atlas = *font.atlas();
        for (const LaidGlyph& g : layout.glyphs) {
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
    glDepthMask(GL_TRUE);
}

void GlRenderer::Flush() {
    glFlush();
}

void GlRenderer::Present(int drawableWidth, int drawableHeight) {
    Impl& d = *impl_;
    Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // Bars only where the frame does not cover the window.
    if (box.x != 0 || box.y != 0 || box.width != drawableWidth || box.height != drawableHeight) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Unscaled, filtering changes nothing, and a nearest blit is a plain copy for the driver.
    const bool unscaled = box.width == Screen::kWidth && box.height == Screen::kHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBlitFramebuffer(0, 0, Screen::kWidth, Screen::kHeight, box.x, box.y, box.x + box.width,
                      box.y + box.height, GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
}

bool GlRenderer::ReadFrame(Image& out, std::string* error) {
    DriverAllocations quiet;
    Impl& d = *impl_;
    const int w = Screen::kWidth, h = Screen::kHeight;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    GLenum err = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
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
