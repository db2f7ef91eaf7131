#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ai/AIState.h"
#include "ai/AIStateMachine.h"
#include "ai/Enemy.h"
#include "ai/InteractiveObjectSensor.h"
#include "ai/SecurityCamera.h"
#include "ai/SensorEyes.h"
#include "core/AbilitySettings.h"
#include "core/AgentSettings.h"
#include "core/EAbility.h"
#include "core/EExitGameReason.h"
#include "core/GameSettings.h"
#include "core/ItemSettings.h"
#include "core/LayerMasks.h"
#include "core/NavAreas.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/views/GameOverView.h"
#include "gui/views/GameSuccessView.h"
#include "player/Ability.h"
#include "player/AbilityManager.h"
#include "player/ComponentPlayerController.h"
#include "player/Player.h"
#include "scenes/GameScene.h"
#include "world/ExitInteractiveObject.h"
#include "world/HidingInteractiveObject.h"
#include "world/HidingPlace.h"
#include "world/NoiseMakingItem.h"
#include "world/OpenableInteractiveObject.h"
#include "world/Pickup.h"
#include "world/SecurityControlInteractiveObject.h"

namespace {

const char* DIFFICULTY_VIEW = "scene/Menu/DifficultySelectionView";

// Degrees about the vertical, 0 north (+z), 90 east (+x).
float Yaw(const engine::Vector3& v) {
    return std::atan2(v.x, v.z) * engine::Math::RAD2DEG;
}
// Degrees below the horizontal.
float Pitch(const engine::Vector3& v) {
    float length = engine::Math::Magnitude(v);
    return length > 0.0f ? -std::asin(std::clamp(v.y / length, -1.0f, 1.0f)) * engine::Math::RAD2DEG : 0.0f;
}
float LevelDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Math::Magnitude(engine::Vector3(a.x - b.x, 0.0f, a.z - b.z));
}
// Whether a path comes nearer `point` than `distance` after its start.
bool ComesNear(const engine::NavMeshPath& path, const engine::Vector3& point, float distance) {
    auto corners = path.Corners();
    return std::any_of(corners.begin() + (corners.empty() ? 0 : 1), corners.end(),
                       [&](const engine::Vector3& c) { return LevelDistance(c, point) < distance; });
}
float PathLength(const engine::NavMeshPath& path) {
    float length = 0.0f;
    auto corners = path.Corners();
    for (size_t i = 1; i < corners.size(); ++i)
        length += engine::Math::Magnitude(corners[i] - corners[i - 1]);
    return length;
}
bool IsNumber(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
const char* DifficultyName(EDifficulty difficulty) {
    for (const engine::EnumEntry& entry : EnumTable(EDifficulty{}))
        if (entry.Value == int(difficulty)) return entry.Name;
    return "?";
}
const char* ResultName(BotGame::EResult result) {
    switch (result) {
    case BotGame::EResult::Won:
        return "won";
    case BotGame::EResult::Lost:
        return "lost";
    case BotGame::EResult::GaveUp:
        return "gave up";
    }
    return "?";
}

} // namespace

Bot::Bot(const BotOptions& options) : m_Options(options) {
    m_Options.Games = std::max(1, m_Options.Games);
    engine::Service::Add(this);
}

Bot::~Bot() {
    Release();
    engine::Service::Remove(this);
}

void Bot::BeginFrame() {
    if (m_Done) return;
    float dt = engine::Time::UnscaledDeltaTime();
    GameplayDirector* director = GameplayDirector::Current();
    if (m_Playing) {
        if (director && director->GetPlayer() == m_Player) return Play(*director, engine::Time::DeltaTime());
        EndGame(BotGame::EResult::GaveUp); // the level went away under it
    }
    // A new game is one that runs after the last one's end was seen (objects may come back at the same address).
    bool running = director && director->IsGameRunning() && director->GetPlayer();
    if (!running) m_BetweenGames = true;
    if (running && m_BetweenGames) {
        StartGame(*director);
        return Play(*director, engine::Time::DeltaTime());
    }
    Navigate(dt);
}

void Bot::StartGame(GameplayDirector& director) {
    m_Game = BotGame();
    m_Game.Difficulty = director.Difficulty() ? director.Difficulty()->Type : m_Options.Difficulty;
    m_Game.WishesNeeded = director.MinWishesToFulfill();
    m_Playing = true;
    m_BetweenGames = false;
    m_Player = director.GetPlayer();
    m_Sensor = m_Player->GetObject()->GetComponent<InteractiveObjectSensor>();
    auto* abilities = m_Player->GetObject()->GetComponent<AbilityManager>();
    m_Decoy = abilities ? abilities->GetAbility(EAbility::Decoy) : nullptr;
    m_Exit = nullptr;
    m_Console = FindObject<SecurityControlInteractiveObject>(director);
    m_Goal = EGoal::None;
    m_GoalPickup = nullptr;
    m_GivenUp.clear();
    m_Guards.clear();
    m_Sightings.clear();
    m_Fleeing = false;
    m_LookRoundTime = LOOK_ROUND_TIME;
    StopHiding();
    m_HideCheck = 0.0f;
    FindRefuges();
    FindHidingSpots();
    m_Cameras.clear();
    engine::World::Instance().FindComponents(m_Cameras);
    m_Noisy.clear();
    engine::World::Instance().FindComponents(m_Noisy);
    m_WasPursuit = false;
    m_DifficultyChosen = false;
}

