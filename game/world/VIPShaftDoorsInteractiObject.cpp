/*
 * Links the doors' outcomes to animator parameters, and the animation's events back to sounds. A
 * successful use sets one parameter and a refused use the other; the sounds wait for the animation
 * to call the registered methods, so they follow the movement rather than the use itself.
 */
#include "world/VIPShaftDoorsInteractiObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(VIPShaftDoorsInteractiObject);

namespace {
constexpr std::string_view OPEN = "open";
constexpr std::string_view REFUSE = "refuse";

// Runs during static initialization to register the hooks by name. The && chain stops at the first
// registration that returns false, leaving the later ones unregistered.
const bool s_Methods =
    engine::Registry::RegisterMethod<VIPShaftDoorsInteractiObject>("OnWindowOpen",
                                                                   &VIPShaftDoorsInteractiObject::OnWindowOpen) &&
    engine::Registry::RegisterMethod<VIPShaftDoorsInteractiObject>("OnWindowClose",
                                                                   &VIPShaftDoorsInteractiObject::OnWindowClose) &&
    engine::Registry::RegisterMethod<VIPShaftDoorsInteractiObject>("OnDoorOpen",
                                                                   &VIPShaftDoorsInteractiObject::OnDoorOpen);
} // namespace

void VIPShaftDoorsInteractiObject::Fields(engine::FieldVisitor& v) {
    AnimatedInteractiveObject::Fields(v);
    Field(v, "OpenSound", m_OpenSound);
    Field(v, "WindowOpenSound", m_WindowOpenSound);
    Field(v, "WindowClosedSound", m_WindowClosedSound);
}

void VIPShaftDoorsInteractiObject::OnInteraction(Agent* agent) {
    AnimatedInteractiveObject::OnInteraction(agent);
    SetBool(OPEN, true);
}

void VIPShaftDoorsInteractiObject::OnInteractionFailed() {
    SetBool(REFUSE, true);
}

void VIPShaftDoorsInteractiObject::OnWindowOpen() {
    PlayOnOwnSource(m_WindowOpenSound);
}

void VIPShaftDoorsInteractiObject::OnWindowClose() {
    // Clears what OnInteractionFailed set, so that the next refusal changes the parameter again.
    SetBool(REFUSE, false);
    PlayOnOwnSource(m_WindowClosedSound);
}

void VIPShaftDoorsInteractiObject::OnDoorOpen() {
    PlayOnOwnSource(m_OpenSound);
}

void VIPShaftDoorsInteractiObject::PlayOnOwnSource(const engine::AudioClip* clip) {
    if (clip && Audio()) Audio()->PlayOneShot(clip);
}
