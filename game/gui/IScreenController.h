#pragma once
// The glue between a scene's GUI and its game: the in-game screen in the level, the start screen in the menu.
class Frontend;

class IScreenController {
public:
    virtual ~IScreenController() = default;
    virtual void Initialize(Frontend* frontend) = 0;
    virtual void Deinitialize() = 0;
    // Escape or the gamepad's B with no view open; the level's in-game screen opens the pause view here.
    virtual void OnBack() {}
};