void Bot::FindRefuges() {
    // The navmesh on a grid over the town, on the ground and a storey up.
    m_Refuges.clear();
    for (float x = -REFUGE_EXTENT; x <= REFUGE_EXTENT; x += REFUGE_SPACING) {
        for (float z = -REFUGE_EXTENT; z <= REFUGE_EXTENT; z += REFUGE_SPACING) {
            for (float y : {0.5f, 3.5f}) {
                engine::NavMeshHit hit;
                if (!engine::NavMesh::SamplePosition(engine::Vector3(x, y, z), hit, 1.5f, engine::NavMesh::ALL_AREAS))
                    continue;
                bool known = std::any_of(m_Refuges.begin(), m_Refuges.end(), [&](const engine::Vector3& p) {
                    return engine::Math::Magnitude(p - hit.Position) < 1.0f;
                });
                if (!known) m_Refuges.push_back(hit.Position);
            }
        }
    }
}

void Bot::Navigate(float dt) {
    // Through the menus and the result views as a player goes: a tap on the button that leads on. Each tap waits a
    // little, as the views fade in and out.
    m_ClickWait -= dt;
    if (m_ClickWait > 0.0f) return;
    bool more = int(m_Games.size()) < m_Options.Games;
    std::string difficulty = std::string(DIFFICULTY_VIEW) + "/Items/" + DifficultyName(m_Options.Difficulty);
    std::string choice = m_DifficultyChosen ? std::string(DIFFICULTY_VIEW) + "/ButtonStart" : difficulty;
    const std::string paths[] = {
        "scene/Menu/LegalView/Panel/ButtonAccept",
        "scene/Menu/AdsConsentView/Panel/ButtonReject",
        "scene/Screen/GameSuccessView/Panel/Button",
        "scene/Screen/GameOverView/Panel/ButtonExit",
        more ? choice : std::string(),
        "scene/Menu/RateUsView/Panel/ButtonLater",
        more ? "scene/Menu/StartView/ButtonStart" : std::string(),
    };
    for (const std::string& path : paths) {
        engine::Vector2 point;
        std::string why;
        if (path.empty() || !engine::UISystem::Instance().FindWidgetPoint(path, point, why)) continue;
        engine::Input::Instance().InjectTap(point);
        m_ClickWait = CLICK_WAIT;
        if (path == difficulty) m_DifficultyChosen = true;
        return;
    }
    // Back in the menu with every game played.
    if (!more && !GameplayDirector::Current()) m_Done = true;
}

void Bot::Play(GameplayDirector& director, float dt) {
    m_Game.PlayTime = director.PlayTime();
    m_Game.Catches = director.Attempt() - 1;
    m_Game.Wishes = m_Player->WishesFulfilled();
    if (director.IsPursuit() && !m_WasPursuit) ++m_Game.Chases;
    m_WasPursuit = director.IsPursuit();
    CheckSoundness(director, dt);

    Frontend* frontend = director.Scene() ? director.Scene()->GetFrontend() : nullptr;
    auto* success = frontend ? frontend->GetView<GameSuccessView>() : nullptr;
    auto* gameOver = frontend ? frontend->GetView<GameOverView>() : nullptr;
    if (success && success->IsOpened()) return EndGame(BotGame::EResult::Won);
    if (gameOver && gameOver->IsOpened()) return EndGame(BotGame::EResult::Lost);
    if (m_Game.PlayTime > m_Options.MaxGameTime) {
        // Out of the level as its exit-game button leads.
        EndGame(BotGame::EResult::GaveUp);
        if (director.Scene()) director.Scene()->FinishGame(EExitGameReason::Exit);
        return;
    }
    if (engine::Time::TimeScale() == 0.0f && frontend && frontend->TopView()) {
        // A view that stopped the game (an offer a stuck walk opened with the use button): back out of it, the way
        // a player's back key does, a press at a time.
        bool press = !m_CancelHeld;
        Release();
        m_CancelHeld = press;
        engine::Input::Instance().InjectButton("Cancel", press);
        return;
    }
    if (m_CancelHeld) Release();
    if (!director.IsGameRunning()) {
        // Caught, or the views between lives: hands off until it plays again, then a fresh path.
        Release();
        m_Goal = EGoal::None;
        StopHiding();
        // After a catch the guards start their rounds again from where they came into the level.
        m_Sightings.clear();
        return;
    }

    ChooseGoal(director);
    if (m_Goal == EGoal::None) return Release();
    if (!m_Options.Careless) {
        WatchGuards(director);
        if (m_Hide || ChooseHidingSpot(director, dt)) return Hide(director, dt);
        const Sighting* danger = Danger(director);
        if (danger) {
            // Away from a guard that chases it or looks its way, keeping an eye on it. One that keeps looking its
            // way keeps it from that gift for now: it goes for another.
            m_WaitTime += dt;
            if (!director.IsPursuit() && m_WaitTime > WAIT_TIME && m_Goal == EGoal::Pickup) {
                m_WaitTime = 0.0f;
                return GiveUpGoal();
            }
            Flee(danger, dt);
            return UseDecoy(director, *danger);
        }
        // Chased by a guard it has not seen: it looks round for it on the way.
        if (director.IsPursuit() && m_LookRoundTime > 0.0f) m_LookRoundTime = 0.0f;
        m_WaitTime = 0.0f;
        if (m_Fleeing) {
            m_Fleeing = false;
            m_ReplanTime = 0.0f;
        }
    }
    m_GoalTime += dt;
    if (m_GoalTime > GOAL_TIME) return GiveUpGoal();

    engine::Vector3 goal;
    if (!GoalPosition(goal)) return GiveUpGoal();
    engine::Input& input = engine::Input::Instance();
    EWalk walk = Approach(goal, m_Goal == EGoal::Pickup ? TAKE_DISTANCE : USE_DISTANCE, dt);
    if (walk == EWalk::NoPath) return GiveUpGoal();
    if (walk == EWalk::Walking && m_OverWatched && m_Goal != EGoal::Console) {
        // The only way there crosses the red floor: the cameras go off first.
        if (m_Console) {
            m_Goal = EGoal::Console;
            m_GoalTime = 0.0f;
            m_ReplanTime = 0.0f;
            m_OverWatched = false;
            return;
        }
    }
    if (walk == EWalk::Walking) return;

    // Close enough: stand, look at it and take or use it.
    input.InjectAxis("Horizontal", 0.0f);
    input.InjectAxis("Vertical", 0.0f);
    m_AimTime += dt;
    if (m_AimTime > AIM_TIME) return GiveUpGoal();
    float yawError = 0.0f;
    Aim(goal, dt, yawError);
    bool facing = std::abs(yawError) < 8.0f;
    if (m_Goal == EGoal::Pickup) {
        // The take button is pressed, let go, pressed again: each press is a new try.
        Tap("Take", facing, m_TakeHeld);
    } else {
        // The exit and the console may want the use button held; it is held until the goal is done.
        m_UseHeld = facing;
        input.InjectButton("Use", m_UseHeld);
    }
}

