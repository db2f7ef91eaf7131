/*
 * Forwards position and direction to the component's transform, while SetActive switches the whole
 * owning object, not just this component.
 */
#include "core/BaseBehaviour.h"

#include "engine/scene/SceneObject.h"

engine::Vector3 BaseBehaviour::Position() const {
    return GetTransform().Position();
}
void BaseBehaviour::SetPosition(const engine::Vector3& position) {
    GetTransform().SetPosition(position);
}
engine::Vector3 BaseBehaviour::Forward() const {
    return GetTransform().Forward();
}
void BaseBehaviour::SetActive(bool isActive) {
    GetObject()->SetActive(isActive);
}
