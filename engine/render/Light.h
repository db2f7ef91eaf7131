#pragma once
// A light in the level: the low winter sun through the windows (directional, with a shadow where the quality
// allows) or a lamp (point, fading out at its range). The renderer uses the brightest directional light and the
// lamps nearest to the camera.
#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentSet.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class ELightType { Directional, Point };

inline std::span<const EnumEntry> EnumTable(ELightType) {
    static const EnumEntry table[] = {{"Directional", int(ELightType::Directional)}, {"Point", int(ELightType::Point)}};
    return table;
}

class Light : public Component {
public:
    static ComponentSet<Light>& Enabled();

    ELightType Type = ELightType::Point;
    Color Tint{1.0f, 0.95f, 0.85f, 1.0f}; // "Color" in scene data
    float Intensity = 1.0f;               // 0..8
    float Range = 10.0f;                  // m a lamp reaches
    bool Shadows = true;                  // directional lights only

    // A directional light shines along its object's forward direction.
    Vector3 Direction() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_Slot = -1;
};

} // namespace engine
