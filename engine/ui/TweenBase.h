#pragma once
// The base of prepared tweens (one animated value, or a named sequence of them) that views and HUD controls start
// by name or id: a delay, loops (restarting, back and forth, or adding up), scaled time or unscaled time (unscaled
// tweens run on while the game is paused), and play, restart, rewind, stop and complete. A tween stands still while
// its object is inactive.
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class SceneObject;

enum class ELoopType { Restart, Yoyo, Incremental };

inline std::span<const EnumEntry> EnumTable(ELoopType) {
    static const EnumEntry table[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
    return table;
}

class TweenBase : public Component {
public:
    static constexpr float FOREVER = std::numeric_limits<float>::infinity();

    const std::string& Id() const { return m_Id; }
    void SetId(std::string id) { m_Id = std::move(id); }
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    int Loops() const { return m_Loops; }
    void SetLoops(int loops, ELoopType type = ELoopType::Restart) { m_Loops = loops, m_LoopType = type; }
    ELoopType LoopType() const { return m_LoopType; }
    bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { m_IgnoreTimeScale = on; }

    // Plays from where it stands (from the start when it has not run yet); nothing once complete.
    void Play();
    // From the start again (the delay too), then plays.
    void Restart();
    // Back to the start values, stopped.
    void Rewind();
    // Stops where it stands.
    void Stop();
    // Jumps to the end.
    void Complete();
    bool IsPlaying() const { return m_Playing; }
    bool IsComplete() const { return m_Complete; }
    // s, one run without the delay; with the loops (FOREVER for endless loops).
    float Duration(bool includeLoops = true) const;
    // s played since the start, delay included.
    float Position() const { return m_Position; }

    // Every tween with this id on the object and below it / in every loaded scene; how many there were.
    static int PlayById(SceneObject& root, std::string_view id);
    static int RestartById(SceneObject& root, std::string_view id);
    static int PlayById(std::string_view id);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    // The GUI service moves playing tweens on each frame.
    void Advance(float scaledDt, float unscaledDt);
    // The object is going away: tracks that animate it stop touching it.
    virtual void ForgetObject(const SceneObject& object) = 0;

protected:
    // s of one run.
    virtual float CycleDuration() const = 0;
    // Sets the values at `time` seconds into a run (`increments` whole runs already added up).
    virtual void Evaluate(float time, int increments) = 0;
    // Puts the values back to where the tween starts.
    virtual void EvaluateStart() = 0;

private:
    void Goto(float position);

    std::string m_Id;
    float m_Delay = 0.0f; // s before the first run
    int m_Loops = 1;      // runs; -1 forever
    ELoopType m_LoopType = ELoopType::Restart;
    bool m_IgnoreTimeScale = false;
    bool m_AutoPlay = false;

    float m_Position = 0.0f; // s since the start, delay included
    bool m_Playing = false;
    bool m_Complete = false;
};

} // namespace engine
