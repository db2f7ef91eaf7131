#pragma once
// A place the player can hide in: a hiding area, a wardrobe or the movable box.
class Player;

class IHidingPlace {
public:
    virtual ~IHidingPlace() = default;
    virtual bool IsInvisibleAfterEnter() const = 0;
    virtual bool CanMove() const = 0; // the player may walk while inside
    virtual bool CanUse() const = 0;  // it can be entered now
    virtual Player* GetPlayer() const = 0;
    virtual void Use() = 0;
    virtual void Leave() = 0;
    // The movable box the player wears: it turns with the body and widens the capsule.
    virtual bool IsHidingBox() const { return false; }
    // Degrees the camera shows from inside; 0: the player's own view.
    virtual float FieldOfView() const { return 0.0f; }
};