Bot::EWalk Bot::Approach(const engine::Vector3& goal, float reach, float dt) {
    engine::Vector3 at = m_Player->GetTransform().Position();
    if (LevelDistance(at, goal) <= reach) return EWalk::Reached;
    if (m_TakeHeld || m_UseHeld) Release();
    m_AimTime = 0.0f;
    m_ReplanTime -= dt;
    if (m_ReplanTime <= 0.0f) {
        m_ReplanTime = REPLAN_TIME;
        m_Corner = 0;
        // Round the floor the cameras watch while they are on, unless there is no other way.
        bool found = engine::NavMesh::CalculatePath(at, goal, PathMask(), m_Path) &&
                     m_Path.Status() == engine::ENavMeshPathStatus::Complete;
        if (!found && (!engine::NavMesh::CalculatePath(at, goal, engine::NavMesh::ALL_AREAS, m_Path) ||
                       m_Path.Status() == engine::ENavMeshPathStatus::Invalid)) {
            return EWalk::NoPath;
        }
        m_OverWatched = !found;
    }
    LookAlong(WalkPath(dt), dt);
    return EWalk::Walking;
}

void Bot::ChooseGoal(GameplayDirector& director) {
    if (m_Goal == EGoal::Pickup && m_GoalPickup && !m_GoalPickup->IsFinished()) return;
    if (m_Goal == EGoal::Console && PathMask() != engine::NavMesh::ALL_AREAS) return;
    if (director.CanFinishGame()) {
        if (m_Goal == EGoal::Exit) return;
        m_Exit = FindObject<ExitInteractiveObject>(director);
        m_Goal = m_Exit ? EGoal::Exit : EGoal::None;
    } else {
        // The nearest wished gift (or the tool it needs), by the way there, that it has not given up on and no
        // camera watches; with only watched ones left it switches the cameras off at the console first; with every
        // one given up, it tries them all again rather than stand.
        m_Goal = EGoal::None;
        m_GoalPickup = nullptr;
        engine::Vector3 at = m_Player->GetTransform().Position();
        bool watched = false;
        m_GoalPickup = m_Options.Careless ? nullptr : DecoyItem(director);
        for (int round = 0; round < 2 && !m_GoalPickup && !watched; ++round) {
            if (round == 1) m_GivenUp.clear();
            float nearest = 0.0f;
            for (Pickup* pickup : director.Pickups()) {
                if (!pickup->GetWish() || pickup->IsFinished() || !pickup->GetObject()->ActiveInHierarchy()) continue;
                if (std::find(m_GivenUp.begin(), m_GivenUp.end(), pickup) != m_GivenUp.end()) continue;
                bool wished = std::any_of(m_Player->RemainingWishes().begin(), m_Player->RemainingWishes().end(),
                                          [pickup](const Wish& wish) { return wish.Item == pickup->Settings(); });
                if (!wished) continue;
                // A gift that needs a tool sends it for the tool first; one it cannot take yet waits for the
                // second round.
                Pickup* target = NextFor(director, *pickup);
                if (!target && round == 0) continue;
                if (!target) target = pickup;
                if (Watched(target->Position())) {
                    watched = true;
                    continue;
                }
                float distance = WalkDistance(at, target->Position());
                if (!std::isfinite(distance)) {
                    // Its only way crosses the red floor: like a watched one, it waits for the cameras to go off.
                    watched = watched || PathMask() != engine::NavMesh::ALL_AREAS;
                    continue;
                }
                if (!m_GoalPickup || distance < nearest) {
                    m_GoalPickup = target;
                    nearest = distance;
                }
            }
        }
        if (m_GoalPickup) {
            m_Goal = EGoal::Pickup;
        } else if (watched) {
            if (m_Console) m_Goal = EGoal::Console;
        }
    }
    m_GoalTime = 0.0f;
    m_AimTime = 0.0f;
    m_ReplanTime = 0.0f;
    m_Unsticks = 0;
    m_StuckTime = 0.0f;
}

template <class T> InteractiveObject* Bot::FindObject(GameplayDirector& director) {
    for (InteractiveObject* object : director.InteractiveObjects())
        if (dynamic_cast<T*>(object)) return object;
    return nullptr;
}

