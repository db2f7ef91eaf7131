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
        entry->id = m_NextId++;
        entry->call = std::move(listener);
        m_Entries.push_back(std::move(entry));
        return m_Entries.back()->id;
    }
    void RemoveListener(int id) {
        for (auto& e : m_Entries) {
            if (e->id == id) e->removed = true;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : m_Entries)
            e->removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : m_Entries)
            n += e->removed ? 0 : 1;
        return n;
    }
    void Invoke(Args... args) {
        ++m_Depth;
        size_t count = m_Entries.size();
        for (size_t i = 0; i < count && i < m_Entries.size(); ++i) {
            Entry* e = m_Entries[i].get(); // entries stay put while the list grows
            if (!e->removed && e->call) e->call(args...);
        }
        --m_Depth;
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        bool removed = false;
        Listener call;
    };
    void Compact() {
        if (m_Depth > 0) return; // a listener that is running must outlive its call
        std::erase_if(m_Entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> m_Entries;
    int m_NextId = 1;
    int m_Depth = 0;
};

} // namespace engine
