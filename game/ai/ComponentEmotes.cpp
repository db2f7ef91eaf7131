/*
 * Runs an agent's emote scene from taking a point to giving it back, and its single mood icons.
 * EmotesManager hands over a point through SetEmotePoint, EmoteState calls Activate on arrival and
 * Deactivate on exit, and OnUpdate runs the timers in between. Activate also gathers the
 * neighbours, whose components join through CreateGroup. Scenes and moods share one HUD control,
 * and without it the timers and points still work.
 */
#include "ai/ComponentEmotes.h"

#include <algorithm>

#include "ai/Agent.h"
#include "ai/ComponentSpeaker.h"
#include "ai/EmotePoint.h"
#include "ai/EmotesManager.h"
#include "core/AgentSettings.h"
#include "core/EmoteSettings.h"
#include "core/ListUtils.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameplayDirector.h"
#include "gui/EmoteHUDControl.h"

REGISTER_COMPONENT(ComponentEmotes);

ComponentEmotes::ComponentEmotes() {
    m_Used.reserve(8);
    m_Icons.reserve(8);
    m_Neighbours.reserve(4);
}

void ComponentEmotes::OnInitialize(Agent* agent) {
    m_HUDControl = GetObject()->GetComponentInChildren<EmoteHUDControl>(true);
    if (m_HUDControl) m_HUDControl->Initialize();
    // The first wait is drawn at random; without settings it is 0 and the agent may take a point
    // at once.
    m_ReactivationTime = agent->Settings() ? agent->Settings()->EmoteReuseTime.GetRandomValue() : 0.0f;
}

void ComponentEmotes::OnSpawn(Agent* /*agent*/) {
    if (m_HUDControl) m_HUDControl->Hide();
}

void ComponentEmotes::OnRespawn(Agent* /*agent*/) {
    if (m_HUDControl) m_HUDControl->Hide();
}

void ComponentEmotes::SetEmotePoint(::EmotePoint* point) {
    if (point) {
        m_EmotePoint = point;
        // Both sides record the link: the agent holds the point, and the point holds its owner,
        // which keeps it from being given to another agent.
        point->Register(Owner());
    } else if (m_EmotePoint) {
        m_EmotePoint->Unregister();
        m_EmotePoint = nullptr;
    }
}

bool ComponentEmotes::IsValid(const ::EmotePoint* point) const {
    return !m_EmotePoint && std::find(m_Used.begin(), m_Used.end(), point) == m_Used.end();
}

const EmoteSettings* ComponentEmotes::FindEmote(const std::string& emoteID) {
    const EmoteSettings* emote = SettingsManager::GetSettings<EmoteSettings>(emoteID);
    // AddUnique guards the log, so asking for the same missing id again stays quiet.
    if (!emote && ListUtils::AddUnique(m_MissingEmotes, emoteID))
        engine::Log::Error("ComponentEmotes \"" + GetObject()->Path() + "\": no \"Emote\" record \"" + emoteID +
                           "\"; its icon is left out");
    return emote;
}

void ComponentEmotes::Activate() {
    if (!m_EmotePoint) return;
    const EmoteData& data = m_EmotePoint->Data();
    const EmoteSettings* emote = FindEmote(data.EmoteID);
    m_Icons.clear();
    ListUtils::AddRangeNotNull(m_Icons, data.Icons);
    if (const AgentSettings* settings = Owner()->Settings()) ListUtils::AddRangeNotNull(m_Icons, settings->ChatIcons);
    ListUtils::Shuffle(m_Icons);
    // Inserted after the shuffle, so the emote's own icon comes first and only the others change
    // order.
    if (emote && emote->Icon()) m_Icons.insert(m_Icons.begin(), emote->Icon());
    if (m_HUDControl) m_HUDControl->Show(m_Icons, data.IconSwitchInterval);
    SetTimers();
    m_Neighbours.clear();
    GameplayDirector* director = Owner()->GetGameplayDirector();
    // The manager fills m_Neighbours in place and calls CreateGroup on the other members, which
    // restarts their timers as well.
    if (EmotesManager* manager = director ? director->GetEmotesManager() : nullptr)
        manager->TryCreateGroupOfNeighbours(m_EmotePoint, m_Neighbours);
}

void ComponentEmotes::Deactivate() {
    // The timers are not reset here: a scene cut short still leaves the rest of its duration and
    // reuse time to wait out.
    SetEmotePoint(nullptr);
    if (m_HUDControl) m_HUDControl->Hide();
    m_Icons.clear();
    m_Neighbours.clear();
}

void ComponentEmotes::CreateGroup(const std::vector<Agent*>& neighbours) {
    m_Neighbours.clear();
    for (Agent* agent : neighbours) {
        // The group list may contain this agent. It still holds its point during its own scene, so
        // keeping it in the list would make the chat look unfinished.
        if (agent != Owner()) m_Neighbours.push_back(agent);
    }
    SetTimers();
}

void ComponentEmotes::SetTimers() {
    if (!m_EmotePoint) return;
    m_Duration = m_EmotePoint->Data().Duration.GetRandomValue();
    const AgentSettings* settings = Owner()->Settings();
    // Both timers run down together, so the duration is added in: a 10 s scene with a 20 s reuse
    // time gives 30 s, which leaves 20 s of waiting after the scene.
    m_ReactivationTime = m_Duration + (settings ? settings->EmoteReuseTime.GetRandomValue() : 0.0f);
}

void ComponentEmotes::OnUpdate(float deltaTime) {
    if (m_Duration > 0.0f) m_Duration -= deltaTime;
    if (m_ReactivationTime > 0.0f) m_ReactivationTime -= deltaTime;
    m_NeighbourCheckTime -= deltaTime;
    if (m_NeighbourCheckTime > 0.0f) return;
    m_NeighbourCheckTime = NEIGHBOUR_CHECK_INTERVAL;
    const AgentSettings* settings = Owner()->Settings();
    if (m_Neighbours.empty() || !settings || settings->ChatIcons.empty()) return;
    for (Agent* neighbour : m_Neighbours) {
        // One neighbour that still holds a point keeps the chat going; a neighbour without emotes
        // counts as done.
        if (neighbour->Emotes() && neighbour->Emotes()->EmotePoint()) return;
    }
    // The chat is over; the agent's own scene goes on.
    if (m_HUDControl) m_HUDControl->RemoveIcons(settings->ChatIcons);
}

void ComponentEmotes::ShowEmote(const std::string& emoteID) {
    const EmoteSettings* emote = FindEmote(emoteID);
    if (!emote) return;
    if (m_HUDControl) m_HUDControl->Show(emote->Icon());
    // Forced, so it ignores the speaker's pause and cuts off a line in progress; without a clip,
    // Speak returns before stopping anything.
    if (Owner()->AudioEmotes() && Owner()->Speaker()) Owner()->Speaker()->Speak(emote->Sounds.GetRandomClip(), true);
}

void ComponentEmotes::HideEmote() {
    if (!m_HUDControl) return;
    m_HUDControl->SetProgress(0.0f);
    m_HUDControl->Hide();
}

void ComponentEmotes::SetProgress(float progress) {
    if (m_HUDControl) m_HUDControl->SetProgress(progress);
}