bool Bot::GoalPosition(engine::Vector3& position) const {
    if (m_Goal == EGoal::Pickup && m_GoalPickup) {
        position = m_GoalPickup->Position();
        return true;
    }
    InteractiveObject* object = m_Goal == EGoal::Exit ? m_Exit : (m_Goal == EGoal::Console ? m_Console : nullptr);
    if (object) {
        position = object->ScanPosition();
        return true;
    }
    return false;
}

void Bot::GiveUpGoal() {
    if (m_Goal == EGoal::Pickup && m_GoalPickup) m_GivenUp.push_back(m_GoalPickup);
    m_Goal = EGoal::None;
    m_GoalPickup = nullptr;
    Release();
}

void Bot::WatchGuards(GameplayDirector& director) {
    for (Enemy* guard : director.Enemies()) {
        if (!guard->GetObject()->ActiveInHierarchy() || !CanSee(*guard)) continue;
        auto seen = std::find_if(m_Sightings.begin(), m_Sightings.end(),
                                 [guard](const Sighting& s) { return s.Guard == guard; });
        if (seen == m_Sightings.end()) seen = m_Sightings.insert(m_Sightings.end(), Sighting{guard});
        seen->Position = guard->GetTransform().Position();
        seen->Forward = guard->GetTransform().Forward();
        seen->Time = director.PlayTime();
    }
    // Out of sight, a guard is thought to walk on the way it went.
    for (Sighting& seen : m_Sightings) {
        float walked = std::min(GUARD_WALK * (director.PlayTime() - seen.Time), GUARD_WALK_MAX);
        seen.Expected = seen.Position + seen.Forward * walked;
    }
}

const Bot::Sighting* Bot::Danger(GameplayDirector& director) const {
    // While chased, the nearest guard seen lately is the chaser as far as the player can tell; otherwise a guard
    // near enough that faces it.
    engine::Vector3 at = m_Player->GetTransform().Position();
    const Sighting* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Sighting& seen : m_Sightings) {
        // While the alert shows, it keeps away from where it last saw the guards, however long ago.
        if (director.PlayTime() - seen.Time > (director.IsPursuit() ? CHASE_MEMORY_TIME : MEMORY_TIME)) continue;
        engine::Vector3 toPlayer = at - seen.Expected;
        toPlayer.y = 0.0f;
        float distance = engine::Math::Magnitude(toPlayer);
        bool danger = director.IsPursuit()
                          ? distance < FLEE_RANGE
                          : distance < WATCH_RANGE && engine::Math::Angle(seen.Forward, toPlayer) < WATCH_ANGLE;
        if (danger && (!nearest || distance < nearestDistance)) {
            nearest = &seen;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void Bot::Flee(const Sighting* danger, float dt) {
    if (m_TakeHeld || m_UseHeld) Release();
    m_ReplanTime -= dt;
    engine::Vector3 at = m_Player->GetTransform().Position();
    if (!m_Fleeing || m_ReplanTime <= 0.0f || LevelDistance(at, m_Refuge) < 1.5f) {
        m_ReplanTime = REPLAN_TIME;
        m_Fleeing = ChooseRefuge(danger->Expected);
    }
    if (m_Fleeing) {
        WalkPath(dt);
    } else {
        // Nowhere better known: straight away from it.
        Walk(at + (at - danger->Expected), dt);
    }
    float yawError = 0.0f;
    Aim(danger->Expected + engine::Vector3(0.0f, 1.2f, 0.0f), dt, yawError);
}

bool Bot::ChooseRefuge(const engine::Vector3& from) {
    // A place on the far side of the player from the guard, far from it and out of its sight if it can be, whose
    // way does not pass the guard.
    engine::Vector3 at = m_Player->GetTransform().Position();
    engine::Vector3 away = at - from;
    away.y = 0.0f;
    away = engine::Math::Magnitude(away) > 0.01f ? engine::Math::Normalize(away) : engine::Vector3(0.0f, 0.0f, 1.0f);
    std::vector<RefugeChoice>& choices = m_Choices;
    choices.clear();
    for (const engine::Vector3& refuge : m_Refuges) {
        engine::Vector3 to = refuge - at;
        to.y = 0.0f;
        float distance = engine::Math::Magnitude(to);
        if (distance < 6.0f || distance > FLEE_RANGE) continue;
        if (engine::Math::Dot(to / distance, away) < 0.2f) continue;
        float score = LevelDistance(refuge, from) - 0.5f * distance;
        engine::Vector3 eyes = from + engine::Vector3(0.0f, 1.6f, 0.0f);
        engine::Vector3 target = refuge + engine::Vector3(0.0f, 1.0f, 0.0f);
        engine::Vector3 ray = target - eyes;
        float length = engine::Math::Magnitude(ray);
        engine::RaycastHit hit;
        if (length > 0.01f && engine::Physics::Raycast(eyes, ray / length, hit, length, LayerMasks::Default,
                                                       engine::ETriggerInteraction::Ignore)) {
            score += 25.0f;
        }
        choices.push_back({refuge, score});
    }
    std::sort(choices.begin(), choices.end(),
              [](const RefugeChoice& a, const RefugeChoice& b) { return a.Score > b.Score; });
    // The best place whose way never comes nearer the guard than the player stands now; failing that, the best
    // one it can walk to.
    float near = std::min(5.0f, LevelDistance(at, from));
    int fallback = -1;
    engine::NavMeshPath path;
    for (size_t i = 0; i < choices.size() && i < 4; ++i) {
        if (!engine::NavMesh::CalculatePath(at, choices[i].Position, PathMask(), path) ||
            path.Status() != engine::ENavMeshPathStatus::Complete) {
            continue;
        }
        if (ComesNear(path, from, near)) {
            if (fallback < 0) fallback = int(i);
            continue;
        }
        m_Path = path;
        m_Corner = 0;
        m_Refuge = choices[i].Position;
        return true;
    }
    if (fallback < 0 || !engine::NavMesh::CalculatePath(at, choices[size_t(fallback)].Position, PathMask(), m_Path)) {
        return false;
    }
    m_Corner = 0;
    m_Refuge = choices[size_t(fallback)].Position;
    return true;
}

void Bot::FindHidingSpots() {
    // Hedges and dark corners are walked into, wardrobes and lockers used from in front.
    m_Spots.clear();
    std::vector<HidingPlace*> areas;
    engine::World::Instance().FindComponents(areas);
    std::vector<HidingInteractiveObject*> objects;
    engine::World::Instance().FindComponents(objects);
    auto add = [this](IHidingPlace* place, InteractiveObject* object, const engine::Vector3& from) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(from, hit, 1.5f, engine::NavMesh::ALL_AREAS))
            m_Spots.push_back({place, object, hit.Position});
    };
    for (HidingPlace* area : areas)
        add(area, nullptr, area->GetTransform().Position());
    for (HidingInteractiveObject* object : objects)
        add(object, object, object->ScanPosition());
}

