// The content check for the game's data files: every template (spawned or not), every scene, every record, every
// animator and the palette under assets/ read without one complaint, so a damaged file is found here and not by a
// player who happens to reach it.
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SettingsManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace {

namespace fs = std::filesystem;

// The asset paths of every file with this extension under a folder of assets/, in a stable order.
std::vector<std::string> AssetFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> paths;
    const fs::path assets = MERROWBY_ASSETS_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            paths.push_back(fs::relative(entry.path(), assets).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Builds the objects of a parsed template or scene the way loading does, without bringing them to life.
void Build(const engine::DataNode& root, const std::string& source, bool isScene) {
    engine::SceneBuilder builder(source);
    std::vector<std::unique_ptr<engine::SceneObject>> objects;
    if (!isScene) {
        objects.push_back(builder.Build(root, ""));
    } else {
        engine::DataNode list = root.Get("objects");
        ASSERT_TRUE(list.IsArray()) << source << " holds no \"objects\"";
        for (size_t i = 0; i < list.Size(); ++i)
            objects.push_back(builder.Build(list.At(i), ""));
    }
    builder.ResolveReferences();
    for (const auto& object : objects)
        EXPECT_NE(object, nullptr) << source;
}

class ContentFiles : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        UseGameAssets();
        // Components look their records up while their fields are read.
        SettingsManager::Initialize();
    }
};

TEST_F(ContentFiles, Content_EveryTemplateAndSceneBuildsWithoutAComplaint) {
    const std::vector<std::string> templates = AssetFiles("templates", ".json");
    const std::vector<std::string> scenes = AssetFiles("scenes", ".json");
    ASSERT_GT(templates.size(), 50u);
    ASSERT_EQ(scenes.size(), 3u);
    engine::LogCapture log;
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        const engine::Template* tmpl = engine::Assets::Load<engine::Template>(path);
        EXPECT_NE(tmpl, nullptr);
        if (tmpl) Build(tmpl->Root(), path, false);
    }
    for (const std::string& path : scenes) {
        SCOPED_TRACE(path);
        std::string text, error;
        ASSERT_TRUE(engine::Assets::ReadFile(path, text));
        std::unique_ptr<engine::DataDocument> doc = engine::DataDocument::Parse(text, path, &error);
        EXPECT_NE(doc, nullptr) << error;
        if (doc) Build(doc->Root(), path, true);
    }
    for (const std::string& line : log.Lines())
        ADD_FAILURE() << line;
}

TEST_F(ContentFiles, Content_EveryAnimatorAndPaletteMaterialLoadsWithoutAComplaint) {
    engine::LogCapture log;
    for (const std::string& path : AssetFiles("animators", ".json")) {
        EXPECT_NE(engine::Assets::Load<engine::AnimatorController>(path), nullptr) << path;
    }
    std::string text, error;
    ASSERT_TRUE(engine::Assets::ReadFile("materials/palette.json", text));
    std::unique_ptr<engine::DataDocument> palette = engine::DataDocument::Parse(text, "materials/palette.json", &error);
    ASSERT_NE(palette, nullptr) << error;
    engine::DataNode materials = palette->Root().Get("materials");
    ASSERT_GT(materials.Size(), 0u);
    for (const std::string& name : materials.Keys()) {
        const engine::Material* material = engine::Assets::Load<engine::Material>("materials/" + name);
        ASSERT_NE(material, nullptr) << name;
        EXPECT_FALSE(material->IsFallback()) << name;
    }
    for (const std::string& line : log.Lines())
        ADD_FAILURE() << line;
}

} // namespace
