#pragma once
// A place of the level where a guard stops for a small scene of its own (a coffee on the bench, a chat at the
// corner), shown as a bubble of icons above its head. After use the place rests a while before anyone takes it again.
#include <string>
#include <vector>

#include "ai/Waypoint.h"
#include "core/FloatRange.h"
#include "engine/assets/Sprite.h"
#include "gameplay/IGameplayObject.h"

class Agent;

// The scene played at an emote point.
struct EmoteData {
    std::string EmoteID;                       // "Emote" record: its icon leads the bubble
    FloatRange Duration;                       // s the scene lasts
    FloatRange ReuseTime;                      // s the point rests after use
    std::vector<const engine::Sprite*> Icons;  // shown in the bubble in turn
    FloatRange IconSwitchInterval{2.0f, 5.0f}; // s between icons

    void Fields(engine::FieldVisitor& v);
};

class EmotePoint : public Waypoint, public IGameplayObject {
public:
    const EmoteData& Data() const { return m_Data; }
    float ReuseTime() const { return m_ReuseTime; }
    Agent* Owner() const { return m_Owner; }
    bool IsReady() const { return !m_Owner && m_ReuseTime <= 0.0f; }

    void Register(Agent* owner) { m_Owner = owner; }
    // Frees the point and lets it rest.
    void Unregister();

    bool IsInitialized() const override { return m_Director != nullptr; }
    GameplayDirector* GetGameplayDirector() const override { return m_Director; }
    void Initialize(GameplayDirector* director) override;
    void Deinitialize() override {}
    void Reset() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnUpdate() override;

private:
    EmoteData m_Data;
    float m_ReuseTime = 0.0f; // s until the point may be taken again
    Agent* m_Owner = nullptr;
    GameplayDirector* m_Director = nullptr;
};