bool Bot::ChooseHidingSpot(GameplayDirector& director, float dt) {
    // While chased, the nearest hiding place it gets into unwatched.
    m_HideCheck -= dt;
    if (!director.IsPursuit() || m_HideCheck > 0.0f) return false;
    m_HideCheck = HIDE_CHECK_TIME;
    engine::Vector3 at = m_Player->GetTransform().Position();
    const HidingSpot* best = nullptr;
    float bestWay = HIDE_RANGE;
    for (const HidingSpot& spot : m_Spots) {
        if (LevelDistance(at, spot.Position) > bestWay || Watched(spot.Position)) continue;
        float way = WalkDistance(at, spot.Position);
        if (way > bestWay || !IsSafeToHide(director, spot, m_Scratch, way)) continue;
        best = &spot;
        bestWay = way;
    }
    if (!best) return false;
    Release();
    m_Hide = best;
    m_Hidden = false;
    m_HideTime = 0.0f;
    m_ReplanTime = 0.0f;
    m_Fleeing = false;
    return true;
}

bool Bot::IsSafeToHide(GameplayDirector& director, const HidingSpot& spot, const engine::NavMeshPath& path,
                       float way) const {
    // A guard that sees it now must still be farther than it sees the player hide from when it gets in, running all
    // the way at its chasing speed (each kind of robot's is soon learnt); one seen a while ago must not stand at the
    // place or on the way there.
    engine::Vector3 at = m_Player->GetTransform().Position();
    float speed = m_Player->Settings() ? std::max(0.1f, m_Player->Settings()->Speed) : 1.0f;
    for (const Sighting& seen : m_Sightings) {
        float age = director.PlayTime() - seen.Time;
        if (age > CHASE_MEMORY_TIME) continue;
        float run = seen.Guard->Settings() ? seen.Guard->Settings()->RunSpeed : speed;
        float nearest = age < 1.0f ? SensorEyes::SEE_HIDING_DISTANCE + 1.5f + way * run / speed : 3.0f;
        if (LevelDistance(spot.Position, seen.Expected) < nearest) return false;
        if (ComesNear(path, seen.Expected, std::min(4.0f, LevelDistance(at, seen.Expected)))) return false;
    }
    return true;
}

void Bot::StopHiding() {
    m_Hide = nullptr;
    m_Hidden = false;
}

void Bot::Hide(GameplayDirector& director, float dt) {
    const HidingSpot& spot = *m_Hide;
    bool inside = m_Player->CurrentHidingPlace() == spot.Place;
    if (m_Hidden && !inside) {
        // Out again: on with the game.
        Release();
        StopHiding();
        m_ReplanTime = 0.0f;
        return;
    }
    m_HideTime += dt;
    engine::Input& input = engine::Input::Instance();
    if (!inside) {
        // On the way: given up when it takes too long or a guard could watch it get in.
        m_HideCheck -= dt;
        bool giveUp = m_HideTime > HIDE_GO_TIME;
        if (!giveUp && m_HideCheck <= 0.0f) {
            m_HideCheck = HIDE_CHECK_TIME;
            engine::Vector3 at = m_Player->GetTransform().Position();
            giveUp = !IsSafeToHide(director, spot, m_Scratch, WalkDistance(at, spot.Position));
        }
        if (giveUp) {
            Release();
            StopHiding();
            m_ReplanTime = 0.0f;
            return;
        }
        if (spot.Object) {
            if (Approach(spot.Position, USE_DISTANCE, dt) != EWalk::Reached) return;
            input.InjectAxis("Horizontal", 0.0f);
            input.InjectAxis("Vertical", 0.0f);
            float yawError = 0.0f;
            Aim(spot.Object->ScanPosition(), dt, yawError);
            TapToHide(std::abs(yawError) < 8.0f && m_Sensor && m_Sensor->ActiveInteraction() == spot.Object);
        } else if (spot.Place->GetPlayer() == m_Player) {
            input.InjectAxis("Horizontal", 0.0f);
            input.InjectAxis("Vertical", 0.0f);
            TapToHide(true);
        } else if (Approach(spot.Position, 0.0f, dt) == EWalk::NoPath) {
            StopHiding();
        }
        return;
    }
    if (!m_Hidden) {
        m_Hidden = true;
        m_HideTime = 0.0f;
        m_ClearTime = 0.0f;
        m_CalmTime = 0.0f;
        ++m_Game.Hides;
    }
    // Hidden: still, looking round slowly for the guards, until none has come near for a while and the alert is
    // over; seen through, it comes out and runs.
    input.InjectAxis("Horizontal", 0.0f);
    input.InjectAxis("Vertical", 0.0f);
    ComponentPlayerController* controller = m_Player->PlayerController();
    float sensitivity = controller ? controller->LookSensitivity() : 0.0f;
    input.InjectAxis("Mouse X", sensitivity > 0.0f ? 0.25f * TURN_SPEED / sensitivity : 0.0f);
    input.InjectAxis("Mouse Y", 0.0f);
    m_ClearTime += dt;
    if (!director.IsPursuit() && m_CalmTime == 0.0f) ++m_Game.HiddenOut;
    m_CalmTime = director.IsPursuit() ? 0.0f : m_CalmTime + dt;
    engine::Vector3 at = m_Player->GetTransform().Position();
    for (const Sighting& seen : m_Sightings) {
        // Seen near now, or thought near since.
        float age = director.PlayTime() - seen.Time;
        if (age < CHASE_MEMORY_TIME && LevelDistance(at, age > 0.0f ? seen.Expected : seen.Position) < HIDE_CLEAR)
            m_ClearTime = 0.0f;
    }
    bool out = !m_Player->IsHidden() || m_HideTime > HIDE_MAX_TIME ||
               (m_CalmTime > HIDE_CALM_TIME && m_ClearTime > HIDE_CLEAR_TIME);
    TapToHide(out);
}

