#pragma once
// The game's log: info and error lines to stderr, and to a file when asked. Debug lines (what happens every frame,
// for a developer chasing a fault) are written only while debug lines are switched on.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ELogLevel { Info, Warning, Error, Debug };

namespace Log {
// Lines are cut to this many bytes; bytes that are not printable UTF-8 are shown as \xNN.
constexpr size_t MAX_LINE_LENGTH = 1000;

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Debug(std::string_view line);
// Off at the start; callers that build a debug line test this first, so a normal run builds none.
void SetDebug(bool enabled);
bool IsDebug();
void Write(ELogLevel level, std::string_view line);

// Also writes every line to this file (appending). Returns false when it cannot be opened.
bool SetFile(const std::string& path);
// Tests and tools listen to the log; an empty function removes the listener. Lines still go to stderr unless muted.
void SetListener(std::function<void(ELogLevel, std::string_view)> listener, bool muteStderr = false);
} // namespace Log

// Collects the log lines written while it lives (tests check the exact messages).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_Lines; }
    bool Contains(std::string_view part) const;
    size_t Count(std::string_view part) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<std::string> m_Lines;
};

} // namespace engine
