/*
 * Builds an OpenGL program from a vertex and a fragment source and remembers its uniform
 * locations. Build adapts each source to the kind of context in use, compiles both, links them and
 * reports the first failure as text. The program is owned by the object and deleted with it.
 */
#include "frontend/sdl/shader_program.h"

#include <vector>

namespace ember::gl {

// For OpenGL ES the whole first line is replaced, so a source must have its #version line there
// and nothing else. The precision lines are needed because ES fragment shaders have no default
// precision for float or sampler2DShadow.
std::string AdaptShaderSource(const char* source, bool es) {
    std::string s(source);
    if (!es) return s;
    size_t eol = s.find('\n');
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2DShadow;\n" +
           (eol == std::string::npos ? std::string() : s.substr(eol + 1));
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
        // The extra zeroed byte keeps the text terminated even when the driver reports a log
        // length of 0.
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

bool ShaderProgram::Build(const char* vs, const char* fs, std::string* error) {
    bool es = !epoxy_is_desktop_gl();
    GLuint v = Compile(GL_VERTEX_SHADER, AdaptShaderSource(vs, es), error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, AdaptShaderSource(fs, es), error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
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

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A name the program does not use gives -1, which is cached too; GL ignores uniform writes to
    // location -1.
    locations_.emplace(name, loc);
    return loc;
}

}  // namespace ember::gl
