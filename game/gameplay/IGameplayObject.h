#pragma once
// An object of the level that the director initializes, and resets after every respawn.
class GameplayDirector;

class IGameplayObject {
public:
    virtual ~IGameplayObject() = default;
    virtual bool IsInitialized() const = 0;
    virtual GameplayDirector* GetGameplayDirector() const = 0;
    virtual void Initialize(GameplayDirector* director) = 0;
    virtual void Deinitialize() = 0;
    virtual void Reset() = 0;
};
