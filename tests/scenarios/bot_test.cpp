// The bot plays whole games of the real level through the player's own input.
#include <gtest/gtest.h>

#include <memory>

#include "bot/Bot.h"
#include "engine/scene/SceneManager.h"
#include "support/GameFixture.h"

namespace {

class BotTest : public GameTest {
protected:
    // From the menu, one game of the bot with these options; false when it is not done after `frames`.
    bool PlayOneGame(const BotOptions& options, int frames) {
        engine::SceneManager::LoadScene("StartScene");
        m_Bot = std::make_unique<Bot>(options);
        return StepUntil([this] { return m_Bot->IsDone(); }, frames) && !m_Bot->Games().empty();
    }
    const BotGame& Game() const { return m_Bot->Games()[0]; }
    // The bot is a frame service: it goes before the engine does.
    void TearDown() override {
        m_Bot.reset();
        GameTest::TearDown();
    }

    std::unique_ptr<Bot> m_Bot;
};

// Practice has no guards: the bot collects the gifts the exit asks for and leaves, with nothing unsound on the way.
TEST_F(BotTest, WinsAPracticeGameThroughThePlayersInput) {
    BotOptions options;
    options.Difficulty = EDifficulty::Practice;
    ASSERT_TRUE(PlayOneGame(options, 60 * 60 * 15));
    ASSERT_EQ(m_Bot->Games().size(), 1u);
    const BotGame& game = Game();
    EXPECT_EQ(game.Result, BotGame::EResult::Won) << Bot::FormatGame(1, game);
    EXPECT_GE(game.Wishes, game.WishesNeeded);
    EXPECT_GT(game.WishesNeeded, 0);
    EXPECT_EQ(game.Catches, 0);
    EXPECT_EQ(game.BadPositions + game.StuckGuards, 0);
    // Turning round for a corner behind it and on the spot for a sharp one, it does not circle about on the way.
    EXPECT_LT(game.PlayTime, 120.0f) << Bot::FormatGame(1, game);
}

// A careless player on Normal walks into the guards' sight and is caught.
TEST_F(BotTest, ACarelessBotIsCaughtOnNormal) {
    BotOptions options;
    options.Difficulty = EDifficulty::Normal;
    options.Careless = true;
    options.MaxGameTime = 240.0f;
    ASSERT_TRUE(PlayOneGame(options, 60 * 60 * 6));
    const BotGame& game = Game();
    EXPECT_GT(game.Catches, 0) << Bot::FormatGame(1, game);
    EXPECT_GT(game.Chases, 0);
}

// Chased on Easy, the careful bot gets into a hiding place no guard watches it get into, and the guards give up the
// chase while it hides there.
TEST_F(BotTest, ACarefulBotHidesFromAChaseUntilTheAlertIsOver) {
    BotOptions options;
    options.Difficulty = EDifficulty::Easy;
    options.MaxGameTime = 150.0f;
    ASSERT_TRUE(PlayOneGame(options, 60 * 60 * 4));
    const BotGame& game = Game();
    EXPECT_GT(game.Chases, 0) << Bot::FormatGame(1, game);
    EXPECT_GT(game.Hides, 0) << Bot::FormatGame(1, game);
    EXPECT_GT(game.HiddenOut, 0) << Bot::FormatGame(1, game);
    EXPECT_EQ(game.BadPositions + game.StuckGuards, 0);
}

TEST(BotReport, LinesSayWhatEachGameCameTo) {
    BotGame won;
    won.Difficulty = EDifficulty::Hard;
    won.Result = BotGame::EResult::Won;
    won.PlayTime = 312.4f;
    won.Catches = 1;
    won.Wishes = 6;
    won.WishesNeeded = 5;
    won.Chases = 2;
    EXPECT_EQ(Bot::FormatGame(3, won), "game 3  Hard  won  312 s  catches 1  wishes 6/5  chases 2");
    BotGame lost = won;
    lost.Result = BotGame::EResult::Lost;
    lost.Catches = 3;
    lost.PlayTime = 100.0f;
    lost.StuckGuards = 1;
    EXPECT_EQ(Bot::FormatGame(4, lost), "game 4  Hard  lost  100 s  catches 3  wishes 6/5  chases 2  stuck guards 1");
    BotGame clean = won;
    clean.Catches = 0;
    EXPECT_EQ(Bot::FormatSummary({won, lost, clean, clean}),
              "4 games  won 3 (75%)  caught in 2 (50%)  mean play time 259 s  faults 1");
}

} // namespace
