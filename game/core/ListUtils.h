#pragma once
// Small helpers for the game's lists and arrays (std::vector, std::array, spans, plain arrays): counting, adding
// without gaps or doubles, first/last/random entries and shuffling with the shared random generator. A missing
// list (a null pointer) counts as empty.
#include <algorithm>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ListUtils {
public:
    template <std::ranges::sized_range L> static int SafeCount(const L& list) { return int(std::ranges::size(list)); }
    template <std::ranges::sized_range L> static int SafeCount(const L* list) { return list ? SafeCount(*list) : 0; }
    template <std::ranges::sized_range L> static bool IsEmpty(const L& list) { return SafeCount(list) == 0; }
    template <std::ranges::sized_range L> static bool IsEmpty(const L* list) { return SafeCount(list) == 0; }

    // Appends unless the item is missing; whether it appended.
    template <class T> static bool AddNotNull(std::vector<T*>& list, std::type_identity_t<T*> item) {
        if (!item) return false;
        list.push_back(item);
        return true;
    }
    // Appends unless an equal entry is there; whether it appended.
    template <class T> static bool AddUnique(std::vector<T>& list, const std::type_identity_t<T>& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }
    template <class T, std::ranges::input_range R> static void AddRangeNotNull(std::vector<T*>& list, const R& items) {
        for (auto* item : items)
            AddNotNull(list, item);
    }

    // The first entry, or none (a value-initialized entry: null, 0, a zero vector) for an empty list.
    template <std::ranges::random_access_range L> static auto GetFirstOrDefault(const L& list) {
        using T = std::ranges::range_value_t<L>;
        return IsEmpty(list) ? T{} : T(*std::ranges::begin(list));
    }
    // The first entry or none, taken off the list when `remove` is set.
    template <class T> static T GetFirstOrDefault(std::vector<T>& list, bool remove) {
        if (list.empty()) return T{};
        T first = list.front();
        if (remove) list.erase(list.begin());
        return first;
    }
    template <std::ranges::random_access_range L> static auto GetLast(const L& list) {
        using T = std::ranges::range_value_t<L>;
        return IsEmpty(list) ? T{} : T(std::ranges::begin(list)[SafeCount(list) - 1]);
    }
    // -1 for an empty list.
    template <std::ranges::sized_range L> static int GetLastIndex(const L& list) { return SafeCount(list) - 1; }

    // A uniformly random position; -1 for an empty list.
    template <std::ranges::sized_range L> static int GetRandomElementIndex(const L& list) {
        return IsEmpty(list) ? -1 : engine::Random::Range(0, SafeCount(list));
    }
    // A uniformly random entry; none for an empty list.
    template <std::ranges::random_access_range L> static auto GetRandomElement(const L& list) {
        using T = std::ranges::range_value_t<L>;
        int index = GetRandomElementIndex(list);
        return index < 0 ? T{} : T(std::ranges::begin(list)[index]);
    }

    // Fisher-Yates from the end: for n from the count down to 2, swaps entry n - 1 with a random one of the first n.
    // A list of one or none draws no random number.
    template <std::ranges::random_access_range L> static void Shuffle(L& list) {
        auto first = std::ranges::begin(list);
        for (int n = SafeCount(list); n >= 2; --n) {
            int k = engine::Random::Range(0, n);
            std::swap(first[k], first[n - 1]);
        }
    }

    template <std::ranges::input_range L, class Condition> static int Count(const L& list, Condition condition) {
        return int(std::ranges::count_if(list, condition));
    }
    template <std::ranges::sized_range L> static int Count(const L& list) { return SafeCount(list); }

    template <std::ranges::input_range L>
    static bool Contains(const L& list, const std::ranges::range_value_t<L>& value) {
        return std::ranges::find(list, value) != std::ranges::end(list);
    }
};
