#pragma once
// Something that makes a noise where it stands and counts the guards that came to look.
#include "core/BaseBehaviour.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "world/IAttractiveObject.h"

class TestNoise : public BaseBehaviour, public IAttractiveObject {
public:
    int Inspections = 0;
    engine::Vector3 Position() const override { return BaseBehaviour::Position(); }
    void Inspect(Agent* /*agent*/) override { ++Inspections; }
    void MakeNoise() { Messages::Send(MessageID::Noise::Appeared, this); }
};
