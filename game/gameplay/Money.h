#pragma once
// A heap of money standing in for a wished gift: made once per wish when the game starts and kept hidden.
#include "core/BaseBehaviour.h"
#include "core/EPriceType.h"

class Pickup;

class Money : public BaseBehaviour {
public:
    EPriceType Price() const { return m_PriceType; }

    void Fields(engine::FieldVisitor& v) override;

    Pickup* Replacement = nullptr; // the gift it stands in for; none while unused

private:
    EPriceType m_PriceType = EPriceType::Normal; // set on the template
};
