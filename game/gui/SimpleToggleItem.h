#pragma once
// An on/off indicator made of two child images, "ImageOn" and "ImageOff".
#include "core/BaseBehaviour.h"

namespace engine {
class Image;
}

class SimpleToggleItem : public BaseBehaviour {
public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool isOn);
    void OnAwake() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    bool m_IsOnDefault = false; // scene data
    engine::Image* m_ImageOn = nullptr;
    engine::Image* m_ImageOff = nullptr;
    bool m_IsOn = false;
};
