#pragma once
// An agent's moods and emote scenes: the bubble of icons above its head while it performs at an emote point (with
// chat icons while neighbours perform too), and single mood icons with a voice line that the AI shows (alerted,
// suspicious).
#include <string>
#include <vector>

#include "ai/AgentComponent.h"
#include "engine/assets/Sprite.h"

class EmoteHUDControl;
class EmotePoint;
class EmoteSettings;

class ComponentEmotes : public AgentComponent {
public:
    static constexpr float NEIGHBOUR_CHECK_INTERVAL = 1.0f; // s

    ComponentEmotes();

    float ReactivationTime() const { return m_ReactivationTime; }
    float Duration() const { return m_Duration; }
    bool IsReady() const { return !m_EmotePoint && m_ReactivationTime <= 0.0f; }
    ::EmotePoint* EmotePoint() const { return m_EmotePoint; }
    // Takes the point; none gives back the one held, which then rests.
    void SetEmotePoint(::EmotePoint* point);
    bool IsValid(const ::EmotePoint* point) const;
    EmoteHUDControl* HUDControl() const { return m_HUDControl; }
    const std::vector<Agent*>& Neighbours() const { return m_Neighbours; }

    // Starts the scene at the held point (on arrival there).
    void Activate();
    // Ends the scene and gives the point back.
    void Deactivate();
    // Joins a chat: `neighbours` are the group's members, this agent among them or not.
    void CreateGroup(const std::vector<Agent*>& neighbours);

    void ShowEmote(const std::string& emoteID);
    void HideEmote();
    void SetProgress(float progress); // 0..1

protected:
    void OnInitialize(Agent* agent) override;
    void OnSpawn(Agent* agent) override;
    void OnRespawn(Agent* agent) override;
    void OnUpdate(float deltaTime) override;

private:
    void SetTimers();
    // The record, or none after one log line per missing id.
    const EmoteSettings* FindEmote(const std::string& emoteID);

    float m_ReactivationTime = 0.0f; // s until the agent may take a point again
    float m_Duration = 0.0f;         // s left of the running scene
    EmoteHUDControl* m_HUDControl = nullptr;
    ::EmotePoint* m_EmotePoint = nullptr;
    std::vector<::EmotePoint*> m_Used;
    std::vector<const engine::Sprite*> m_Icons;
    std::vector<Agent*> m_Neighbours;
    float m_NeighbourCheckTime = 0.0f;        // s
    std::vector<std::string> m_MissingEmotes; // ids already logged as having no record
};
