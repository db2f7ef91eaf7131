/*
 * Stores the ambient, fog and sky values of a scene and finds the one that counts. Components
 * enter a shared set when enabled and leave it when disabled or destroyed, and Active picks from
 * that set. When it returns null, GatherLights in the renderer takes Defaults instead.
 */
#include "engine/render/RenderSettings.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(RenderSettings);

ComponentSet<RenderSettings>& RenderSettings::Enabled() {
    // Never destroyed: objects still alive when the program ends leave it during its exit.
    static ComponentSet<RenderSettings>* set = new ComponentSet<RenderSettings>();
    return *set;
}

const RenderSettings* RenderSettings::Active() {
    ComponentSet<RenderSettings>& set = Enabled();
    for (size_t i = 0; i < set.Size(); ++i) {
        // Slots can be empty, so the search goes on to the first filled one; which component that
        // is depends on the order within the set.
        if (set.At(i)) return set.At(i);
    }
    return nullptr;
}

const RenderSettings& RenderSettings::Defaults() {
    // Built on first use with the member initialisers and never enabled, so Active cannot return
    // it.
    static const RenderSettings defaults;
    return defaults;
}

void RenderSettings::Fields(FieldVisitor& v) {
    Field(v, "AmbientSky", AmbientSky);
    Field(v, "AmbientGround", AmbientGround);
    Field(v, "AmbientIntensity", AmbientIntensity);
    Field(v, "Fog", Fog);
    Field(v, "FogColor", FogColor);
    Field(v, "FogStart", FogStart);
    Field(v, "FogEnd", FogEnd);
    Field(v, "Sky", Sky);
    Field(v, "SkyHorizon", SkyHorizon);
    Field(v, "SkyZenith", SkyZenith);
    Field(v, "SkyExponent", SkyExponent);
    Field(v, "SunGlow", SunGlow);
}

void RenderSettings::OnEnable() {
    Enabled().Add(this, m_Slot);
}
void RenderSettings::OnDisable() {
    Enabled().Remove(m_Slot);
}
void RenderSettings::OnDestroy() {
    Enabled().Remove(m_Slot);
}

} // namespace engine
