#include "frontend/web/web_audio.h"

#include <algorithm>

#include <emscripten.h>

#include "platform/audio/mixer.h"

namespace ember::web {
namespace {

// Not owned: the mixer must outlive the audio callbacks. Null until StartWebAudio.
Mixer* gMixer = nullptr;

constexpr int kBlockFrames = 1024;  // about 21 ms at 48 kHz; three are queued ahead

// The mixer renders on the page's thread (the game's memory lives there), a block at a time.
// Where the browser has an AudioWorklet, the blocks are handed to it through its port and it
// asks for the next as each is played; elsewhere a ScriptProcessor (deprecated, but all an old
// browser has) pulls them itself.
EM_JS(void, OpenAudioContext, (int blockFrames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) { console.warn('audio: no Web Audio here; the game runs on silently'); return; }
    var ctx = new Context();
    Module.emberAudio = ctx;
    var buffer = Module._malloc(blockFrames * 8);
    Module.emberAudioBlocks = 0;  // blocks rendered: the test sees the sound go on
    var render = function(frames) {
        Module.emberAudioBlocks++;
        Module._ember_audio_render(buffer, frames, ctx.sampleRate);
        return HEAPF32.slice(buffer >> 2, (buffer >> 2) + frames * 2);
    };
    var scriptProcessor = function() {
        var node = ctx.createScriptProcessor(2 * blockFrames, 0, 2);
        var big = Module._malloc(2 * blockFrames * 8);
        node.onaudioprocess = function(e) {
            var n = Math.min(e.outputBuffer.length, 2 * blockFrames);
            Module.emberAudioBlocks++;
            Module._ember_audio_render(big, n, ctx.sampleRate);
            var mix = HEAPF32.subarray(big >> 2, (big >> 2) + n * 2);
            var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
            for (var i = 0; i < n; ++i) { left[i] = mix[2 * i]; right[i] = mix[2 * i + 1]; }
        };
        node.connect(ctx.destination);
        Module.emberAudioPath = 'script-processor';
    };
    var worklet = [
        'class EmberOut extends AudioWorkletProcessor {',
        '  constructor() { super(); this.queue = []; this.at = 0;',
        '    this.port.onmessage = (e) => this.queue.push(e.data); }',
        '  process(inputs, outputs) {',
        '    const l = outputs[0][0], r = outputs[0][1] || l;',
        '    for (let i = 0; i < l.length; ++i) {',
        '      const q = this.queue[0];',
        '      if (!q) { l[i] = r[i] = 0; continue; }',
        '      l[i] = q[this.at]; r[i] = q[this.at + 1]; this.at += 2;',
        '      if (this.at >= q.length) { this.queue.shift(); this.at = 0; this.port.postMessage(0); }',
        '    }',
        '    return true;',
        '  }',
        '}',
        'registerProcessor("ember-out", EmberOut);'].join('\n');
    if (ctx.audioWorklet && window.AudioWorkletNode) {
        var url = URL.createObjectURL(new Blob([worklet], {type: 'application/javascript'}));
        ctx.audioWorklet.addModule(url).then(function() {
            var node = new AudioWorkletNode(ctx, 'ember-out',
                                            {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
            var send = function() { var b = render(blockFrames); node.port.postMessage(b, [b.buffer]); };
            node.port.onmessage = send;
            for (var i = 0; i < 3; ++i) send();
            node.connect(ctx.destination);
            Module.emberAudioPath = 'worklet';
        }).catch(function(e) {
            console.warn('audio: no AudioWorklet (' + e + '); a ScriptProcessor plays instead');
            scriptProcessor();
        });
    } else {
        scriptProcessor();
    }
    // Browsers let sound start only from a player's gesture, and some (WebKit) suspend or
    // interrupt it behind the player's back: the next touch, or the page coming back, resumes it.
    var unlock = function() {
        if (ctx.state !== 'running' && !Module.emberAudioPaused && !document.hidden) ctx.resume();
    };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
        document.addEventListener(type, unlock, true);
    });
    window.addEventListener('pageshow', unlock);
    window.addEventListener('focus', unlock);
    document.addEventListener('visibilitychange', unlock);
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
