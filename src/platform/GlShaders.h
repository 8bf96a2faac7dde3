#pragma once
// The renderer's shaders: their sources, and building them into programs with
// the uniforms the renderer sets. Needs a current GL context.

#include <string>
#include <vector>

namespace zx {

struct ShaderSources {
    std::string meshVertex, meshFragment;
    std::string meshPlainFragment;  ///< meshes without a texture
    std::string quadVertex, quadFragment;
    std::string solidVertex, solidFragment;
    std::string presentVertex, presentFragment;  ///< the frame scaled into a window
    static ShaderSources Standard();
};

namespace gl {

/// A linked program and where its uniforms are (-1 for those it does not have).
struct Program {
    unsigned id = 0;
    int model = -1, viewProj = -1, normalMat = -1, tint = -1, lit = -1, lightDir = -1,
        lightColor = -1, ambient = -1, tex = -1, useTex = -1, mvp = -1, frame = -1;
    void Locate();
};

/// One program to build: its two stages' sources and the name its complaints carry.
struct ProgramSource {
    std::string vertex, fragment, name;
};

/// A built program, or 0 with why it is not: "NAME vertex shader did not compile: ...",
/// "NAME fragment shader did not compile: ..." or "NAME shader did not link: ...".
struct Built {
    unsigned id = 0;
    std::string log;
};

/// Builds the programs together, one result for each in their order: every shader is
/// compiled (a source two programs share, once) and every program linked before the
/// driver is asked about any; a shader's own status and log are read only for a
/// program that did not link.
std::vector<Built> BuildAll(const std::vector<ProgramSource>& programs);

}  // namespace gl
}  // namespace zx
