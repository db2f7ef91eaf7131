#pragma once
// A player made of code: it plays whole games of the level through the same input a player gives (the move and
// look axes, the use and take buttons), reads the wish list, walks the navigation mesh to the gifts, takes them and
// leaves by the exit. A careful bot also watches the guards it can see from the player's eyes, the cameras' red
// floors and the HUD's pursuit alert: it steps away from a guard that looks its way, flees one that chases it to
// places out of its sight or hides from it where it can get in unwatched, keeps off the watched floors, and goes
// for another gift when a guard keeps looking; a careless one walks straight to its goals.
// It starts in the menu and goes through it, and through the result views, by tapping their buttons.
// It is the game's long test too: it counts what should never happen (a position that is not a number, a guard
// that stands still for a minute while it has somewhere to go).
#include <string>
#include <vector>

#include "core/EDifficulty.h"
#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/nav/NavMeshPath.h"

class Ability;
class Enemy;
class GameplayDirector;
class IHidingPlace;
class InteractiveObject;
class InteractiveObjectSensor;
class NoiseMakingItem;
class Pickup;
class SecurityCamera;
class Player;

struct BotOptions {
    EDifficulty Difficulty = EDifficulty::Normal;
    int Games = 1;             // games to play, 1 on
    bool Careless = false;     // ignore the guards
    float MaxGameTime = 900.0; // s of play after which a game counts as given up
};

// What one game came to.
struct BotGame {
    enum class EResult { Won, Lost, GaveUp };
    EDifficulty Difficulty = EDifficulty::Normal;
    EResult Result = EResult::GaveUp;
    float PlayTime = 0.0f; // s, the director's clock
    int Catches = 0;
    int Wishes = 0;       // fulfilled
    int WishesNeeded = 0; // for the exit
    int Chases = 0;       // pursuits the guards started
    int Hides = 0;        // times the careful bot hid from a chase...
    int HiddenOut = 0;    // ...and of those, the times the alert went off while it hid
    int BadPositions = 0; // frames with a position that is not a number
    int StuckGuards = 0;  // guards that stood still for STUCK_TIME with a destination
};

class Bot : public engine::Service {
public:
    static constexpr float REPLAN_TIME = 0.5f;        // s between paths
    static constexpr float CORNER_REACHED = 0.4f;     // m: the next corner counts as passed
    static constexpr float CORNER_CUT = 1.0f;         // m: a corner this close may be cut
    static constexpr float TAKE_DISTANCE = 1.3f;      // m, level: close enough to aim and take
    static constexpr float USE_DISTANCE = 1.4f;       // m, level: close enough to aim and use
    static constexpr float AIM_TIME = 4.0f;           // s of aiming at a goal before it is given up
    static constexpr float GOAL_TIME = 120.0f;        // s of walking to a goal before it is given up
    static constexpr float STUCK_CHECK_TIME = 1.5f;   // s over which the player must have moved
    static constexpr float STUCK_DISTANCE = 0.3f;     // m it must have moved in that time
    static constexpr float TURN_SPEED = 360.0f;       // degrees/s at most
    static constexpr float WATCH_RANGE = 24.0f;       // m: a guard seen nearer than this is a danger...
    static constexpr float WATCH_ANGLE = 60.0f;       // degrees: ...when it faces the player within this angle
    static constexpr float GUARD_WALK = 1.5f;         // m/s a guard out of sight is thought to walk on...
    static constexpr float GUARD_WALK_MAX = 8.0f;     // ...m at most
    static constexpr float MEMORY_TIME = 8.0f;        // s a guard once seen is still thought to stand where it was
    static constexpr float CHASE_MEMORY_TIME = 30.0f; // s the same while chased
    static constexpr float WAIT_TIME = 4.0f;          // s the careful bot keeps away from one danger at most
    static constexpr float LOOK_ROUND_TIME = 2.0f;    // s between looks all round on the way
    static constexpr float FLEE_RANGE = 30.0f;        // m: how far away the places it flees to may lie
    static constexpr float DOOR_WAIT = 2.0f;          // s after opening a door before it taps another
    static constexpr float REFUGE_EXTENT = 40.0f;     // m from the middle of the town the places lie within
    static constexpr float REFUGE_SPACING = 3.0f;     // m between them
    static constexpr float CLICK_WAIT = 0.6f;         // s between taps on the menus' buttons
    static constexpr float STUCK_TIME = 60.0f;        // s a guard with a destination may stand still
    static constexpr float GUARD_MOVED = 0.05f;       // m that counts as moving for a guard
    static constexpr float HIDE_RANGE = 12.0f;        // m by the way: the farthest hiding place it runs to
    static constexpr float HIDE_CHECK_TIME = 0.25f;   // s between looks for one while chased
    static constexpr float HIDE_GO_TIME = 6.0f;       // s of running to it before it gives it up
    static constexpr float HIDE_CALM_TIME = 6.0f;     // s it stays hidden after the alert is over...
    static constexpr float HIDE_MAX_TIME = 90.0f;     // ...and at most
    static constexpr float HIDE_CLEAR = 14.0f;        // m: ...and no guard seen or thought nearer than this...
    static constexpr float HIDE_CLEAR_TIME = 4.0f;    // ...for this long, and it comes out
    static constexpr float HIDING_WALLS = 0.6f;       // m round the eyes a hiding place's walls may take up
    static constexpr float NOISY_CLEAR = 1.6f;        // m the careful bot steps round cans, bells and drums
    static constexpr float DECOY_DETOUR = 45.0f;      // m by the way it goes for the decoy's music box first
    static constexpr float DECOY_USE_RANGE = 9.0f;    // m: a chaser seen this near gets a decoy in its way

