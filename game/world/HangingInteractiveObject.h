#pragma once
// Something hanging over the way (a sack of gifts on a hook, a chandelier): a use lets it fall, unless it is fixed.
#include "world/InteractiveObject.h"

namespace engine {
class Rigidbody;
}

class HangingInteractiveObject : public InteractiveObject {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInitialized() override;
    void OnInteraction(Agent* agent) override;

private:
    bool m_IsStatic = false; // set on the level: it stays hanging whatever happens
    engine::Rigidbody* m_Rigidbody = nullptr;
};
