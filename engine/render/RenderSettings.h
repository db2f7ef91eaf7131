#pragma once
// The air of a scene: the ambient light from the sky and the floor, the fog that softens distant walls and the sky
// that closes the view behind them. One per scene, on any object; the first enabled one counts. Without one the
// renderer uses these defaults.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentSet.h"

namespace engine {

class RenderSettings : public Component {
public:
    // The first enabled one, or none.
    static const RenderSettings* Active();
    static const RenderSettings& Defaults();

    Color AmbientSky{0.62f, 0.66f, 0.74f, 1.0f};    // light from above
    Color AmbientGround{0.42f, 0.36f, 0.32f, 1.0f}; // light bounced up from the floor
    float AmbientIntensity = 1.0f;                  // 0..4
    bool Fog = false;
    Color FogColor{0.80f, 0.84f, 0.90f, 1.0f};
    float FogStart = 20.0f; // m from the camera where fog begins
    float FogEnd = 80.0f;   // m where it hides everything
    // A sky drawn wherever no surface was, for cameras that clear to their colour: the horizon colour (give the
    // fog the same, so far walls melt into it) rising to the zenith colour, with the sun's glow around the sun.
    bool Sky = false;
    Color SkyHorizon{0.85f, 0.88f, 0.93f, 1.0f};
    Color SkyZenith{0.45f, 0.60f, 0.82f, 1.0f};
    float SkyExponent = 0.6f; // > 0; how fast the horizon colour gives way going up: below 1 soon, above 1 late
    float SunGlow = 0.0f;     // 0..2; strength of the sun's halo and disc, in its colour

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static ComponentSet<RenderSettings>& Enabled();
    int m_Slot = -1;
};

} // namespace engine
