/*
 * Connects the mixer to a Web Audio script node, which asks for sound one block at a time through
 * ember_audio_render. StartWebAudio must come first, since it sets the mixer that the rest relies
 * on. FollowWebAudio then has to run regularly, because it alone switches the mixer to
 * device-driven here; until it does, the node gets silence.
 */
#include "frontend/web/web_audio.h"

#include <algorithm>

#include <emscripten.h>

#include "platform/audio/mixer.h"

namespace ember::web {
namespace {

// Not owned: the mixer must outlive the audio callbacks. Null until StartWebAudio.
Mixer* gMixer = nullptr;

constexpr int kBlockFrames = 2048;  // about 43 ms at 48 kHz

EM_JS(void, OpenAudioContext, (int blockFrames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) { console.warn('audio: no Web Audio here; the game runs on silently'); return; }
    var ctx = new Context();
    var node = ctx.createScriptProcessor(blockFrames, 0, 2);
    var buffer = Module._malloc(blockFrames * 8);
    node.onaudioprocess = function(e) {
        // The buffer has room for blockFrames stereo frames of 4-byte floats, 2048 * 8 = 16384
        // bytes, so n must not exceed that.
        var n = Math.min(e.outputBuffer.length, blockFrames);
        Module._ember_audio_render(buffer, n, ctx.sampleRate);
        // The view is made anew in each callback, since HEAPF32 is replaced when the heap grows.
        // The shift turns a byte address into a float index.
        var mix = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n * 2);
        var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        for (var i = 0; i < n; ++i) { left[i] = mix[2 * i]; right[i] = mix[2 * i + 1]; }
    };
    node.connect(ctx.destination);
    Module.emberAudio = ctx;
    // Browsers let sound start only from a player's gesture.
    var unlock = function() {
        if (ctx.state !== 'running' && !Module.emberAudioPaused) ctx.resume();
    };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
        document.addEventListener(type, unlock, true);
    });
});

EM_JS(int, AudioContextRunning, (), {
    return Module.emberAudio && Module.emberAudio.state === 'running' ? 1 : 0;
});

// The flag is kept even without a context; it also stops the gesture listener from resuming sound
// while paused.
EM_JS(void, PauseAudioContext, (int paused), {
    Module.emberAudioPaused = !!paused;
    if (!Module.emberAudio) return;
    if (paused) Module.emberAudio.suspend(); else Module.emberAudio.resume();
});

}  // namespace

void StartWebAudio(Mixer& mixer) {
    gMixer = &mixer;
    OpenAudioContext(kBlockFrames);
}

void FollowWebAudio() {
    if (!gMixer) return;
    bool running = AudioContextRunning() != 0;
    if (running != gMixer->IsDeviceDriven()) gMixer->SetDeviceDriven(running);
}

void SetWebAudioPaused(bool paused) { PauseAudioContext(paused ? 1 : 0); }

}  // namespace ember::web

extern "C" EMSCRIPTEN_KEEPALIVE void ember_audio_render(float* out, int frames, int sampleRate) {
    using ember::web::gMixer;
    // Rendering while the frame clock drives the mixer would advance it twice, so silence is
    // written instead, overwriting the previous block's samples.
    if (gMixer && gMixer->IsDeviceDriven()) {
        gMixer->Render(out, frames, sampleRate);
    } else {
        std::fill(out, out + 2 * frames, 0.0f);
    }
}
