/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms
 * through cached locations. A failed compile or link throws with the driver's log, after freeing
 * the GL objects made so far. The setters act on the program in use, so Use comes before Set.
 */
#include "Engine/Render/GL/GLProgram.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The driver may report a log length of 0; one zeroed char still gives the message a valid
        // empty string.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("The {0} shader of {1} does not compile: {2}",
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log.data()));
    }
    return shader;
}

}  // namespace

GLProgram::GLProgram(const char* name, const char* vertexSource, const char* fragmentSource) : _name(name) {
    GLuint vs = Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare handle, so a failing fragment stage has to free it here.
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // A throwing constructor gets no destructor call, so the program is deleted by hand.
        glDeleteProgram(_program);
        throw std::runtime_error(fmt::format("The shaders of {0} do not link: {1}", _name, log.data()));
    }
}

GLProgram::~GLProgram() {
    if (_program) glDeleteProgram(_program);
}

GLint GLProgram::Location(const char* uniform) {
    auto found = _locations.find(uniform);
    if (found != _locations.end()) return found->second;
    GLint location = glGetUniformLocation(_program, uniform);
    // A uniform the linker dropped gives -1, which is cached too; glUniform calls ignore that
    // location.
    _locations.emplace(uniform, location);
    return location;
}

void GLProgram::Set(const char* uniform, const Matrix4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void GLProgram::Set(const char* uniform, const glm::mat3& m) {
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace Engine
