// The game in a browser: WebGL2 on the page's canvas, html5.h input, Web Audio, the preference
// file in IndexedDB, and one world step and frame per animation frame of the page. The page
// (page/index.html) shows its own progress until the first frame is drawn. Differs from the
// window: no command line (no scripts, dumps or screenshots; the test hooks below stand in),
// scene loads run in slices on the main thread, "Quit" is hidden, as a page cannot close, and
// the phone vibrates on a slide, a refused slide and a win (a setting turns it off).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>

#include "progress/progress_keys.h"
#include "flow/ui_manager.h"
#include "frontend/gl/frame_renderer.h"
#include "frontend/gl/frame_step.h"
#include "frontend/session/input_script.h"
#include "frontend/session/session.h"
#include "frontend/session/run_options.h"
#include "frontend/web/web_audio.h"
#include "frontend/web/web_input.h"
#include "frontend/web/web_rooms.h"
#include "frontend/web/web_storage.h"
#include "frontend/web/web_view.h"
#include "platform/haptics.h"
#include "platform/node.h"
#include "platform/prefs.h"
#include "platform/state_dump.h"
#include "platform/ui.h"
#include "platform/ui_grid_layout.h"
#include "platform/world.h"

namespace ember::web {
namespace {

struct WebGame {
    RunOptions options;
    std::unique_ptr<World> world;
    std::unique_ptr<gl::FrameRenderer> renderer;
    WebInput input;
    PrefsSync prefs;
    ViewSize view;
    double lastFrameMs = 0;
    bool firstFrameShown = false;
};

WebGame* gGame = nullptr;

EM_JS(void, TellPageFirstFrame, (), {
    if (Module.emberFirstFrame) Module.emberFirstFrame();
});

// What one frame cost the page's thread (step and draw calls), for the benchmark to read.
EM_JS(void, ReportFrameWork, (double ms), { Module.emberFrameWorkMs = ms; });

EM_JS(int, CanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

EM_JS(void, Vibrate, (int pattern), {
    // A tick for a slide, a double knock for a refused one, a flourish for a win.
    var patterns = [[12], [25, 40, 25], [40, 60, 40, 60, 120]];
    if (Module.emberVibrate) Module.emberVibrate(patterns[pattern]);
});

// The main menu as a page can offer it: a page cannot close itself (no "Quit"), and the
// vibration setting shows where the device can vibrate.
void FitMainMenu(World& world, const std::string& scene) {
    if (scene != "MainMenu") return;
    Node* buttons = world.FindNode("Main Buttons");
    Node* menu = buttons ? buttons->Parent() : nullptr;
    if (!menu) return;
    if (Node* quit = menu->FindPath("Main Buttons/Panel/Buttons/Quit"); quit && quit->ActiveSelf()) {
        quit->SetActive(false);
        // The panel closes up over the row it held, in every layout the screen shape may pick.
        auto* grid = quit->Parent()->GetBehaviour<UIGridLayout>();
        Node& panel = *quit->Parent()->Parent();
        float row = grid ? grid->cellSize.y + grid->spacing.y : 0;
        if (auto* rect = panel.GetBehaviour<UIRect>()) rect->sizeDelta.y -= row;
        for (auto& b : panel.Behaviours())
            if (auto* variant = dynamic_cast<UIRectVariant*>(b.get())) variant->sizeDelta.y -= row;
    }
    if (auto* ui = menu->GetBehaviour<UIManager>(); ui && CanVibrate()) ui->OfferVibration();
}

void PlayHaptics(World& world) {
    std::vector<Haptic> pulses = world.Haptics().Take();
    if (pulses.empty()) return;
    if (!SettingIsOn(world.Prefs(), progress_keys::kSettingsVibration)) return;
    // One pattern a frame: the strongest asked for.
    Vibrate(static_cast<int>(*std::max_element(pulses.begin(), pulses.end())));
}

void Frame() {
    WebGame& g = *gGame;
    World& world = *g.world;
    g.view = UpdateView();
    InputState input = world.Input();
    g.input.Poll(input, g.view.pixelRatio, g.view.cssHeight);
    world.Input() = input;
    world.SetView(ToViewMetrics(g.view));
    FollowWebAudio();

    double now = emscripten_get_now();
    float dt = g.lastFrameMs > 0 ? static_cast<float>((now - g.lastFrameMs) / 1000.0) : 1.0f / 60.0f;
    g.lastFrameMs = now;
    gl::FrameStepInput step;
    step.dt = std::clamp(dt, 0.0f, 0.1f);
    step.intervalMs = dt > 0 && dt < 1 ? dt * 1000.0 : 0.0;
    step.width = g.view.pixelWidth;
    step.height = g.view.pixelHeight;
    gl::StepAndDraw(world, *g.renderer, step);
    g.prefs.AfterFrame(world.Log());
    PlayHaptics(world);
    ReportFrameWork(emscripten_get_now() - now);
    if (!g.firstFrameShown) {
        g.firstFrameShown = true;
        TellPageFirstFrame();
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // Hidden: the game and its sound stop; back: the clock starts afresh (no leap of time).
    if (e->hidden) {
        emscripten_pause_main_loop();
    } else {
        gGame->lastFrameMs = 0;
        emscripten_resume_main_loop();
    }
    SetWebAudioPaused(e->hidden);
    return EM_FALSE;
}

bool OpenWebGl(std::string& error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    if (context <= 0) {
        error = "This browser cannot draw the game: WebGL 2 is not available.";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

int Start() {
    auto* g = new WebGame;
    gGame = g;
    g->view = UpdateView();
    g->options.contentDir = "/content";
    g->options.prefsPath = kPrefsPath;
    g->options.width = g->view.pixelWidth;
    g->options.height = g->view.pixelHeight;
    g->options.pixelRatio = static_cast<float>(g->view.pixelRatio);
    g->options.safeArea = ToViewMetrics(g->view).safeArea;
    std::string error;
    g->world = StartSession(g->options, error);
    if (!g->world) {
        ShowNotice("The game cannot start: " + error);
        return 1;
    }
    World* world = g->world.get();
    g->prefs.Start(world->Log(), world->Prefs());
    world->SubscribeSceneLoaded([world](const std::string& scene) { FitMainMenu(*world, scene); });
    FitMainMenu(*world, world->ActiveSceneName());
    InstallRoomClipboard();
    OpenRoomLinks(*world);
    if (!OpenWebGl(error)) {
        ShowNotice(error);
        return 1;
    }
    g->renderer = std::make_unique<gl::FrameRenderer>(
        g->options.contentDir, [world](const std::string& m) { world->Log().Info(m); });
    if (!g->renderer->Init(&error)) {
        ShowNotice("The game cannot start: " + error);
        return 1;
    }
    g->input.Install();
    StartWebAudio(world->Audio());
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}

}  // namespace
}  // namespace ember::web

int main() { return ember::web::Start(); }

// Hooks for the browser test (and a curious player's console): the state dump as JSON, and where
// a node is on the page, in CSS pixels from the top left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ember_state_json() {
    static std::string json;
    if (!ember::web::gGame) return "";
    json = ember::ValueToJson(ember::BuildStateDump(*ember::web::gGame->world), 0);
    return json.c_str();
}

// The page wrote files that came after the first frame: textures asked for before look again.
extern "C" EMSCRIPTEN_KEEPALIVE void ember_content_arrived() {
    if (ember::web::gGame && ember::web::gGame->renderer) ember::web::gGame->renderer->ForgetMissingTextures();
}

// `target` as in input scripts (a node path or name); `direction` empty, or East/South/West/North
// for the point `distance` world units that way. "" when there is no such node.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ember_locate(const char* target, const char* direction,
                                                        float distance) {
    static std::string out;
    out.clear();
    auto* g = ember::web::gGame;
    if (!g) return "";
    ember::Vec3 offset;
    if (direction && *direction) {
        if (!ember::DirectionVector(direction, offset)) return "";
        offset = offset * distance;
    }
    ember::Vec2 p;
    if (!ember::AimAt(*g->world, target, offset, p)) return "";
    double s = g->view.pixelRatio;
    out = "{\"x\":" + std::to_string(p.x / s) + ",\"y\":" + std::to_string(g->view.cssHeight - p.y / s) + "}";
    return out.c_str();
}
