#pragma once
// The ears of the player, on the camera: 3D sources are heard from its position and facing. When several are
// enabled the last one enabled is heard from; with none, from the world's origin facing +Z.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
