#pragma once
// The enabled components of one kind that a system walks every frame (animators, particle systems, renderers).
// Adding and removing cost O(1) and allocate nothing once the set has grown; a component removed while a walk is
// under way (an animation event that switches an object off) leaves a hole the walk skips, closed afterwards.
#include <cstddef>
#include <vector>

namespace engine {

template <class T> class ComponentSet {
public:
    // `slot` lives in the component and holds its place here (-1 while it is not in the set).
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = int(m_Entries.size());
        m_Entries.push_back(Entry{item, &slot});
    }
    void Remove(int& slot) {
        if (slot < 0 || size_t(slot) >= m_Entries.size()) return;
        size_t index = size_t(slot);
        slot = -1;
        if (m_Walking > 0) {
            m_Entries[index].Item = nullptr;
            m_Holes = true;
            return;
        }
        m_Entries[index] = m_Entries.back();
        m_Entries.pop_back();
        if (index < m_Entries.size()) *m_Entries[index].Slot = int(index);
    }

    // Calls `f(T&)` for every member; members added meanwhile are visited too.
    template <class F> void ForEach(F&& f) {
        ++m_Walking;
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (m_Entries[i].Item) f(*m_Entries[i].Item);
        }
        if (--m_Walking == 0 && m_Holes) Compact();
    }

    size_t Size() const { return m_Entries.size(); }
    T* At(size_t index) const { return m_Entries[index].Item; } // none for a hole left during a walk

private:
    struct Entry {
        T* Item;
        int* Slot;
    };
    void Compact() {
        size_t kept = 0;
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            if (!m_Entries[i].Item) continue;
            m_Entries[kept] = m_Entries[i];
            *m_Entries[kept].Slot = int(kept);
            ++kept;
        }
        m_Entries.resize(kept);
        m_Holes = false;
    }

    std::vector<Entry> m_Entries;
    int m_Walking = 0;
    bool m_Holes = false;
};

} // namespace engine
