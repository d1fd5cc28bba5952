// A linked GLSL program with cached uniform locations. Sources are written for "#version 330
// core"; when the context is OpenGL ES the first line is swapped for "#version 300 es" and a
// precision header, so one set of sources serves both.
#pragma once

#include <string>
#include <unordered_map>

#include "frontend/gl/gl_api.h"
#include <glm/glm.hpp>

namespace ember::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's message in `error`. `defines` ("#define X\n" lines) go right
    // after the version line of both sources.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error,
               const std::string& defines = "");
    void Use() const { glUseProgram(program_); }
    GLint Location(const char* name);

    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, const glm::vec2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const glm::vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const glm::vec4& v) {
        glUniform4f(Location(name), v.x, v.y, v.z, v.w);
    }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }
    void Set(const char* name, const glm::mat3& m) {
        glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// A program built on its first use, so that a screen that never draws with it does not pay for
// it (on a software rasteriser each linked program holds its own memory).
class LazyProgram {
public:
    LazyProgram(const char* vertexSource, const char* fragmentSource, std::string defines = "")
        : vertex_(vertexSource), fragment_(fragmentSource), defines_(std::move(defines)) {}
    // Null when it does not build; the first failure's message is kept in Error().
    ShaderProgram* Get();
    bool Built() const { return state_ == State::Built; }
    const std::string& Error() const { return error_; }

private:
    enum class State { NotYet, Built, Failed };
    const char* vertex_;
    const char* fragment_;
    std::string defines_, error_;
    State state_ = State::NotYet;
    ShaderProgram program_;
};

// The source as the running context wants it (desktop core or ES).
std::string AdaptShaderSource(const char* source, bool es, const std::string& defines = "");

}  // namespace ember::gl
