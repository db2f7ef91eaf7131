/*
 * Turns parsed scene or template data into trees of objects, reporting bad data and carrying on
 * with the rest where it can. Build makes one object and ReadObject fills it, calling Build again
 * for each child, so the recursion follows the data. A template instance is made by a nested
 * builder with its own ids, roots and references; the outer builder then lays the instance's
 * values and overrides over the result. References are only collected on the way, so
 * ResolveReferences has to run after the last object is built.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"

namespace engine {

namespace {
// A new object key must be added here too, or ReadObject reports it as unknown.
const std::vector<std::string> OBJECT_KEYS = {"name",     "id",    "active",     "tag",      "layer",    "position",
                                              "rotation", "scale", "components", "children", "template", "overrides"};
// The outermost builder has depth 0, so 16 nested instances are built and the 17th is refused.
constexpr int MAX_TEMPLATE_DEPTH = 16;
// Objects inside objects, template contents included: far more than any level needs, little enough that building
// (and later destroying) the tree stays well within the stack.
constexpr int MAX_OBJECT_DEPTH = 256;
} // namespace

void SceneBuilder::Error(const std::string& line) {
    ++m_Errors;
    Log::Error(m_Source + ": " + line);
}

std::unique_ptr<SceneObject> SceneBuilder::Build(const DataNode& node, const std::string& parentPath) {
    if (!node.IsObject()) {
        Error("an object under \"" + parentPath + "\" is " + node.KindName() + ", not an object");
        return nullptr;
    }
    DataNode nameNode = node.Get("name");
    std::string name = nameNode.AsString("Object");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (nameNode.IsValid() && !nameNode.IsString()) {
        Error("object \"" + path + "\", field \"name\": expected a string, found " + nameNode.KindName());
    }
    // Depth starts at 0 for a root, so depths 0 to 255 are built; an object at 256 is dropped with
    // everything below it.
    if (m_ObjectDepth >= MAX_OBJECT_DEPTH) {
        Error("object \"" + path + "\": objects are nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) +
              " levels; it is left out");
        return nullptr;
    }
    std::unique_ptr<SceneObject> object;

    DataNode templateNode = node.Get("template");
    if (templateNode.IsValid()) {
        std::string templatePath = templateNode.AsString();
        const Template* tmpl = templatePath.empty() ? nullptr : Assets::Load<Template>(templatePath);
        if (!tmpl) {
            Error("object \"" + path + "\": missing template \"" + templatePath + "\"");
            return nullptr;
        }
        if (m_Depth >= MAX_TEMPLATE_DEPTH) {
            Error("object \"" + path + "\": template \"" + templatePath + "\" contains itself");
            return nullptr;
        }
        // The template's own references are resolved among its own objects.
        SceneBuilder inner(tmpl->Path());
        inner.m_Depth = m_Depth + 1;
        // The template's root takes the place of this object, so it counts from the same depth,
        // not one deeper. Without this, nested templates would each start a fresh depth limit.
        inner.m_ObjectDepth = m_ObjectDepth;
        // The empty parent path makes the template's root a root of the inner builder, where
        // FindTarget starts its search.
        object = inner.Build(tmpl->Root(), "");
        // Done before the instance is renamed or overridden, so paths inside the template work
        // with the template's own names.
        inner.ResolveReferences();
        m_Errors += inner.m_Errors;
        if (!object) return nullptr;
        // Without a name of its own the instance takes the template's name, not that of the
        // template's root object. The path is then rebuilt for the messages that follow.
        object->SetName(node.Has("name") ? name : tmpl->Name());
        path = parentPath.empty() ? object->Name() : parentPath + "/" + object->Name();
        // Reads over the finished template: components and children listed on the instance are
        // added to those of the template.
        ReadObject(node, *object, path, true);
        DataNode overrides = node.Get("overrides");
        // Overrides come last, so they can also reach components and children that the instance
        // itself has just added.
        if (overrides.IsValid()) ApplyOverrides(overrides, *object, path);
    } else {
        object = std::make_unique<SceneObject>(name);
        ReadObject(node, *object, path, false);
    }
    // Registered after the children were built: when a parent and its child share an id, the child
    // keeps it and the parent is reported. Either way the object itself stays.
    DataNode id = node.Get("id");
    if (id.IsValid()) {
        std::string key = id.AsString();
        if (key.empty()) {
            Error("object \"" + path + "\": \"id\" must be a non-empty string");
        } else if (!m_Ids.emplace(key, object.get()).second) {
            Error("object \"" + path + "\": id \"" + key + "\" is used twice");
        }
    }
    if (parentPath.empty()) m_Roots.push_back(object.get());
    return object;
}

void SceneBuilder::ReadObject(const DataNode& node, SceneObject& object, const std::string& path, bool isInstance) {
    for (const std::string& key : node.Keys()) {
        bool known = false;
        for (const std::string& k : OBJECT_KEYS)
            known = known || k == key;
        if (!known) Error("object \"" + path + "\": unknown key \"" + key + "\"");
    }
    if (!isInstance && node.Has("overrides")) Error("object \"" + path + "\": \"overrides\" needs a \"template\"");

    // Object properties go through the same reader as component fields, for the same messages.
    DataReader reader(node, m_Source + ": object \"" + path + "\"", OBJECT_KEYS);
    // Each value starts as what the object holds now, so a key left out keeps the default of a new
    // object or the template's value on an instance.
    bool active = object.ActiveSelf();
    reader.Value("active", active);
    object.SetActive(active);
    std::string tag = object.Tag();
    reader.Value("tag", tag);
    object.SetTag(tag);
    // A layer is given by name or by number; an unknown or out-of-range one is reported and the
    // object keeps the layer it had.
    DataNode layer = node.Get("layer");
    if (layer.IsString()) {
        int number = Layers::FromName(layer.AsString());
        if (number < 0) {
            Error("object \"" + path + "\": unknown layer \"" + layer.AsString() + "\"");
        } else {
            object.SetLayer(number);
        }
    } else if (layer.IsValid()) {
        int number = object.Layer();
        reader.Value("layer", number);
        if (number < 0 || number >= LAYER_COUNT) {
            Error("object \"" + path + "\": layer " + std::to_string(number) + " is out of 0..31");
        } else {
            object.SetLayer(number);
        }
    }
    Transform& t = object.GetTransform();
    Vector3 position = t.LocalPosition(), scale = t.LocalScale();
    Quaternion rotation = t.LocalRotation();
    reader.Value("position", position);
    reader.Value("rotation", rotation);
    reader.Value("scale", scale);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    // The reader counts its own errors, which do not pass through Error(), so they are added here.
    m_Errors += reader.ErrorCount();

    DataNode components = node.Get("components");
    if (components.IsValid() && !components.IsArray()) {
        Error("object \"" + path + "\": \"components\" must be an array");
    } else {
        for (size_t i = 0; i < components.Size(); ++i)
            ReadComponent(components.At(i), object, path, i);
    }
    DataNode children = node.Get("children");
    if (children.IsValid() && !children.IsArray()) {
        Error("object \"" + path + "\": \"children\" must be an array");
    } else {
        // Raised only around the children, so siblings all see the same depth and the caller gets
        // its own value back.
        ++m_ObjectDepth;
        for (size_t i = 0; i < children.Size(); ++i) {
            std::unique_ptr<SceneObject> child = Build(children.At(i), path);
            // A child that could not be built is skipped, and its siblings are still read.
            if (child) object.AddChild(std::move(child));
        }
        --m_ObjectDepth;
    }
}

void SceneBuilder::ReadComponent(const DataNode& node, SceneObject& object, const std::string& path, size_t index) {
    std::string where = "object \"" + path + "\", component " + std::to_string(index);
    if (!node.IsObject()) {
        Error(where + " must be an object");
        return;
    }
    std::string type;
    if (!node.Get("type").Read(type) || type.empty()) {
        Error(where + " has no \"type\"");
        return;
    }
    std::unique_ptr<Component> component = Registry::Create(type);
    if (!component) {
        Error(where + ": unknown component type \"" + type + "\"");
        return;
    }
    // The two listed keys are handled by the builder and not by the component's Fields, so the
    // reader is told about them.
    DataReader reader(node, m_Source + ": object \"" + path + "\", " + type, {"type", "enabled"});
    reader.AllowReferences(&m_Refs);
    bool enabled = true;
    reader.Value("enabled", enabled);
    // The object owns the component from here on; the raw pointer serves for the rest of the
    // setup.
    Component* raw = object.AttachComponent(std::move(component));
    raw->SetEnabled(enabled);
    raw->Fields(reader);
    // Has to follow Fields, which is what reads the component's keys; the error count is taken
    // after both.
    reader.CheckUnusedKeys();
    m_Errors += reader.ErrorCount();
}

void SceneBuilder::ApplyOverrides(const DataNode& overrides, SceneObject& root, const std::string& path) {
    if (!overrides.IsObject()) {
        Error("object \"" + path + "\": \"overrides\" must be an object");
        return;
    }
    for (const std::string& key : overrides.Keys()) {
        // "Type" on the instance itself, or "Child/Path:Type" on one of its descendants.
        size_t colon = key.rfind(':');
        // The split is at the last colon: "Head/Eye:Light" gives child "Head/Eye" and type
        // "Light", while "Guard" has no colon and names a component of the instance itself.
        std::string childPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
        std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
        SceneObject* target = childPath.empty() ? &root : root.FindChild(childPath);
        if (!target) {
            Error("object \"" + path + "\": override \"" + key + "\" names no child \"" + childPath + "\"");
            continue;
        }
        Component* component = nullptr;
        // Stops at the first component of that type; a second one of the same type on the object
        // cannot be overridden.
        for (size_t i = 0; i < target->ComponentCount() && !component; ++i) {
            if (target->GetComponentAt(i)->TypeName() == type) component = target->GetComponentAt(i);
        }
        if (!component) {
            Error("object \"" + path + "\": override \"" + key + "\" names no component \"" + type + "\"");
            continue;
        }
        DataReader reader(overrides.Get(key), m_Source + ": object \"" + path + "\", override \"" + key + "\"",
                          {"enabled"});
        // These references join the outer builder's list, so their targets are looked up in the
        // file that holds the instance and not among the template's ids.
        reader.AllowReferences(&m_Refs);
        bool enabled = component->Enabled();
        reader.Value("enabled", enabled);
        component->SetEnabled(enabled);
        component->Fields(reader);
        reader.CheckUnusedKeys();
        m_Errors += reader.ErrorCount();
    }
}

// Ids win over paths. Then each root whose name matches the first part is tried, so
// "scene/Hall/Lamp" looks for "Hall/Lamp" below every root called "scene" until one has it. Last,
// the whole target is tried as a path below each root; the first match in building order is taken.
SceneObject* SceneBuilder::FindTarget(const std::string& target) const {
    auto it = m_Ids.find(target);
    if (it != m_Ids.end()) return it->second;
    // A path of names from one of the roots built here ("scene/Hall/Lamp"), or below one ("Panel" in a template).
    size_t slash = target.find('/');
    std::string rootName = target.substr(0, slash);
    for (SceneObject* root : m_Roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (SceneObject* found = root->FindChild(target.substr(slash + 1))) return found;
    }
    for (SceneObject* root : m_Roots) {
        if (SceneObject* found = root->FindChild(target)) return found;
    }
    return nullptr;
}

void SceneBuilder::ResolveReferences() {
    for (DataReader::PendingRef& ref : m_Refs) {
        SceneObject* object = FindTarget(ref.Target);
        if (!object) {
            // Counted and logged directly, because the place stored with the reference is used
            // instead of the prefix that Error() adds.
            ++m_Errors;
            Log::Error(ref.Place + ": dangling reference to \"" + ref.Target + "\"");
            continue;
        }
        if (!ref.Assign(object)) {
            // The name is empty when the wanted type was never registered under one, hence the
            // general wording below.
            std::string_view wanted = Registry::NameOf(*ref.Wanted);
            ++m_Errors;
            Log::Error(ref.Place + ": \"" + ref.Target + "\" has no component " +
                       (wanted.empty() ? std::string("of the wanted type") : std::string(wanted)));
        }
    }
    // Emptied so that a second call neither assigns nor reports the same references again.
    m_Refs.clear();
}

} // namespace engine
