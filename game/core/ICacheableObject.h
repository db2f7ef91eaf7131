#pragma once
// Something the level reuses instead of making anew (traps, facts, effects): its kind names the pool it belongs to,
// and the pool hands it the callback with which it gives itself back when it is done.
#include <functional>
#include <string>

class ICacheableObject {
public:
    using ReturnCallback = std::function<void(ICacheableObject* item)>;

    virtual ~ICacheableObject() = default;
    // The kind of object; the pool key.
    virtual const std::string& ID() const = 0;
    // The pool's way back; the object calls it with itself.
    virtual void SetReturnToCache(ReturnCallback returnToCache) = 0;
};
