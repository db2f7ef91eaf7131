#include "engine/render/Light.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(Light);

ComponentSet<Light>& Light::Enabled() {
    // Never destroyed: objects still alive when the program ends leave it during its exit.
    static ComponentSet<Light>* set = new ComponentSet<Light>();
    return *set;
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::Fields(FieldVisitor& v) {
    Field(v, "Type", Type);
    Field(v, "Color", Tint);
    Field(v, "Intensity", Intensity);
    Field(v, "Range", Range);
    Field(v, "Shadows", Shadows);
}

void Light::OnEnable() {
    Enabled().Add(this, m_Slot);
}
void Light::OnDisable() {
    Enabled().Remove(m_Slot);
}
void Light::OnDestroy() {
    Enabled().Remove(m_Slot);
}

} // namespace engine
