#pragma once

#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "Engine/Math.h"

namespace Engine {

// One linked shader program and its uniform locations.
class GLProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    GLProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Location(const char* uniform);
    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, Vector2 v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, Vector4 v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, const Color& c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
    void Set(const char* uniform, const Matrix4& m);
    void Set(const char* uniform, const glm::mat3& m);

private:
    GLuint _program = 0;
    std::string _name;
    std::unordered_map<const char*, GLint> _locations;  // keyed by the (literal) name pointer
};

}  // namespace Engine
