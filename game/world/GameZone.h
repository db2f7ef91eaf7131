#pragma once
// A part of the level that exists only while the player is in it (a building's inside, a far corner): its children
// are switched on when the player walks into the zone's box and off when the player leaves it, so the rest of the
// level costs nothing to draw and to run.
#include <vector>

#include "core/BaseBehaviour.h"
#include "gameplay/IGameplayObject.h"

namespace engine {
class SceneObject;
}

class GameZone : public BaseBehaviour, public IGameplayObject {
public:
    // A box in the zone's frame: its centre (m, from the zone's position) and full size (m).
    struct Box {
        engine::Vector3 Center{0.0f};
        engine::Vector3 Size{0.0f};
        void Fields(engine::FieldVisitor& v);
    };
    // The box in the world, axis-aligned.
    struct WorldBox {
        engine::Vector3 Min{0.0f};
        engine::Vector3 Max{0.0f};
        bool Contains(const engine::Vector3& point) const;
    };

    bool IsActive() const { return m_IsActive; }
    const WorldBox& Bounds() const { return m_WorldBounds; }

    bool IsInitialized() const override { return m_GameplayDirector != nullptr; }
    GameplayDirector* GetGameplayDirector() const override { return m_GameplayDirector; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override { m_GameplayDirector = nullptr; }
    void Reset() override { SetChildrenActive(false); }

    void OnUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void SetChildrenActive(bool active);

    Box m_Bounds;                                // set on the level
    std::vector<engine::SceneObject*> m_Ignored; // set on the level: children left as they are
    bool m_IsActive = false;
    GameplayDirector* m_GameplayDirector = nullptr;
    WorldBox m_WorldBounds;
};
