#pragma once
// Tests of the settings catalogue read their records from one folder of assets and start with no catalogue loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SettingsManager.h"
#include "engine/assets/Assets.h"

class SettingsFixture : public ::testing::Test {
protected:
    // Records come from `folder` alone (plus the build's fonts); nothing is loaded until the first use.
    void UseAssets(const std::string& folder) {
        engine::Assets::SetRoots({folder, MERROWBY_BUILD_ASSETS_DIR});
        engine::Assets::Clear();
        SettingsManager::Clear();
    }
    // The game's own assets.
    void UseGameAssets() { UseAssets(MERROWBY_ASSETS_DIR); }
    void SetUp() override { m_Roots = engine::Assets::Roots(); }
    void TearDown() override {
        SettingsManager::Clear();
        engine::Assets::SetRoots(m_Roots);
        engine::Assets::Clear();
    }

private:
    std::vector<std::string> m_Roots;
};