    explicit Bot(const BotOptions& options);
    ~Bot() override;

    void BeginFrame() override;
    int Order() const override { return 10; } // after the input service has read this frame's events

    bool IsDone() const { return m_Done; }
    const std::vector<BotGame>& Games() const { return m_Games; }

    // "game 3  Normal  won  312 s  catches 1  wishes 4/3  chases 2"
    static std::string FormatGame(int number, const BotGame& game);
    // The share of games won and caught in, and the mean play time.
    static std::string FormatSummary(const std::vector<BotGame>& games);

private:
    enum class EGoal { None, Pickup, Exit, Console };
    // The guards the player has seen: where and which way it looked, and when.
    struct Sighting {
        const Enemy* Guard = nullptr;
        engine::Vector3 Position{0.0f};
        engine::Vector3 Forward{0.0f, 0.0f, 1.0f};
        float Time = -1000.0f;          // s of play
        engine::Vector3 Expected{0.0f}; // where it is thought to be now
    };

    void StartGame(GameplayDirector& director);
    void FindRefuges();
    void Navigate(float dt);
    void Play(GameplayDirector& director, float dt);
    void EndGame(BotGame::EResult result);
    void ChooseGoal(GameplayDirector& director);
    template <class T> static InteractiveObject* FindObject(GameplayDirector& director);
    bool GoalPosition(engine::Vector3& position) const;
    void GiveUpGoal();
    enum class EWalk { Walking, Reached, NoPath };
    EWalk Approach(const engine::Vector3& goal, float reach, float dt);
    // Where the player last saw each guard.
    void WatchGuards(GameplayDirector& director);
    // The guard it knows of that chases it or looks its way, or none.
    const Sighting* Danger(GameplayDirector& director) const;
    void Flee(const Sighting* danger, float dt);
    bool ChooseRefuge(const engine::Vector3& from);
    bool CanSee(const Enemy& guard) const;
    // Hiding from a chase: a place it reaches before the guards that see it come near enough to watch it get in.
    struct HidingSpot {
        IHidingPlace* Place = nullptr;
        InteractiveObject* Object = nullptr; // got into with the use button (a wardrobe); none: the hide button
        engine::Vector3 Position{0.0f};      // on the navmesh, where it is got into from
    };
    void FindHidingSpots();
    bool ChooseHidingSpot(GameplayDirector& director, float dt);
    // `path` and `way`: how it gets there.
    bool IsSafeToHide(GameplayDirector& director, const HidingSpot& spot, const engine::NavMeshPath& path,
                      float way) const;
    void Hide(GameplayDirector& director, float dt);
    void StopHiding();
    // The button that gets into and out of m_Hide: pressed while `want`, let go every other frame.
    void TapToHide(bool want);
    // Presses `button` while `want`, letting go every other frame so that each press is a new one.
    void Tap(const char* button, bool want, bool& held);
    // A tool pickup of that item it has not given up on, or none.
    Pickup* FindTool(GameplayDirector& director, const std::string& itemID) const;
    // What it takes next for a wished gift: the gift, or first a tool it still needs; none while no such tool is
    // left or an object stands in the gift's way (a glass case to open first).
    Pickup* NextFor(GameplayDirector& director, Pickup& gift) const;
    // The music box whose decoy it uses when chased, while it has not got it yet; none once it has.
    Pickup* DecoyItem(GameplayDirector& director);
    void UseDecoy(GameplayDirector& director, const Sighting& chaser);
    // Paths keep off the floor the cameras watch while they are on (the player sees their lights and the red
    // floor).
    int PathMask() const;
    // m along the navmesh; infinite where there is no way (round the watched floor while the cameras are on).
    float WalkDistance(const engine::Vector3& from, const engine::Vector3& to);
    bool Watched(const engine::Vector3& position) const;
    // Along the path; the corner it walks to.
    engine::Vector3 WalkPath(float dt);
    void Walk(const engine::Vector3& toward, float dt);
    void LookAlong(const engine::Vector3& next, float dt);
    void Aim(const engine::Vector3& point, float dt, float& yawError);
    void CheckSoundness(GameplayDirector& director, float dt);
    void Release();

