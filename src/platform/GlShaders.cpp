#include "platform/GlShaders.h"

#include <GLES3/gl3.h>

#include <utility>

namespace zx {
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

// The finished frame drawn over the window's letterbox, filtered as it scales: one
// strip of four corners made from the vertex number, with no vertex data at all.
constexpr const char* kPresentVertex = R"(#version 300 es
out highp vec2 vUV;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kPresentFragment = R"(#version 300 es
precision highp float;
in highp vec2 vUV;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texture(uFrame, vUV);
}
)";

std::string InfoLog(GLuint object, bool program) {
    char buffer[2048] = {0};
    if (program) {
        glGetProgramInfoLog(object, sizeof(buffer) - 1, nullptr, buffer);
    } else {
        glGetShaderInfoLog(object, sizeof(buffer) - 1, nullptr, buffer);
    }
    return buffer;
}

// One shader object for each distinct source of a stage: the meshes' two programs share
// their vertex shader, compiled once.
struct ShaderCache {
    struct Entry {
        GLenum type;
        const std::string* source;
        GLuint shader;
    };
    std::vector<Entry> entries;

    GLuint Get(GLenum type, const std::string& source) {
        for (const Entry& e : entries) {
            if (e.type == type && *e.source == source) {
                return e.shader;
            }
        }
        GLuint s = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        entries.push_back({type, &source, s});
        return s;
    }

    ~ShaderCache() {
        for (const Entry& e : entries) {
            glDeleteShader(e.shader);
        }
    }
};

// Why a program did not link: a stage that did not compile is named with the compiler's
// complaint (the vertex shader first), otherwise the linker's.
std::string LinkFailure(GLuint program, GLuint vertex, GLuint fragment, const std::string& name) {
    for (const auto& [shader, stage] : {std::pair{vertex, " vertex"}, {fragment, " fragment"}}) {
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == 0) {
            return name + stage + " shader did not compile: " + InfoLog(shader, false);
        }
    }
    return name + " shader did not link: " + InfoLog(program, true);
}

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
    s.presentVertex = kPresentVertex;
    s.presentFragment = kPresentFragment;
    return s;
}

namespace gl {

std::vector<Built> BuildAll(const std::vector<ProgramSource>& programs) {
    // Every compile and link is issued before any status is asked: asking is a wait for
    // the driver (in the browser a round trip to the GPU process), and asked one program
    // at a time the waits add up where issued together the work overlaps.
    ShaderCache shaders;
    struct Pending {
        GLuint program, vertex, fragment;
    };
    std::vector<Pending> pending;
    pending.reserve(programs.size());
    for (const ProgramSource& source : programs) {
        const GLuint v = shaders.Get(GL_VERTEX_SHADER, source.vertex);
        const GLuint f = shaders.Get(GL_FRAGMENT_SHADER, source.fragment);
        const GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        pending.push_back({p, v, f});
    }
    std::vector<Built> built(programs.size());
    for (size_t i = 0; i < programs.size(); ++i) {
        const Pending& p = pending[i];
        GLint linked = 0;
        glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
        if (linked != 0) {
            built[i].id = p.program;  // its shaders, deleted with the batch, go with it
        } else {
            built[i].log = LinkFailure(p.program, p.vertex, p.fragment, programs[i].name);
            glDeleteProgram(p.program);
        }
    }
    return built;
}

void Program::Locate() {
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
    frame = glGetUniformLocation(id, "uFrame");
}

}  // namespace gl
}  // namespace zx
