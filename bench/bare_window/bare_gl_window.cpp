// The yardstick for start-up: an SDL window with the game's kind of OpenGL context that only
// clears, swaps and closes. `bare_gl_window [FRAMES] [WxH] [PROGRAMS]` (default 1 frame,
// 1280x720, no programs); with EMBERPATH_MARK_FIRST_FRAME set it tells stderr when its first frame
// is shown, as the game does. PROGRAMS one-colour shader programs each draw a triangle on the
// first frame: the least a frame that draws at all costs the driver (memory, with a warm or an
// empty shader cache).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A full-screen triangle from each of `count` programs that differ in their colour only.
void DrawWithPrograms(int count) {
    if (count <= 0) return;
    const char* vertex =
        "#version 330 core\nvoid main() {\n"
        "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
        "    gl_Position = vec4(p, 0.0, 1.0);\n}\n";
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    for (int i = 0; i < count; ++i) {
        char fragment[160];
        std::snprintf(fragment, sizeof fragment,
                      "#version 330 core\nout vec4 color;\nvoid main() { color = vec4(%d.0 / 64.0, 0.3, 0.2, 1.0); }\n", i);
        GLuint program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, vertex));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragment));
        glLinkProgram(program);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glFlush();
}

}  // namespace

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    int width = 1280, height = 720;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: bare_gl_window [FRAMES] [WxH] [PROGRAMS]\n");
        return 2;
    }
    int programs = argc > 3 ? std::atoi(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "error: SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "error: window or OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.05f, 0.04f, 0.08f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (i == 0) DrawWithPrograms(programs);
        SDL_GL_SwapWindow(window);
        if (i == 0 && std::getenv("EMBERPATH_MARK_FIRST_FRAME"))
            std::fprintf(stderr, "first frame shown after %.0f ms\n",
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