Pickup* Bot::FindTool(GameplayDirector& director, const std::string& itemID) const {
    for (Pickup* pickup : director.Pickups()) {
        if (pickup->IsFinished() || !pickup->GetObject()->ActiveInHierarchy() || !pickup->Settings() ||
            pickup->Settings()->ID() != itemID) {
            continue;
        }
        if (std::find(m_GivenUp.begin(), m_GivenUp.end(), pickup) == m_GivenUp.end()) return pickup;
    }
    return nullptr;
}

Pickup* Bot::NextFor(GameplayDirector& director, Pickup& gift) const {
    const ItemSettings* item = gift.Settings();
    if (!item) return nullptr;
    for (const std::string& required : item->RequiredItems) {
        if (!m_Player->HasInventoryItem(required)) return FindTool(director, required);
    }
    for (const InteractiveObject* object : director.InteractiveObjects()) {
        if (object->IsBlockingItem(item)) return nullptr;
    }
    return &gift;
}

Pickup* Bot::DecoyItem(GameplayDirector& director) {
    if (!m_Decoy || m_Decoy->IsAvailable() || !m_Decoy->Settings()) return nullptr;
    Pickup* box = FindTool(director, m_Decoy->Settings()->ItemID);
    return box && WalkDistance(m_Player->GetTransform().Position(), box->Position()) <= DECOY_DETOUR ? box : nullptr;
}

void Bot::UseDecoy(GameplayDirector& director, const Sighting& chaser) {
    // A chaser in sight and near gets a decoy set down before it (the player faces it as it flees): charmed, it
    // watches the decoy while the player gets away.
    bool use = director.IsPursuit() && m_Decoy && m_Decoy->IsAvailable() && !m_Decoy->IsRunning() &&
               m_Decoy->Cooldown() <= 0.0f && chaser.Time == director.PlayTime() &&
               LevelDistance(m_Player->GetTransform().Position(), chaser.Position) < DECOY_USE_RANGE;
    Tap("AbilityDecoy", use, m_DecoyHeld);
}

void Bot::TapToHide(bool want) {
    // A wardrobe's way in and out is the use button, a hedge's the hide button.
    if (m_Hide && m_Hide->Object) {
        Tap("Use", want, m_UseHeld);
    } else {
        Tap("Hide", want, m_HideHeld);
    }
}

void Bot::Tap(const char* button, bool want, bool& held) {
    held = want && !held;
    engine::Input::Instance().InjectButton(button, held);
}

float Bot::WalkDistance(const engine::Vector3& from, const engine::Vector3& to) {
    if (!engine::NavMesh::CalculatePath(from, to, PathMask(), m_Scratch) ||
        m_Scratch.Status() != engine::ENavMeshPathStatus::Complete) {
        return std::numeric_limits<float>::infinity(); // not round the watched floor, or not at all
    }
    return PathLength(m_Scratch);
}

int Bot::PathMask() const {
    bool watching =
        std::any_of(m_Cameras.begin(), m_Cameras.end(), [](const SecurityCamera* c) { return c->IsActive(); });
    return watching ? engine::NavMesh::ALL_AREAS & ~(1 << NavAreas::Watched) : engine::NavMesh::ALL_AREAS;
}

bool Bot::Watched(const engine::Vector3& position) const {
    engine::NavMeshHit hit;
    return PathMask() != engine::NavMesh::ALL_AREAS &&
           engine::NavMesh::SamplePosition(position, hit, 1.0f, engine::NavMesh::ALL_AREAS) &&
           hit.Mask == (1 << NavAreas::Watched);
}

