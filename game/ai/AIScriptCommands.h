#pragma once
// The kinds of script step a bystander knows.
#include "ai/AIScriptCommand.h"

class Player;

// Stands playing its idle animation for the step's time.
class AIScriptCommandIdle : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::Idle; }
    void OnActivate() override;
    void OnUpdate(float deltaTime) override;
    void OnDeactivate() override;
};

// Walks to a marker, following it if it moves, until within reach of it or out of time.
class AIScriptCommandWalkTo : public AIScriptCommand {
public:
    static constexpr float REACH_DISTANCE = 0.5f; // m on the floor plan

    const int AnimParam;

    AIScriptCommandWalkTo();
    ECommandType Type() const override { return ECommandType::GoTo; }
    void OnActivate() override;
    void OnUpdate(float deltaTime) override;
    void OnDeactivate() override;
};

// Turns on the spot to face a marker; done once nearly facing it, however long that takes.
class AIScriptCommandRotateTo : public AIScriptCommand {
public:
    static constexpr float DONE_ANGLE = 10.0f; // degrees

    ECommandType Type() const override { return ECommandType::RotateTo; }
    void OnActivate() override;
    void OnUpdate(float deltaTime) override;
};

// Uses an object from where it stands: a door is put in the wanted state, anything else is used.
class AIScriptCommandInteract : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::Interact; }
    void OnActivate() override;
};

// Waits for good, or, with a negative duration, not at all.
class AIScriptCommandWait : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::Wait; }
    void OnActivate() override;
    void OnUpdate(float deltaTime) override;

private:
    Player* m_Player = nullptr;
};

class AIScriptCommandActivateObject : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::ActivateObject; }
    void OnActivate() override;
};

class AIScriptCommandDeactivateObject : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::DeactivateObject; }
    void OnActivate() override;
};

// Lies still for the step's time.
class AIScriptCommandDead : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::Dead; }
    void OnActivate() override;
};

// Leaves the level: the bystander goes back to the spawn manager, and its script ends here.
class AIScriptCommandDespawn : public AIScriptCommand {
public:
    ECommandType Type() const override { return ECommandType::Despawn; }
    void OnActivate() override { IsFinished = true; }
    void OnDeactivate() override;
};
