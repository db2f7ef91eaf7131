#pragma once
// Sits next to each scene driver and makes the one loading screen of the run from its template.
#include <string_view>

#include "core/BaseBehaviour.h"

namespace engine {
class Template;
}
class LoadingScreen;

class SceneManager : public BaseBehaviour {
public:
    LoadingScreen* GetOrCreateLoadingScreen();
    void LoadScene(std::string_view sceneName);
    void Fields(engine::FieldVisitor& v) override;

private:
    const engine::Template* m_LoadingScreenTemplate = nullptr;
    LoadingScreen* m_LoadingScreen = nullptr;
};
