#pragma once
// A helper component on a level object that the object sets up when it is placed (a gift that turns away).
class GameplayDirector;

class IGameplayComponent {
public:
    virtual ~IGameplayComponent() = default;
    virtual void Initialize(GameplayDirector* director) = 0;
};
