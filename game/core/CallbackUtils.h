#pragma once
// Optional callbacks (a view's close handler, a finished animation's listener) are called only when set.
#include <utility>

class CallbackUtils {
public:
    template <class Callback, class... Args> static void SafeInvoke(const Callback& callback, Args&&... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }
};
