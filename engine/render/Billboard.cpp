/*
 * Keeps enabled billboards in a shared set, which they join and leave through the component
 * callbacks, and works out a billboard's size from its own settings and its object's world scale.
 */
#include "engine/render/Billboard.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(Billboard);

ComponentSet<Billboard>& Billboard::Enabled() {
    // Never destroyed: objects still alive when the program ends leave it during its exit.
    static ComponentSet<Billboard>* set = new ComponentSet<Billboard>();
    return *set;
}

Vector2 Billboard::WorldSize() const {
    Vector3 scale = GetTransform().LossyScale();
    Vector2 size = Size;
    // A 200 by 100 picture at Size (0.5, 0) becomes 0.5 * 100 / 200 = 0.25 m high; without a
    // picture, or with one of no width, it is square.
    if (size.y <= 0.0f)
        size.y = Image && Image->Width > 0 ? size.x * float(Image->Height) / float(Image->Width) : size.x;
    return Vector2(size.x * scale.x, size.y * scale.y);
}

void Billboard::Fields(FieldVisitor& v) {
    Field(v, "Sprite", Image);
    Field(v, "Color", Tint);
    Field(v, "Size", Size);
    Field(v, "FaceCamera", FaceCamera);
    Field(v, "DepthTest", DepthTest);
}

void Billboard::OnEnable() {
    Enabled().Add(this, m_Slot);
}
void Billboard::OnDisable() {
    Enabled().Remove(m_Slot);
}
void Billboard::OnDestroy() {
    Enabled().Remove(m_Slot);
}

} // namespace engine
