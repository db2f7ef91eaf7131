#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {

namespace {
struct LogState {
    std::ofstream file;
    std::function<void(ELogLevel, std::string_view)> listener;
    bool muteStderr = false;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(ELogLevel level) {
    switch (level) {
    case ELogLevel::Info:
        return "";
    case ELogLevel::Warning:
        return "warning: ";
    case ELogLevel::Error:
        return "error: ";
    }
    return "";
}
} // namespace

void Log::Write(ELogLevel level, std::string_view line) {
    LogState& s = State();
    if (!s.muteStderr) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    }
    if (s.file.is_open()) {
        s.file << Prefix(level) << line << '\n';
        s.file.flush();
    }
    if (s.listener) s.listener(level, line);
}

void Log::Info(std::string_view line) {
    Write(ELogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(ELogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(ELogLevel::Error, line);
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetListener(std::function<void(ELogLevel, std::string_view)> listener, bool muteStderr) {
    State().listener = std::move(listener);
    State().muteStderr = State().listener ? muteStderr : false;
}

LogCapture::LogCapture() {
    Log::SetListener([this](ELogLevel, std::string_view line) { m_Lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::SetListener(nullptr);
}

bool LogCapture::Contains(std::string_view part) const {
    return Count(part) > 0;
}

size_t LogCapture::Count(std::string_view part) const {
    size_t n = 0;
    for (const std::string& line : m_Lines) {
        if (line.find(part) != std::string::npos) ++n;
    }
    return n;
}

} // namespace engine
