#include "engine/scene/Frame.h"

#include <algorithm>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

namespace {
std::vector<Component*> s_PendingStart;
std::vector<Component*> s_Starting;

enum class EPass { Update, LateUpdate, FixedUpdate };

void Walk(SceneObject* object, EPass pass) {
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        if (!object->ActiveInHierarchy()) return;
        Component* c = object->GetComponentAt(i);
        if (!c->Enabled() || !c->HasStarted()) continue; // a component never updates before it started
        switch (pass) {
        case EPass::Update:
            c->OnUpdate();
            break;
        case EPass::LateUpdate:
            c->OnLateUpdate();
            break;
        case EPass::FixedUpdate:
            c->OnFixedUpdate();
            break;
        }
    }
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        if (!object->ActiveInHierarchy()) return;
        SceneObject* child = object->Child(i);
        if (child->ActiveInHierarchy()) Walk(child, pass);
    }
}

void WalkScene(Scene& scene, EPass pass) {
    if (!scene.IsLive()) return;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        SceneObject* root = scene.Root(i);
        if (root->ActiveInHierarchy()) Walk(root, pass);
    }
}

void WalkAll(EPass pass) {
    World& world = World::Instance();
    WalkScene(world.Persistent(), pass);
    for (size_t i = 0; i < world.SceneCount(); ++i)
        WalkScene(*world.GetScene(i), pass);
}
} // namespace

void Frame::QueueStart(Component* component) {
    if (component->m_Started || component->m_StartQueued) return;
    component->m_StartQueued = true;
    s_PendingStart.push_back(component);
}

void Frame::ForgetStart(Component* component) {
    component->m_StartQueued = false;
    std::replace(s_PendingStart.begin(), s_PendingStart.end(), component, static_cast<Component*>(nullptr));
    std::replace(s_Starting.begin(), s_Starting.end(), component, static_cast<Component*>(nullptr));
}

void Frame::RunStarts() {
    // Components enabled by a start hook start in the same pass.
    while (!s_PendingStart.empty()) {
        s_Starting.swap(s_PendingStart);
        for (size_t i = 0; i < s_Starting.size(); ++i) {
            Component* c = s_Starting[i];
            if (!c) continue;
            c->m_StartQueued = false;
            if (c->m_Started) continue;
            // One that was deactivated meanwhile starts when it is enabled again.
            if (!c->IsActiveAndEnabled()) continue;
            c->m_Started = true;
            c->OnStart();
        }
        s_Starting.clear();
    }
}

void Frame::RunUpdates() {
    WalkAll(EPass::Update);
}
void Frame::RunLateUpdates() {
    WalkAll(EPass::LateUpdate);
}
void Frame::RunFixedUpdates() {
    WalkAll(EPass::FixedUpdate);
}

} // namespace engine
