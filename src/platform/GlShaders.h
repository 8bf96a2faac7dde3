#pragma once
// The renderer's shaders: their sources, and building them into programs with
// the uniforms the renderer sets. Needs a current GL context.

#include <string>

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

/// Compiles and links one program; 0 with the driver's complaint in `log`.
unsigned Link(const std::string& vertexSource, const std::string& fragmentSource,
              const std::string& name, std::string* log);

}  // namespace gl
}  // namespace zx
