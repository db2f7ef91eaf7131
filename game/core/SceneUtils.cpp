/*
 * Answers tag questions about components and passes sound and button calls on, with missing parts
 * tolerated. The three Is... tests differ only in the tag they hand to HasTag.
 */
#include "core/SceneUtils.h"

#include "core/Tags.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"

bool SceneUtils::HasTag(const engine::Component* component, std::string_view tag) {
    // The order matters: the component and then its object are tested before the tag is compared.
    return component && component->GetObject() && component->GetObject()->CompareTag(tag);
}

bool SceneUtils::IsPlayer(const engine::Component* component) {
    return HasTag(component, Tags::Player);
}
bool SceneUtils::IsEnemy(const engine::Component* component) {
    return HasTag(component, Tags::Enemy);
}
bool SceneUtils::IsHidingPlace(const engine::Component* component) {
    return HasTag(component, Tags::HidingPlace);
}

void SceneUtils::TryPlayOneShot(engine::AudioSource* audioSource, const engine::AudioClip* clip) {
    // A missing source or clip means silence, not an error.
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void SceneUtils::AddClickListener(engine::Button* button, std::function<void()> onClick) {
    if (button) button->OnClick().AddListener(std::move(onClick));
}

void SceneUtils::RemoveAllListeners(engine::Button* button) {
    if (button) button->OnClick().RemoveAllListeners();
}
