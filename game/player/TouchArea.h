#pragma once
// One half of the screen that claims one finger at a time: the joystick on the left, the look pad on the right.
// The first move after a finger goes down only records where it is.
#include <functional>

#include "core/BaseBehaviour.h"
#include "engine/core/Rect.h"
#include "engine/input/Touch.h"

enum class ESide { Left, Right };

class TouchArea : public BaseBehaviour {
public:
    using FingerRule = std::function<bool(int fingerID)>;

    void Initialize(ESide side, FingerRule isValidFingerID, float scaleFactor, float sensitivity);
    int FingerID() const { return m_LastFingerID; }
    const engine::Rect& AreaRect() const { return m_AreaRect; }

    void Fields(engine::FieldVisitor& v) override;
    void OnUpdate() override;

protected:
    virtual void OnInitialize() {}
    virtual void OnTouchBegin(const engine::Touch& /*touch*/) {}
    virtual void OnTouchStationary(const engine::Touch& /*touch*/) {}
    virtual void OnTouchMove(const engine::Touch& /*touch*/, engine::Vector2 /*move*/) {}
    virtual void OnTouchEnd(const engine::Touch& /*touch*/) {}
    float ScaleFactor() const { return m_ScaleFactor; }

private:
    const engine::Touch* ChooseTouch() const;

    ESide m_Side = ESide::Left;
    float m_Size = 0.5f;        // of the screen width
    float m_Sensitivity = 1.0f; // kept for the look; moves are not scaled by it
    float m_ScaleFactor = 1.0f;
    bool m_IsInitialMove = false;
    engine::Rect m_AreaRect;              // px, y up
    int m_LastFingerID = -1;              // none
    engine::Vector2 m_LastPosition{0.0f}; // px
    FingerRule m_IsValidFingerID;
};
