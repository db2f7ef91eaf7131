#pragma once
// The store-rating prompt: the menu asks for a rating after a successful game, until the player has rated.
class RateUsManager {
public:
    // Set when a game ends in success; the menu then checks whether the prompt is due.
    static void SetRateUsCheck(bool check) { s_RateUsCheck = check; }
    static bool RateUsCheck() { return s_RateUsCheck; }

private:
    static inline bool s_RateUsCheck = false;
};
