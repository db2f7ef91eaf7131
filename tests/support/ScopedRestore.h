#pragma once
// Puts back what a test changed in a shared service (asset roots, a debug switch, an overlay, a shader) when the
// test's scope ends, also when a failed assertion leaves the test early, so that one failure does not leak into
// the tests after it.
#include <functional>
#include <utility>

class ScopedRestore {
public:
    explicit ScopedRestore(std::function<void()> restore) : m_Restore(std::move(restore)) {}
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;
    ~ScopedRestore() {
        if (m_Restore) m_Restore();
    }

private:
    std::function<void()> m_Restore;
};
