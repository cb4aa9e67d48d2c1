// Builds the renderer's programs; a failure names the program and carries the driver's message.
#include "platform/render/GlShader.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <vector>

// Turns a pair of shader bodies into a linked program. Build compiles the vertex stage, then the
// fragment stage, links both and keeps just the program; a failure is logged and the objects made
// on the way are deleted. useEs has to be set before the first Build, because Compile picks the
// prefix from it.
bool GlShader::useEs = false;

namespace {
const char* const kDesktopPrefix = "#version 330 core\n";
const char* const kEsPrefix = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
// The driver's message about a shader or program, through the matching pair of GL queries.
template <class GetIv, class GetLog> std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // One character at least, so the result is a terminated string even when the driver reports a
    // length of 0.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, text.data());
    return text.data();
}
} // namespace

GlShader::~GlShader() {
    if (program_ && gl.DeleteProgram) gl.DeleteProgram(program_);
}

GLuint GlShader::Compile(GLenum stage, const char* body) {
    GLuint shader = gl.CreateShader(stage);
    // #version must come first in the source, so the prefix leads the two strings GL joins; null
    // lengths mean both are zero-terminated.
    const char* parts[2] = {useEs ? kEsPrefix : kDesktopPrefix, body};
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Render: shader " + name_ + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + InfoLog(shader, gl.GetShaderiv, gl.GetShaderInfoLog));
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlShader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    name_ = name;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentBody) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    gl.LinkProgram(program_);
    // Attached shaders are merely marked here, and GL frees them along with the program, so
    // deleting the program later is enough.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Render: shader " + name_ +
                   " does not link: " + InfoLog(program_, gl.GetProgramiv, gl.GetProgramInfoLog));
        gl.DeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void GlShader::Use() const {
    gl.UseProgram(program_);
}

GLint GlShader::Uniform(const char* uniformName) const {
    return gl.GetUniformLocation(program_, uniformName);
}
