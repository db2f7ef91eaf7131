/*
 * Loads an object description from a data file and builds scene objects from it, each through a
 * fresh builder over the kept document.
 */
#include "engine/scene/Template.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace engine {

std::unique_ptr<Template> Template::LoadAsset(const std::string& path) {
    std::string text;
    if (!Assets::ReadFile(path, text)) return nullptr;
    std::string error;
    std::unique_ptr<DataDocument> doc = DataDocument::Parse(text, path, &error);
    if (!doc) {
        Log::Error(error);
        return nullptr;
    }
    if (!doc->Root().IsObject()) {
        Log::Error(path + ": a template must hold one object");
        return nullptr;
    }
    auto tmpl = std::make_unique<Template>();
    tmpl->m_Document = std::move(doc);
    size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name is the file name up to its last dot: "ui/Menu.Main.json" gives "Menu.Main". Without
    // a dot, rfind returns npos and the whole file name stays.
    tmpl->m_Name = file.substr(0, file.rfind('.'));
    return tmpl;
}

SceneObject* Template::Instantiate(SceneObject* parent, Scene* scene) const {
    SceneBuilder builder(Path());
    std::unique_ptr<SceneObject> object = builder.Build(Root(), "");
    builder.ResolveReferences();
    if (!object) return nullptr;
    object->SetName(m_Name);
    // A given parent wins and `scene` is then ignored. With neither, the object goes to the active
    // scene, or to the persistent one when no scene is active.
    if (parent) return parent->AddChild(std::move(object));
    if (!scene) scene = World::Instance().ActiveScene();
    if (!scene) scene = &World::Instance().Persistent();
    return scene->AddRoot(std::move(object));
}

} // namespace engine
