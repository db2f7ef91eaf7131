#pragma once
// One of a guard's senses, driven by the guard's sensors component: set up once, updated each frame, cleaned when
// the guard respawns.
class Agent;

class SensorBase {
public:
    explicit SensorBase(Agent* owner) : m_Owner(owner) {}
    virtual ~SensorBase() = default;
    SensorBase(const SensorBase&) = delete;
    SensorBase& operator=(const SensorBase&) = delete;

    Agent* Owner() const { return m_Owner; }

    void Initialize() { OnInitialize(); }
    void Deinitialze() { OnDeinitialize(); }
    void Update(float deltaTime) { OnUpdate(deltaTime); }
    void Clean() { OnClean(); }

protected:
    // A line of the message trace about what this guard perceived.
    void Trace(const char* what) const;

    virtual void OnInitialize() {}
    virtual void OnDeinitialize() {}
    virtual void OnClean() {}
    virtual void OnUpdate(float /*deltaTime*/) {}

private:
    Agent* m_Owner = nullptr;
};
