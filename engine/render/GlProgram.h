// A linked OpenGL shader program: compiled from two sources, with the compiler's message kept when
// either stage or the link fails. Needs a current OpenGL 3.3 context.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; false with `error` set (the driver's log) when it fails.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine
