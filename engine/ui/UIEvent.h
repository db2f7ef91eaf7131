#pragma once
// A list of listeners that a widget calls (a button's clicks, a slider's new value). Listeners may add or remove
// listeners, themselves included, while they are being called; ones added then are first called the next time.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        auto entry = std::make_unique<Entry>();
        entry->Id = m_NextId++;
        entry->Call = std::move(listener);
        m_Entries.push_back(std::move(entry));
        return m_Entries.back()->Id;
    }
    void RemoveListener(int id) {
        for (auto& e : m_Entries) {
            if (e->Id == id) e->Removed = true;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : m_Entries)
            e->Removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : m_Entries)
            n += e->Removed ? 0 : 1;
        return n;
    }
    void Invoke(Args... args) {
        ++m_Depth;
        size_t count = m_Entries.size();
        for (size_t i = 0; i < count && i < m_Entries.size(); ++i) {
            Entry* e = m_Entries[i].get(); // entries stay put while the list grows
            if (!e->Removed && e->Call) e->Call(args...);
        }
        --m_Depth;
        Compact();
    }

private:
    struct Entry {
        int Id = 0;
        bool Removed = false;
        Listener Call;
    };
    void Compact() {
        if (m_Depth > 0) return; // a listener that is running must outlive its call
        std::erase_if(m_Entries, [](const std::unique_ptr<Entry>& e) { return e->Removed; });
    }

    std::vector<std::unique_ptr<Entry>> m_Entries;
    int m_NextId = 1;
    int m_Depth = 0;
};

} // namespace engine
