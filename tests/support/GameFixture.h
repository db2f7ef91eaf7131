#pragma once
// A whole game inside the test process: a preference file of its own, the English texts, no message bus left over
// from before and the input at rest; all put back when the test ends, also after a failed assertion.
#include <filesystem>
#include <functional>
#include <string>

#include "core/LocalizationManager.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "marketing/RateUsManager.h"
#include "support/TestTemp.h"
#include "support/WorldFixture.h"

class GameTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_Prefs = (TestTemp() / "prefs.json").string();
        std::filesystem::remove(m_Prefs);
        engine::Prefs::Instance().Open(m_Prefs);
        LocalizationManager::SetLanguageOverride("en");
        Messages::Deinitialize();
        engine::Input::Instance().Reset();
        RateUsManager::SetCheckRateUsState(false); // as in a fresh run: no game has ended yet
    }
    void TearDown() override {
        WorldTest::TearDown();
        Messages::Deinitialize();
        engine::Input::Instance().Reset();
        engine::Prefs::Instance().DeleteAll();
        std::filesystem::remove(m_Prefs);
        LocalizationManager::SetLanguageOverride("");
        engine::Time::SetTimeScale(1.0f);
    }

    // The records point into the assets: read afresh from the next assets.
    void OnAssetsCleared() override { SettingsManager::Clear(); }

    template <class T> T* Find() const { return engine::World::Instance().FindComponent<T>(true); }
    // Steps until the condition holds; false after `frames` frames.
    bool StepUntil(const std::function<bool()>& condition, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    std::string m_Prefs;
};
