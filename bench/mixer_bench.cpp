// The mixer's cost per device block: a 1024-frame block at 48 kHz lasts 21 ms of real time and
// must take a tiny part of that, with the game's worst case of voices sounding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"

using namespace ember;

static void MixerRenderBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 22050;
    for (int i = 0; i < 22050 * 30; ++i) clip->samples.push_back(0.3f * std::sin(i * 0.05f));
    Mixer m;
    for (int v = 0; v < voices; ++v) {
        auto ch = m.CreateChannel();
        m.SetClip(ch, clip);
        m.SetPitch(ch, 0.9f + 0.05f * v);
        m.SetLoop(ch, true);
        m.Play(ch);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        m.Render(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(MixerRenderBlock)->Arg(1)->Arg(3)->Arg(16);
