// The audio service's share of a frame: 64 guards, machines and doors playing 3D loops while the camera and they
// all move, with and without a sound device behind it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The argument chooses the run: 0 leaves the device closed, 1 opens it first. The timed part is
// the same in both.
void BM_AudioUpdateOf64Moving3DSources(benchmark::State& state) {
    const bool device = state.range(0) != 0;
    Audio& audio = Audio::Instance();
    if (device) {
        // The null output mixes on its own thread like a real one, without a sound card.
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!audio.OpenDevice()) {
            state.SkipWithError("no sound device");
            return;
        }
    }
    // The sources get a raw pointer to this clip, so it has to outlive them: the world is reset at
    // the end, before the clip goes out of scope.
    auto clip = std::make_unique<AudioClip>();
    clip->SampleRate = 22050;
    clip->Channels = 1;
    clip->Samples.resize(22050);
    // 22050 samples at 22050 Hz make a loop of one second. A step of 0.1 radians per sample is a
    // tone of about 351 Hz, at roughly a quarter of full volume.
    for (size_t i = 0; i < clip->Samples.size(); ++i)
        clip->Samples[i] = int16_t(8000.0 * std::sin(0.1 * double(i)));

    World::Instance().Reset();
    Scene* scene = World::Instance().AddScene(World::Instance().NewScene("Bench"));
    scene->GoLive();
    Transform& camera = scene->CreateObject("Camera")->GetTransform();
    camera.GetObject().AddComponent<AudioListener>();
    std::vector<Transform*> speakers;
    for (int i = 0; i < 64; ++i) {
        SceneObject* o = scene->CreateObject("Guard");
        // An 8 by 8 grid, 4 apart: source 10 stands at x 8, z 4.
        o->GetTransform().SetPosition(Vector3(float(i % 8) * 4.0f, 0.0f, float(i / 8) * 4.0f));
        AudioSource* s = o->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip.get());
        s->SetLoop(true);
        s->SetSpatialBlend(1.0f);
        s->SetDistances(1.0f, 30.0f);
        // Priorities run from 64 to 127, so no two sources tie.
        s->SetPriority(64 + i);
        s->Play();
        speakers.push_back(&o->GetTransform());
    }
    Time::BeginFrame(1.0f / 60.0f);
    // One update before the clock starts keeps the first pass over the newly started sources out
    // of the figure.
    audio.UpdateAudio();
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        // The camera circles the origin at radius 10 and turns half a degree per iteration, so its
        // distance and direction to the sources keep changing.
        camera.SetPositionAndRotation(Vector3(std::sin(t) * 10.0f, 1.7f, std::cos(t) * 10.0f),
                                      Math::Euler(0.0f, t * 30.0f, 0.0f));
        for (Transform* s : speakers)
            s->Translate(Vector3(0.01f, 0.0f, 0.0f));
        audio.UpdateAudio();
    }
    // Read before the reset below, while the sources still exist.
    state.counters["audible"] = double(audio.AudibleVoiceCount());
    World::Instance().Reset();
    audio.CloseDevice();
}
BENCHMARK(BM_AudioUpdateOf64Moving3DSources)->ArgName("device")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
