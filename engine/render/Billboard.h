#pragma once
// A picture standing in the world: an icon above a character, a speech mark, a glint. It turns to face the
// camera unless told to keep its object's orientation, and is drawn after the solid world, blended.
#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentSet.h"

namespace engine {

class Billboard : public Component {
public:
    static ComponentSet<Billboard>& Enabled();

    const Sprite* Image = nullptr;      // "Sprite" in scene data; none: a plain rectangle of the colour
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f}; // "Color" in scene data
    Vector2 Size{0.5f, 0.0f};           // m; a height of 0 follows the picture's proportions
    bool FaceCamera = true;             // false: lies in its object's XY plane, facing -Z
    bool DepthTest = true;              // false: shows through walls (marks the player must always see)

    // Width and height in metres.
    Vector2 WorldSize() const;

    void Fields(FieldVisitor& v) override;
    bool OnlyDraws() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_Slot = -1;
};

} // namespace engine
