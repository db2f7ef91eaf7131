#pragma once
// Helpers for scene objects and their components: the named-widget lookup of views and controls, who a collider
// belongs to by its tag, flat (height-free) vectors, one-shot sounds and button listeners that tolerate missing
// parts.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
} // namespace engine

class SceneUtils {
public:
    // The first T on the component's object or its descendants (inactive ones only when asked) whose object has
    // exactly this name; none for a missing component.
    template <class T>
    static T* GetComponentInChildren(const engine::Component* component, std::string_view name, bool includeInactive) {
        return component ? component->GetObject()->GetComponentInChildren<T>(name, includeInactive) : nullptr;
    }

    // Whether the component's object carries the tag; false for a missing component.
    static bool IsPlayer(const engine::Component* component);
    static bool IsEnemy(const engine::Component* component);
    static bool IsHidingPlace(const engine::Component* component);

    // The vector with its height set to 0.
    static engine::Vector3 To2D(const engine::Vector3& vector) { return {vector.x, 0.0f, vector.z}; }

    // Plays the clip once on the source when both are there.
    static void TryPlayOneShot(engine::AudioSource* audioSource, const engine::AudioClip* clip);
    static void AddClickListener(engine::Button* button, std::function<void()> onClick);
    static void RemoveAllListeners(engine::Button* button);

private:
    static bool HasTag(const engine::Component* component, std::string_view tag);
};
