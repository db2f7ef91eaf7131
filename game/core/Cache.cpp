/*
 * Moves objects between a free list and a used list. Get takes a free object of the wanted kind or
 * has the factory make one, and the callback installed at creation brings it back through
 * ReturnToCache.
 */
#include "core/Cache.h"

#include <algorithm>

Cache::Cache(CreateFunction createItem, int increment) : m_CreateItem(std::move(createItem)), m_Increment(increment) {}

ICacheableObject* Cache::CreateItem(const std::string& id) {
    ICacheableObject* item = m_CreateItem ? m_CreateItem(id) : nullptr;
    if (!item) return nullptr;
    item->SetReturnToCache([this](ICacheableObject* returned) { ReturnToCache(returned); });
    m_Unused.push_back(item);
    return item;
}

ICacheableObject* Cache::Get(const std::string& id) {
    auto found = std::find_if(m_Unused.begin(), m_Unused.end(), [&id](ICacheableObject* o) { return o->ID() == id; });
    // Kept as an index because the push_back in CreateItem can invalidate the iterator.
    size_t index = size_t(found - m_Unused.begin());
    if (found == m_Unused.end()) {
        if (!CreateItem(id)) return nullptr;
        index = m_Unused.size() - 1;
        // These come on top of the one just made: an increment of 3 makes four objects and leaves
        // three free.
        if (m_Increment >= 2) CreateItems(id, m_Increment);
    }
    ICacheableObject* item = m_Unused[index];
    m_Unused.erase(m_Unused.begin() + std::ptrdiff_t(index));
    m_Used.push_back(item);
    return item;
}

void Cache::CreateItems(const std::string& id, int count) {
    for (int i = 0; i < count; ++i) {
        if (!CreateItem(id)) return;
    }
}

void Cache::Clear() {
    m_Used.clear();
    m_Unused.clear();
}

void Cache::ReturnToCache(ICacheableObject* item) {
    auto found = std::find(m_Used.begin(), m_Used.end(), item);
    if (found == m_Used.end()) return;
    m_Used.erase(found);
    m_Unused.push_back(item);
}
