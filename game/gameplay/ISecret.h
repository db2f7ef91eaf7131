#pragma once
// A secret of the level the player can discover (the secret room, the hidden UFO).
class ISecret {
public:
    virtual ~ISecret() = default;
    virtual bool IsDiscovered() const = 0;
};
