// The wish list drawn from the persons' wishes, over many seeded draws: amounts drawn up to but not including the
// upper bound, priorities, gifts wished only once across persons, conditions drawing from what is left, clashing
// gifts kept apart, and a gift without a record skipped with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/ItemSettings.h"
#include "core/PersonSettings.h"
#include "core/SettingsAsset.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/WishlistGenerator.h"

namespace {

// The seeds run from 1 to this number, so a run is repeatable. The count has to be large enough
// for the rarest allowed list of a case to turn up at least once.
constexpr int DRAWS = 300;

// Gifts A to E; C and D clash with each other, E clashes with A.
constexpr const char* ITEMS = R"(
  { "type": "ItemSettings", "ID": "A" }, { "type": "ItemSettings", "ID": "B" },
  { "type": "ItemSettings", "ID": "C", "ConflictingItem": "Item.D" },
  { "type": "ItemSettings", "ID": "D", "ConflictingItem": "Item.C" },
  { "type": "ItemSettings", "ID": "E", "ConflictingItem": "Item.A" })";

// One game's list as text: "Person:Item/Priority" in list order, wishes of one person and priority sorted (their
// order is the shuffle's).
std::string Describe(const std::vector<Wish>& wishes) {
    std::vector<std::string> parts;
    for (const Wish& w : wishes)
        parts.push_back(w.Person->Name() + ":" + w.Item->Name() + "/" + std::to_string(int(w.Priority)));
    // Walks over runs of neighbouring parts that share person and priority and sorts inside each
    // run. The order of the runs is kept, so a list with persons or conditions in the wrong order
    // still reads differently. Part i matches its own key, so j moves at least one step and the
    // loop ends.
    for (size_t i = 0; i < parts.size();) {
        size_t j = i;
        // The key leaves out the gift: "P:B/3" gives "P/3". This relies on names without ':' or
        // '/'.
        std::string key = parts[i].substr(0, parts[i].find(':')) + parts[i].substr(parts[i].find('/'));
        while (j < parts.size() && parts[j].substr(0, parts[j].find(':')) + parts[j].substr(parts[j].find('/')) == key)
            ++j;
        // For example "P:B/3 P:A/3 P:C/2" becomes "P:A/3 P:B/3 P:C/2"; C stays last because its
        // priority differs.
        std::sort(parts.begin() + long(i), parts.begin() + long(j));
        i = j;
    }
    // An empty wish list gives the empty text, which the cases use as the outcome "".
    std::string text;
    for (const std::string& p : parts)
        text += (text.empty() ? "" : " ") + p;
    return text;
}

// The outcomes are checked both ways, so a set that is too wide fails as surely as one that is too
// narrow. A case that leaves out linesPerDraw also demands that its draws log nothing.
struct Case {
    const char* behaviour;
    const char* persons;            // PersonSettings records
    std::set<std::string> outcomes; // every draw gives one of these, and each of them comes up
    size_t linesPerDraw = 0;        // log lines of one draw
};

class WishlistTest : public ::testing::Test {
protected:
    // The catalogue is static and would otherwise carry one test's records into the next.
    void TearDown() override { SettingsManager::Clear(); }
};

