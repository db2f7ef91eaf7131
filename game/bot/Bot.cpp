#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/Enemy.h"
#include "core/EExitGameReason.h"
#include "core/GameSettings.h"
#include "core/LayerMasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"
#include "gameplay/GameplayDirector.h"
#include "gui/Frontend.h"
#include "gui/views/GameOverView.h"
#include "gui/views/GameSuccessView.h"
#include "player/ComponentPlayerController.h"
#include "player/Player.h"
#include "scenes/GameScene.h"
#include "world/ExitInteractiveObject.h"
#include "world/Pickup.h"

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
    m_Exit = nullptr;
    m_Goal = EGoal::None;
    m_GoalPickup = nullptr;
    m_GivenUp.clear();
    m_Guards.clear();
    m_WasPursuit = false;
    m_DifficultyChosen = false;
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
        return;
    }

    ChooseGoal(director);
    if (m_Goal == EGoal::None) return Release();
    if (!m_Options.Careless && InDanger(director)) {
        // Backs away the way it came, out of the guard's sight, for a while at most.
        // A guard that keeps looking its way keeps it from that gift for now: it goes for another.
        m_WaitTime += dt;
        if (m_WaitTime < WAIT_TIME) {
            Release();
            engine::Input::Instance().InjectAxis("Vertical", -1.0f);
            return;
        }
        m_WaitTime = 0.0f;
        if (m_Goal == EGoal::Pickup) return GiveUpGoal();
    } else {
        m_WaitTime = 0.0f;
    }
    m_GoalTime += dt;
    if (m_GoalTime > GOAL_TIME) return GiveUpGoal();

    engine::Vector3 goal;
    if (!GoalPosition(goal)) return GiveUpGoal();
    engine::Input& input = engine::Input::Instance();
    EWalk walk = Approach(goal, m_Goal == EGoal::Pickup ? TAKE_DISTANCE : USE_DISTANCE, dt);
    if (walk == EWalk::NoPath) return GiveUpGoal();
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
        m_TakeHeld = facing && !m_TakeHeld;
        input.InjectButton("Take", m_TakeHeld);
    } else {
        // The exit may want the use button held; it is held until the game ends.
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
        if (!engine::NavMesh::CalculatePath(at, goal, -1, m_Path) ||
            m_Path.Status() == engine::ENavMeshPathStatus::Invalid) {
            return EWalk::NoPath;
        }
    }
    WalkPath(dt);
    return EWalk::Walking;
}

void Bot::ChooseGoal(GameplayDirector& director) {
    if (m_Goal == EGoal::Pickup && m_GoalPickup && !m_GoalPickup->IsFinished()) return;
    if (director.CanFinishGame()) {
        if (m_Goal == EGoal::Exit) return;
        for (InteractiveObject* object : director.InteractiveObjects()) {
            if (dynamic_cast<ExitInteractiveObject*>(object)) m_Exit = object;
        }
        m_Goal = m_Exit ? EGoal::Exit : EGoal::None;
    } else {
        // The nearest wished gift, as the crow flies, that it has not given up on; with every one given up, it
        // tries them all again rather than stand.
        m_Goal = EGoal::None;
        m_GoalPickup = nullptr;
        engine::Vector3 at = m_Player->GetTransform().Position();
        for (int round = 0; round < 2 && !m_GoalPickup; ++round) {
            if (round == 1) m_GivenUp.clear();
            float nearest = 0.0f;
            for (Pickup* pickup : director.Pickups()) {
                if (!pickup->GetWish() || pickup->IsFinished() || !pickup->GetObject()->ActiveInHierarchy()) continue;
                if (std::find(m_GivenUp.begin(), m_GivenUp.end(), pickup) != m_GivenUp.end()) continue;
                bool wished = std::any_of(m_Player->RemainingWishes().begin(), m_Player->RemainingWishes().end(),
                                          [pickup](const Wish& wish) { return wish.Item == pickup->Settings(); });
                if (!wished) continue;
                float distance = engine::Math::Magnitude(pickup->Position() - at);
                if (!m_GoalPickup || distance < nearest) {
                    m_GoalPickup = pickup;
                    nearest = distance;
                }
            }
        }
        if (m_GoalPickup) m_Goal = EGoal::Pickup;
    }
    m_GoalTime = 0.0f;
    m_AimTime = 0.0f;
    m_ReplanTime = 0.0f;
    m_Unsticks = 0;
    m_StuckTime = 0.0f;
}

