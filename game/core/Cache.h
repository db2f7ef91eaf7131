#pragma once
// A pool of reusable objects of several kinds, keyed by their ID. Objects are made by the factory when a kind runs
// dry (plus a few more for later when the increment asks for it) and are never destroyed by the pool: they belong to
// the scene, the pool only remembers which are out and which are free.
#include <functional>
#include <string>
#include <vector>

#include "core/ICacheableObject.h"

class Cache {
public:
    // Makes a new object of the kind, or none when there is no such kind.
    using CreateFunction = std::function<ICacheableObject*(const std::string& id)>;

    Cache(CreateFunction createItem, int increment);
    // The objects hold a callback into the pool: it stays where it was made.
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // A free object of the kind, made when none is free; none when the factory cannot make the kind.
    ICacheableObject* Get(const std::string& id);
    template <class T> T* Get(const std::string& id) { return dynamic_cast<T*>(Get(id)); }
    // Makes `count` objects of the kind ahead of time; they stay free.
    void CreateItems(const std::string& id, int count);
    // Forgets every object (they are not destroyed).
    void Clear();
    // Takes an object back. An object that is not out (returned already, or never from this pool) changes nothing.
    void ReturnToCache(ICacheableObject* item);

    const std::vector<ICacheableObject*>& Used() const { return m_Used; }
    const std::vector<ICacheableObject*>& Unused() const { return m_Unused; }

private:
    ICacheableObject* CreateItem(const std::string& id);

    std::vector<ICacheableObject*> m_Used;   // handed out
    std::vector<ICacheableObject*> m_Unused; // ready to hand out
    CreateFunction m_CreateItem;
    int m_Increment = 0; // extra objects made when a kind runs dry; below 2 makes just the one asked for
};