    BotOptions m_Options;
    std::vector<BotGame> m_Games;
    BotGame m_Game;
    bool m_Playing = false;          // a game of it is under way
    bool m_BetweenGames = true;      // no game has run since the last one ended
    bool m_DifficultyChosen = false; // in the difficulty view, before its start button
    float m_ClickWait = 0.0f;        // s to the next tap in the menus
    bool m_Done = false;
    bool m_WasPursuit = false;
    Player* m_Player = nullptr;
    InteractiveObjectSensor* m_Sensor = nullptr; // what the player's use button would use

    EGoal m_Goal = EGoal::None;
    Pickup* m_GoalPickup = nullptr;
    InteractiveObject* m_Exit = nullptr;
    InteractiveObject* m_Console = nullptr; // switches the cameras off
    std::vector<const Pickup*> m_GivenUp;   // gifts it could not reach or take this game
    float m_GoalTime = 0.0f;                // s walking to the current goal
    float m_AimTime = 0.0f;                 // s aiming at it
    float m_ReplanTime = 0.0f;              // s to the next path
    float m_WaitTime = 0.0f;                // s spent keeping away from the current danger
    float m_LookRoundTime = 0.0f;           // s to the next look all round; below 0 while looking round
    engine::NavMeshPath m_Path;
    bool m_OverWatched = false;    // m_Path crosses the floor the cameras watch: there was no other way
    engine::NavMeshPath m_Scratch; // for ways it only measures
    int m_Corner = 0;
    engine::Vector3 m_StuckFrom{0.0f};
    float m_StuckTime = 0.0f;
    int m_Unsticks = 0;      // tries to get loose on the way to this goal
    float m_SideStep = 0.0f; // s left of stepping aside to get loose
    float m_TurnSign = 1.0f; // the way it last turned: -1 left, 1 right
    bool m_UseHeld = false;
    bool m_TakeHeld = false;
    bool m_CancelHeld = false;
    bool m_HideHeld = false;
    bool m_DecoyHeld = false;
    Ability* m_Decoy = nullptr; // the player's decoy ability, if it has one

    std::vector<Sighting> m_Sightings;
    std::vector<SecurityCamera*> m_Cameras;
    std::vector<NoiseMakingItem*> m_Noisy;  // the loose things that clatter when walked into
    std::vector<engine::Vector3> m_Refuges; // places on the navmesh to flee to, found once a game
    struct RefugeChoice {
        engine::Vector3 Position{0.0f};
        float Score = 0.0f; // higher is better
    };
    std::vector<RefugeChoice> m_Choices; // kept between flights, so choosing allocates nothing once warm
    engine::Vector3 m_Refuge{0.0f};      // where it flees now
    bool m_Fleeing = false;
    float m_DoorWait = 0.0f; // s to the next door it may open

    std::vector<HidingSpot> m_Spots;    // found once a game
    const HidingSpot* m_Hide = nullptr; // the one it runs to or hides in
    float m_HideCheck = 0.0f;           // s to the next look for one
    float m_HideTime = 0.0f;            // s running to it, then s hidden
    float m_ClearTime = 0.0f;           // s since it saw a guard within HIDE_CLEAR while hidden
    float m_CalmTime = 0.0f;            // s since the alert showed while hidden
    bool m_Hidden = false;              // it got into m_Hide

    // Per guard: where it stood and for how long it has not moved with a destination.
    struct GuardWatch {
        const Enemy* Guard = nullptr;
        engine::Vector3 Position{0.0f};
        float StillTime = 0.0f;
        bool Reported = false;
    };
    std::vector<GuardWatch> m_Guards;
};