bool Bot::GoalPosition(engine::Vector3& position) const {
    if (m_Goal == EGoal::Pickup && m_GoalPickup) {
        position = m_GoalPickup->Position();
        return true;
    }
    if (m_Goal == EGoal::Exit && m_Exit) {
        position = m_Exit->ScanPosition();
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

bool Bot::InDanger(GameplayDirector& director) const {
    // Once chased, standing still only helps the guard.
    if (director.IsPursuit()) return false;
    engine::Vector3 at = m_Player->GetTransform().Position();
    for (Enemy* guard : director.Enemies()) {
        if (!guard->GetObject()->ActiveInHierarchy() || !CanSee(*guard)) continue;
        engine::Vector3 toPlayer = at - guard->GetTransform().Position();
        toPlayer.y = 0.0f;
        if (engine::Math::Magnitude(toPlayer) > WATCH_RANGE) continue;
        if (engine::Math::Angle(guard->GetTransform().Forward(), toPlayer) < WATCH_ANGLE) return true;
    }
    return false;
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
    engine::RaycastHit hit;
    bool blocked = engine::Physics::Raycast(view.Position(), toGuard / distance, hit, distance - 0.5f,
                                            LayerMasks::Default, engine::ETriggerInteraction::Ignore);
    return !blocked;
}

void Bot::WalkPath(float dt) {
    engine::Input& input = engine::Input::Instance();
    engine::Vector3 at = m_Player->GetTransform().Position();
    auto corners = m_Path.Corners();
    // A corner is passed when reached, or when the bot is already nearer the one after it than the corner is.
    auto passed = [&](size_t i) {
        return LevelDistance(at, corners[i]) < CORNER_REACHED ||
               LevelDistance(at, corners[i + 1]) < LevelDistance(corners[i], corners[i + 1]);
    };
    while (m_Corner + 1 < int(corners.size()) && passed(size_t(m_Corner)))
        ++m_Corner;
    engine::Vector3 next = corners.empty() ? at : corners[size_t(m_Corner)];
    float yawError = 0.0f;
    // Eyes level on the way; aiming down comes at the goal.
    Aim(next + engine::Vector3(0.0f, m_Player->GetCamera()->GetObject()->GetTransform().Position().y - at.y, 0.0f), dt,
        yawError);

    // Not moving while it walks: a closed door ahead is opened, else a step aside.
    m_StuckTime += dt;
    if (m_StuckTime >= STUCK_CHECK_TIME) {
        if (LevelDistance(at, m_StuckFrom) < STUCK_DISTANCE) {
            ++m_Unsticks;
            m_SideStep = 0.6f;
            m_UseHeld = !m_UseHeld;
            input.InjectButton("Use", m_UseHeld);
            if (m_Unsticks > 8) return GiveUpGoal();
        }
        m_StuckTime = 0.0f;
        m_StuckFrom = at;
    }
    // Turned well away from the corner it turns on the spot; walking on, it would circle round the corner.
    float forward = std::abs(yawError) < 45.0f ? 1.0f : (std::abs(yawError) < 90.0f ? 0.2f : 0.0f);
    float side = 0.0f;
    if (m_SideStep > 0.0f) {
        m_SideStep -= dt;
        side = (m_Unsticks % 2) ? 1.0f : -1.0f;
        forward = -0.5f;
    }
    input.InjectAxis("Vertical", forward);
    input.InjectAxis("Horizontal", side);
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
            engine::Log::Warning("Bot: the guard \"" + guard->GetObject()->Name() + "\" has stood still for " +
                                 std::to_string(int(STUCK_TIME)) + " s with a destination");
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
    m_CancelHeld = false;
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
