/*
 * Turns shader text into a linked GL program: the first line is adapted to the context, both
 * stages are compiled and linked, and a failure comes back as text with no GL object left behind.
 * LazyProgram puts this off until the first Get and remembers the outcome. Building, looking up a
 * uniform and destroying a built program all call GL, so a context must be current for each.
 */
#include "frontend/gl/shader_program.h"

#include <cstdio>
#include <vector>

namespace ember::gl {

std::string AdaptShaderSource(const char* source, bool es, const std::string& defines) {
    std::string s(source);
    size_t eol = s.find('\n');
    // Everything up to the first newline counts as the version line, so a source must begin with
    // it directly.
    std::string version = eol == std::string::npos ? s : s.substr(0, eol + 1);
    std::string body = eol == std::string::npos ? std::string() : s.substr(eol + 1);
    if (es) {
        version = "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                  "precision highp sampler2DShadow;\n";
    }
    // GLSL wants the version ahead of any define. The defines need their own final newline, or the
    // last would run into the body.
    return version + defines + body;
}

namespace {
GLuint Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // The extra zeroed byte keeps the log a terminated string even when the reported length is
        // 0.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vs, const char* fs, std::string* error,
                          const std::string& defines) {
    bool es = !IsDesktopGl();
    GLuint v = Compile(GL_VERTEX_SHADER, AdaptShaderSource(vs, es, defines), error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, AdaptShaderSource(fs, es, defines), error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // Attached shaders are only marked here and go when the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

ShaderProgram* LazyProgram::Get() {
    if (state_ == State::NotYet) {
        // A failed build is not tried again, so its message prints once.
        state_ = program_.Build(vertex_, fragment_, &error_, defines_) ? State::Built : State::Failed;
        if (state_ == State::Failed) std::fprintf(stderr, "error: shader program: %s\n", error_.c_str());
    }
    return state_ == State::Built ? &program_ : nullptr;
}

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A name the linker dropped gives -1, which is cached too; glUniform calls ignore it, so one
    // set of Set calls can serve several variants.
    locations_.emplace(name, loc);
    return loc;
}

}  // namespace ember::gl
