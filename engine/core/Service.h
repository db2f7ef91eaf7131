#pragma once
// A platform service (input, physics, animation, audio, rendering) plugged into the frame loop. Each hook runs at
// its place in the frame; all are empty in the base. Services join the loop's list when they are made and leave it
// when they go, so that no service needs to know the loop.
#include <algorithm>
#include <cstddef>
#include <vector>

union SDL_Event;

namespace engine {

class Service {
public:
    virtual ~Service() = default;
    virtual void OnEvent(const SDL_Event& /*event*/) {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void BeginFrame() {}            // input: this frame's touches, axes and buttons
    virtual void FixedStep(float /*dt*/) {} // physics step and trigger callbacks
    virtual void AfterFixedUpdates() {}     // after the components' fixed updates of one step
    virtual void Animate(float /*dt*/) {}   // animators, tweens, particles: after updates, before late updates
    virtual void UpdateAudio() {}           // source and listener positions
    virtual void Render() {}                // the 3D view, then the canvases
    virtual void EndFrame() {}              // after rendering (screenshots, recording)
    // Lower runs first within each hook.
    virtual int Order() const { return 0; }

    // The services of the frame loop, lower order first (equal orders in the order they joined).
    static void Add(Service* service);
    static void Remove(Service* service);
    static const std::vector<Service*>& All();
    // Calls each service in order. A service made or gone inside a call changes the list: the walk goes on after
    // the service just called, so none is called twice and those made earlier in the order join next time.
    template <class F> static void ForEach(F&& call) {
        const std::vector<Service*>& list = All();
        for (std::size_t i = 0; i < list.size(); ++i) {
            Service* service = list[i];
            call(*service);
            if (i < list.size() && list[i] == service) continue;
            auto at = std::find(list.begin(), list.end(), service);
            i = at != list.end() ? std::size_t(at - list.begin()) : i - 1; // i - 1 wraps and comes back to i
        }
    }
};

} // namespace engine
