// One linked GL program built from a single shader body, prefixed for desktop GL 3.3 core or GLES 3.
#pragma once

#include "platform/render/GlApi.h"

#include <string>

class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // Compiles and links; false with the compiler's message in the log. Bodies carry no #version line.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    void Use() const;
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* uniformName) const;
    GLuint id() const { return program_; }

    // Set once by the window from the context it made: GLES 3 contexts need a different prefix.
    static bool useEs;

private:
    GLuint Compile(GLenum stage, const char* body);
    std::string name_;
    GLuint program_ = 0;
};
