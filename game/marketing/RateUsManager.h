#pragma once
// The store-rating prompt: the menu asks for a rating after a successful game, until the player has rated. Once
// rated, the answer is kept in the preferences and the game never asks again.
class RateUsManager {
public:
    // Whether the start menu should ask: the last game ended in success and the player has not rated yet.
    static bool CheckRateUsState();
    // Set at the end of every game: true for a success, false for any other end. Not kept between runs.
    static void SetCheckRateUsState(bool check) { s_CheckRateUsState = check; }
    // Records the rating (saved at once) and opens the game's store page. A page that cannot be opened still
    // counts as rated: the player chose to rate, and asking again would only nag.
    static void RateUs();
    static bool GetIsRated();
    // The schedule by counted attempts: due once the attempts reach the limit; a postponement moves the limit on.
    static bool GetIsRateUsTime();
    static void Postpone();

private:
    static inline bool s_CheckRateUsState = false;
};
