#pragma once
// The menu's screen controller: keeps the frontend and the menu's audio source.
#include "core/BaseBehaviour.h"
#include "gui/IScreenController.h"

namespace engine {
class AudioSource;
}

class StartScreen : public BaseBehaviour, public IScreenController {
public:
    void Initialize(Frontend* frontend) override;
    void Deinitialize() override {}
    Frontend* GetFrontend() const { return m_Frontend; }

private:
    Frontend* m_Frontend = nullptr;
    engine::AudioSource* m_AudioSource = nullptr;
};