bool Bot::CanSee(const Enemy& guard) const {
    engine::Camera* camera = m_Player->GetCamera();
    if (!camera) return false;
    engine::Transform& view = camera->GetObject()->GetTransform();
    engine::Vector3 head = guard.GetTransform().Position() + engine::Vector3(0.0f, 1.2f, 0.0f);
    engine::Vector3 toGuard = head - view.Position();
    float distance = engine::Math::Magnitude(toGuard);
    if (distance < 0.01f) return true;
    // Inside the picture on screen, roughly: the camera's field of view and a little of the sides.
    if (engine::Math::Angle(view.Forward(), toGuard) > camera->FieldOfView() * 0.5f + 20.0f) return false;
    // Hidden, it looks out through the slats or the leaves round its eyes.
    float skip = m_Player->IsHidden() ? std::min(HIDING_WALLS, distance * 0.5f) : 0.0f;
    engine::RaycastHit hit;
    bool blocked =
        engine::Physics::Raycast(view.Position() + toGuard / distance * skip, toGuard / distance, hit,
                                 distance - 0.5f - skip, LayerMasks::Default, engine::ETriggerInteraction::Ignore);
    return !blocked;
}

engine::Vector3 Bot::WalkPath(float dt) {
    engine::Vector3 at = m_Player->GetTransform().Position();
    auto corners = m_Path.Corners();
    // A corner is passed when reached, or when the bot is close by and already nearer the one after it than the
    // corner is (cutting it from farther off would cut across what the way goes round: a wall, the red floor).
    auto passed = [&](size_t i) {
        float distance = LevelDistance(at, corners[i]);
        return distance < CORNER_REACHED ||
               (distance < CORNER_CUT && LevelDistance(at, corners[i + 1]) < LevelDistance(corners[i], corners[i + 1]));
    };
    while (m_Corner + 1 < int(corners.size()) && passed(size_t(m_Corner)))
        ++m_Corner;
    engine::Vector3 next = corners.empty() ? at : corners[size_t(m_Corner)];

    // A closed door in front is opened on the way, as a player taps the use button it offers.
    m_DoorWait -= dt;
    auto* door = m_Sensor ? dynamic_cast<OpenableInteractiveObject*>(m_Sensor->ActiveInteraction()) : nullptr;
    if (door && !door->IsOpen() && door->GetObject()->GetComponent<engine::OffMeshLink>() && m_DoorWait <= 0.0f) {
        Tap("Use", true, m_UseHeld);
        if (!m_UseHeld) m_DoorWait = DOOR_WAIT;
    }
    // Not moving while it walks: a closed door ahead is opened, else a step aside.
    m_StuckTime += dt;
    if (m_StuckTime >= STUCK_CHECK_TIME) {
        if (LevelDistance(at, m_StuckFrom) < STUCK_DISTANCE) {
            ++m_Unsticks;
            m_SideStep = 0.6f;
            Tap("Use", true, m_UseHeld);
            if (m_Unsticks > 8) {
                GiveUpGoal();
                return next;
            }
        }
        m_StuckTime = 0.0f;
        m_StuckFrom = at;
    }
    Walk(next, dt);
    return next;
}

void Bot::Walk(const engine::Vector3& toward, float dt) {
    // The move axes are the player's own: forward and right of where it looks, so it may walk one way and look
    // another.
    engine::Transform& body = m_Player->GetTransform();
    engine::Vector3 direction = toward - body.Position();
    direction.y = 0.0f;
    float length = engine::Math::Magnitude(direction);
    direction = length > 0.01f ? direction / length : engine::Vector3(0.0f);
    // Round the loose things that would clatter: their side of the way is left to them.
    if (!m_Options.Careless && length >= 0.01f) {
        for (const NoiseMakingItem* item : m_Noisy) {
            engine::Vector3 to = item->Position() - body.Position();
            if (std::abs(to.y) > 2.0f) continue;
            to.y = 0.0f;
            float ahead = engine::Math::Dot(to, direction);
            engine::Vector3 side = to - direction * ahead;
            float off = engine::Math::Magnitude(side);
            if (ahead < -0.3f || ahead > NOISY_CLEAR + 0.5f || off > NOISY_CLEAR) continue;
            engine::Vector3 away = off > 0.01f ? side / -off : engine::Vector3(direction.z, 0.0f, -direction.x);
            direction = engine::Math::Normalize(direction + away * (NOISY_CLEAR - off) * 2.0f);
        }
    }
    if (m_SideStep > 0.0f) {
        m_SideStep -= dt;
        engine::Vector3 side = engine::Vector3(direction.z, 0.0f, -direction.x) * ((m_Unsticks % 2) ? 1.0f : -1.0f);
        direction = engine::Math::Normalize(side - direction * 0.5f);
    }
    engine::Input& input = engine::Input::Instance();
    input.InjectAxis("Horizontal", engine::Math::Dot(direction, body.Right()));
    input.InjectAxis("Vertical", engine::Math::Dot(direction, body.Forward()));
}

void Bot::LookAlong(const engine::Vector3& next, float dt) {
    // Eyes level along the way, and now and then all round for guards behind; aiming down comes at the goal.
    if (!m_Options.Careless) {
        m_LookRoundTime -= dt;
        if (m_LookRoundTime < -360.0f / TURN_SPEED) m_LookRoundTime = LOOK_ROUND_TIME;
        ComponentPlayerController* controller = m_Player->PlayerController();
        float sensitivity = controller ? controller->LookSensitivity() : 0.0f;
        if (m_LookRoundTime < 0.0f && sensitivity > 0.0f) {
            engine::Input::Instance().InjectAxis("Mouse X", TURN_SPEED / sensitivity);
            engine::Input::Instance().InjectAxis("Mouse Y", 0.0f);
            return;
        }
    }
    engine::Vector3 at = m_Player->GetTransform().Position();
    float eyes = m_Player->GetCamera()->GetObject()->GetTransform().Position().y - at.y;
    float yawError = 0.0f;
    Aim(next + engine::Vector3(0.0f, eyes, 0.0f), dt, yawError);
}

