/*
 * Turns a pair of GLSL sources into one linked program. Build compiles the vertex stage, then the
 * fragment stage, then links; the first step that fails supplies the error text, and the steps
 * after it are skipped. The old program is replaced only once the new one has linked.
 */
#include "engine/render/internal/Shader.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Drivers may write many lines, and an empty log still has to give the message some words.
std::string FirstLine(std::string text) {
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    return text.empty() ? "no details" : text;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    // Passing c_str() ends the text at the first zero byte, so the padding of the buffer stays out
    // of the message.
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + FirstLine(log.c_str());
    glDeleteShader(shader);
    return 0;
}

} // namespace

Shader::~Shader() {
    Release();
}

void Shader::Release() {
    if (m_Program) glDeleteProgram(m_Program);
    m_Program = 0;
}

bool Shader::Build(const char* name, const std::string& vertex, const std::string& fragment) {
    std::string error;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string log(size_t(length > 0 ? length : 1), '\0');
            glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
            error = "link: " + FirstLine(log.c_str());
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The linked program keeps what it needs: an attached shader is only marked here and goes away
    // together with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        Log::Error(std::string("Shader \"") + name + "\" failed (" + error + "): drawing with the magenta fallback");
        return false;
    }
    // From here the id is a new one, and uniform locations read from the old program no longer
    // apply; holders must ask Uniform again.
    Release();
    m_Program = program;
    return true;
}

// Gives -1 without a program, and also for a name the linked program doesn't use; GL silently
// ignores values set at -1.
int Shader::Uniform(const char* name) const {
    return m_Program ? glGetUniformLocation(m_Program, name) : -1;
}

} // namespace engine
