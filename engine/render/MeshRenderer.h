#pragma once
// Draws a mesh with a material at its object's place: walls, props, guards, gifts. Renderers that share a mesh
// and a picture are drawn together in one call, whatever their colours, so a level of a thousand objects stays
// within a few dozen draw calls. The highlight makes the surface pulse with a warm glow (objects the player can
// use, pickups in reach).
#include <glm/mat4x4.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentSet.h"

namespace engine {

class SceneObject;

class MeshRenderer : public Component {
public:
    static ComponentSet<MeshRenderer>& Enabled();

    const Mesh* GetMesh() const { return m_Mesh; }
    void SetMesh(const Mesh* mesh) { m_Mesh = mesh; }
    // None draws with the default light grey.
    const Material* GetMaterial() const { return m_Material; }
    void SetMaterial(const Material* material) { m_Material = material; }
    // Multiplies the material's colour (alpha included), so one material serves many tints.
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    bool CastsShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    bool IsHighlighted() const { return m_Highlight; }
    void SetHighlight(bool on) { m_Highlight = on; }
    // Every renderer on an object and its descendants, inactive ones included.
    static void SetHighlightInChildren(SceneObject& root, bool on);

    // The placement last drawn, refreshed when the transform has moved.
    const glm::mat4& WorldMatrix() const;
    Vector3 WorldCenter() const;
    float WorldRadius() const; // m; a sphere around the whole mesh
    // Where its pictures laid by world size are anchored: where it stood when first drawn, so that they line up
    // with its neighbours' and stay on it when it moves (a swinging door, a gliding platform, a turning gift).
    const Vector3& LaidOrigin() const;

    void Fields(FieldVisitor& v) override;
    bool OnlyDraws() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh() const;

    const Mesh* m_Mesh = nullptr;
    const Material* m_Material = nullptr;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_CastShadows = true;
    bool m_Highlight = false;
    int m_Slot = -1;
    mutable glm::mat4 m_World{1.0f};
    mutable Vector3 m_Center{0.0f};
    mutable float m_Radius = 0.0f;
    mutable uint32_t m_Version = 0; // of the transform when the cache was made
    mutable const Mesh* m_BoundsMesh = nullptr;
    mutable Vector3 m_LaidOrigin{0.0f};
    mutable bool m_LaidOriginSet = false;
};

} // namespace engine