void Bot::Aim(const engine::Vector3& point, float dt, float& yawError) {
    engine::Input& input = engine::Input::Instance();
    engine::Camera* camera = m_Player->GetCamera();
    ComponentPlayerController* controller = m_Player->PlayerController();
    float sensitivity = controller ? controller->LookSensitivity() : 0.0f;
    if (!camera || sensitivity <= 0.0f || dt <= 0.0f) return;
    engine::Transform& view = camera->GetObject()->GetTransform();
    engine::Vector3 to = point - view.Position();
    engine::Vector3 forward = view.Forward();
    yawError = engine::Math::DeltaAngle(Yaw(forward), Yaw(to));
    // Nearly behind, the shorter way round flips sides from frame to frame: it keeps turning the way it turned.
    if (std::abs(yawError) > 150.0f) yawError = std::abs(yawError) * m_TurnSign;
    m_TurnSign = yawError < 0.0f ? -1.0f : 1.0f;
    float pitchError = Pitch(to) - Pitch(forward);
    // The look axes turn sensitivity × axis degrees a second: the axis that closes the error in one frame, capped.
    float most = TURN_SPEED / sensitivity;
    input.InjectAxis("Mouse X", std::clamp(yawError / (sensitivity * dt), -most, most));
    input.InjectAxis("Mouse Y", std::clamp(-pitchError / (sensitivity * dt), -most, most));
}

void Bot::CheckSoundness(GameplayDirector& director, float dt) {
    if (!IsNumber(m_Player->GetTransform().Position())) ++m_Game.BadPositions;
    for (Enemy* guard : director.Enemies()) {
        auto watch =
            std::find_if(m_Guards.begin(), m_Guards.end(), [guard](const GuardWatch& w) { return w.Guard == guard; });
        if (watch == m_Guards.end()) {
            m_Guards.push_back({guard, guard->GetTransform().Position(), 0.0f, false});
            continue;
        }
        engine::Vector3 position = guard->GetTransform().Position();
        if (!IsNumber(position)) ++m_Game.BadPositions;
        engine::NavMeshAgent* nav = guard->NavAgent();
        bool wantsToGo = nav && nav->HasPath() && !nav->IsStopped() &&
                         LevelDistance(position, nav->Destination()) > 1.0f && director.IsGameRunning();
        if (!wantsToGo || engine::Math::Magnitude(position - watch->Position) > GUARD_MOVED) {
            watch->Position = position;
            watch->StillTime = 0.0f;
            continue;
        }
        watch->StillTime += dt;
        if (watch->StillTime > STUCK_TIME && !watch->Reported) {
            watch->Reported = true;
            ++m_Game.StuckGuards;
            char where[96];
            std::snprintf(where, sizeof where, " at (%.1f, %.1f) on the way to (%.1f, %.1f)", double(position.x),
                          double(position.z), double(nav->Destination().x), double(nav->Destination().z));
            AIState* state = guard->StateMachine() ? guard->StateMachine()->CurrentState() : nullptr;
            engine::Log::Warning("Bot: the guard \"" + guard->GetObject()->Name() + "\" has stood still for " +
                                 std::to_string(int(STUCK_TIME)) + " s" + where + " (" +
                                 (state ? state->Name() : "no state") + ")");
        }
    }
}

void Bot::EndGame(BotGame::EResult result) {
    Release();
    m_Game.Result = result;
    m_Games.push_back(m_Game);
    std::printf("%s\n", FormatGame(int(m_Games.size()), m_Game).c_str());
    std::fflush(stdout);
    m_Playing = false;
    m_ClickWait = CLICK_WAIT;
}

void Bot::Release() {
    engine::Input& input = engine::Input::Instance();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
        input.InjectAxis(axis, 0.0f);
    input.InjectButton("Use", false);
    input.InjectButton("Take", false);
    input.InjectButton("Cancel", false);
    input.InjectButton("Hide", false);
    input.InjectButton("AbilityDecoy", false);
    m_CancelHeld = false;
    m_HideHeld = false;
    m_DecoyHeld = false;
    m_UseHeld = false;
    m_TakeHeld = false;
}

std::string Bot::FormatGame(int number, const BotGame& game) {
    char line[256];
    std::snprintf(line, sizeof line, "game %d  %s  %s  %.0f s  catches %d  wishes %d/%d  chases %d", number,
                  DifficultyName(game.Difficulty), ResultName(game.Result), double(game.PlayTime), game.Catches,
                  game.Wishes, game.WishesNeeded, game.Chases);
    std::string text = line;
    if (game.BadPositions > 0) text += "  bad positions " + std::to_string(game.BadPositions);
    if (game.StuckGuards > 0) text += "  stuck guards " + std::to_string(game.StuckGuards);
    return text;
}

std::string Bot::FormatSummary(const std::vector<BotGame>& games) {
    int won = 0, caught = 0, faults = 0;
    double time = 0.0;
    for (const BotGame& game : games) {
        won += game.Result == BotGame::EResult::Won;
        caught += game.Catches > 0 || game.Result == BotGame::EResult::Lost;
        faults += game.BadPositions + game.StuckGuards;
        time += game.PlayTime;
    }
    int n = std::max(1, int(games.size()));
    char line[256];
    std::snprintf(line, sizeof line,
                  "%d games  won %d (%.0f%%)  caught in %d (%.0f%%)  mean play time %.0f s  faults %d",
                  int(games.size()), won, 100.0 * won / n, caught, 100.0 * caught / n, time / n, faults);
    return line;
}
