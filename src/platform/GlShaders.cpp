#include "platform/GlShaders.h"

#include <GLES3/gl3.h>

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

GLuint LinkProgram(const std::string& vs, const std::string& fs, const std::string& name,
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

unsigned Link(const std::string& vertexSource, const std::string& fragmentSource,
              const std::string& name, std::string* log) {
    return LinkProgram(vertexSource, fragmentSource, name, log);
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