TEST_F(WishlistTest, Wishlist_SeededDrawsGiveExactlyTheAllowedLists) {
    // The numbers after the slash are priorities: Low 1, Normal 2, High 3. Priority ranges include
    // both ends, so High to High accepts a High condition, and an entry without a range fits the
    // conditions used here. Asking for more than is left is no error: with A taken by P, Q wants
    // two gifts and gets B alone. E names A as its clash but A names none, so E is the one that
    // gives way. C and D name each other, so whichever is met first drops out.
    const Case cases[] = {
        {"an amount of 1 to 2 always draws one",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.A", "Priority": { "Min": "High", "Max": "High" } },
              { "ItemID": "Item.B", "Priority": { "Min": "Normal", "Max": "VeryHigh" } } ] },
            "Generator": [ { "Amount": { "Min": 1, "Max": 2 }, "Priority": "High" } ] })",
         {"P:A/3", "P:B/3"}},
        {"an amount of 0 to 3 draws none, one or two, never three (E gives way to A, its clash, still a candidate)",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.A" }, { "ItemID": "Item.B" }, { "ItemID": "Item.E" } ] },
            "Generator": [ { "Amount": { "Min": 0, "Max": 3 }, "Priority": "Low" } ] })",
         {"", "P:A/1", "P:B/1", "P:A/1 P:B/1"}},
        {"equal bounds draw exactly that many",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.A" }, { "ItemID": "Item.B" }, { "ItemID": "Item.C" } ] },
            "Generator": [ { "Amount": { "Min": 2, "Max": 2 }, "Priority": "Normal" } ] })",
         {"P:A/2 P:B/2", "P:A/2 P:C/2", "P:B/2 P:C/2"}},
        {"entries out of the condition's priority give nothing",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.A", "Priority": { "Min": "Low", "Max": "Normal" } },
              { "ItemID": "Item.B", "Priority": { "Min": "VeryHigh", "Max": "Critical" } } ] },
            "Generator": [ { "Amount": { "Min": 1, "Max": 1 }, "Priority": "High" } ] })",
         {""}},
        {"a gift an earlier person wishes for is no later person's candidate",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [ { "ItemID": "Item.A" } ] },
              "Generator": [ { "Amount": { "Min": 1, "Max": 2 }, "Priority": "High" } ] },
            { "type": "PersonSettings", "ID": "Q", "Wishlist": { "Items": [
              { "ItemID": "Item.A" }, { "ItemID": "Item.B" } ] },
              "Generator": [ { "Amount": { "Min": 2, "Max": 3 }, "Priority": "High" } ] })",
         {"P:A/3 Q:B/3"}},
        {"two conditions of one person never draw the same entry",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.A" }, { "ItemID": "Item.B" }, { "ItemID": "Item.C" } ] },
            "Generator": [ { "Amount": { "Min": 2, "Max": 3 }, "Priority": "High" },
                           { "Amount": { "Min": 2, "Max": 3 }, "Priority": "Normal" } ] })",
         {"P:A/3 P:B/3 P:C/2", "P:A/3 P:C/3 P:B/2", "P:B/3 P:C/3 P:A/2"}},
        {"a gift whose clashing gift is wished already is never drawn",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [ { "ItemID": "Item.A" } ] },
              "Generator": [ { "Amount": { "Min": 1, "Max": 2 }, "Priority": "High" } ] },
            { "type": "PersonSettings", "ID": "Q", "Wishlist": { "Items": [
              { "ItemID": "Item.E" }, { "ItemID": "Item.B" } ] },
              "Generator": [ { "Amount": { "Min": 2, "Max": 3 }, "Priority": "High" } ] })",
         {"P:A/3 Q:B/3"}},
        {"of two clashing gifts of one person the one met first gives way and the other can be drawn",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.C" }, { "ItemID": "Item.D" } ] },
            "Generator": [ { "Amount": { "Min": 2, "Max": 3 }, "Priority": "High" } ] })",
         {"P:C/3", "P:D/3"}},
        {"a gift without a record is skipped with one line and the draw goes on",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [
              { "ItemID": "Item.Nothing" }, { "ItemID": "Item.B" } ] },
            "Generator": [ { "Amount": { "Min": 2, "Max": 3 }, "Priority": "High" },
                           { "Amount": { "Min": 1, "Max": 2 }, "Priority": "High" } ] })",
         {"P:B/3"},
         1},
        {"a person without conditions or without gifts wishes nothing",
         R"({ "type": "PersonSettings", "ID": "P", "Wishlist": { "Items": [ { "ItemID": "Item.A" } ] } },
            { "type": "PersonSettings", "ID": "Q",
              "Generator": [ { "Amount": { "Min": 1, "Max": 2 }, "Priority": "High" } ] })",
         {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // Every case reuses the person ID "P", so each one starts from an empty catalogue.
        SettingsManager& catalogue = SettingsManager::CreateEmpty();
        // Both fragments are bare lists of records without a trailing comma, so the comma between
        // them is what makes the array valid JSON.
        catalogue.Add(SettingsAsset::Parse(std::string(R"({ "records": [)") + ITEMS + "," + c.persons + "] }", "test"));
        std::set<std::string> seen;
        // One generator serves all draws of a case, so anything it carried over from an earlier
        // draw would show up as a wrong list or a missing outcome.
        WishlistGenerator generator;
        for (int seed = 1; seed <= DRAWS; ++seed) {
            // Seeding before each draw ties the list to the seed named in the failure message.
            engine::Random::Seed(uint32_t(seed));
            std::vector<Wish> wishes;
            // A fresh capture per draw keeps the line count to that draw. In the case of the
            // missing gift it stays at one although two conditions run, so the second must not
            // report the gift again.
            engine::LogCapture log;
            generator.GenerateWishlist(wishes);
            std::string outcome = Describe(wishes);
            EXPECT_TRUE(c.outcomes.count(outcome)) << "seed " << seed << " drew \"" << outcome << "\"";
            EXPECT_EQ(log.Lines().size(), c.linesPerDraw) << "seed " << seed;
            seen.insert(outcome);
        }
        // The other direction: a generator that kept drawing the same allowed list would pass the
        // check above and fail here.
        for (const std::string& outcome : c.outcomes)
            EXPECT_TRUE(seen.count(outcome)) << "\"" << outcome << "\" never came up";
    }
}

TEST_F(WishlistTest, Wishlist_TheSameSeedDrawsTheSameList) {
    SettingsManager::Clear();
    // This test adds no records of its own; the persons and gifts come from these asset
    // directories, hence the cleared catalogue before it.
    engine::Assets::SetRoots({MERROWBY_ASSETS_DIR, MERROWBY_BUILD_ASSETS_DIR});
    WishlistGenerator generator;
    std::vector<Wish> first, second;
    engine::Random::Seed(42);
    generator.GenerateWishlist(first);
    // Without seeding again the second draw would go on from where the first left the random
    // sequence.
    engine::Random::Seed(42);
    generator.GenerateWishlist(second);
    EXPECT_EQ(Describe(first), Describe(second));
    // Two empty lists would also compare equal, so the test insists that something was drawn.
    EXPECT_FALSE(first.empty());
}

} // namespace
