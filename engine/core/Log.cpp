#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/core/Utf8.h"

namespace engine {

namespace {
struct LogState {
    std::ofstream File;
    std::function<void(ELogLevel, std::string_view)> Listener;
    bool MuteStderr = false;
    bool Debug = false;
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
    case ELogLevel::Debug:
        return "debug: ";
    }
    return "";
}

// Bytes of a well-formed UTF-8 character at the start of `text` that a terminal shows as it is (no control
// characters, C1 ones included); 0 for anything else.
size_t PrintableLength(std::string_view text) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c < 0x80) return c >= 0x20 && c < 0x7F ? 1 : 0;
    // U+0080..U+009F, C2 80..C2 9F, are control characters too.
    if (c == 0xC2 && text.size() > 1 && static_cast<unsigned char>(text[1]) < 0xA0) return 0;
    return Utf8SequenceLength(text);
}

// Lines often quote what a damaged file holds: anything a terminal could take as a command is shown as \xNN and
// a runaway line is cut, so that the log stays one readable line per report.
std::string Printable(std::string_view line) {
    std::string out;
    out.reserve(std::min(line.size(), Log::MAX_LINE_LENGTH) + 3);
    size_t at = 0;
    while (at < line.size()) {
        size_t length = PrintableLength(line.substr(at));
        size_t shown = length ? length : 4;
        if (out.size() + shown > Log::MAX_LINE_LENGTH) {
            out += "...";
            break;
        }
        if (length) {
            out.append(line.substr(at, length));
            at += length;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", static_cast<unsigned char>(line[at]));
            out += escaped;
            ++at;
        }
    }
    return out;
}
} // namespace

void Log::Write(ELogLevel level, std::string_view raw) {
    if (level == ELogLevel::Debug && !State().Debug) return;
    const std::string printable = Printable(raw);
    const std::string_view line = printable;
    LogState& s = State();
    if (!s.MuteStderr) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    }
    if (s.File.is_open()) {
        s.File << Prefix(level) << line << '\n';
        s.File.flush();
    }
    if (s.Listener) s.Listener(level, line);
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
void Log::Debug(std::string_view line) {
    Write(ELogLevel::Debug, line);
}
void Log::SetDebug(bool enabled) {
    State().Debug = enabled;
}
bool Log::IsDebug() {
    return State().Debug;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.File.close();
    s.File.open(path, std::ios::app);
    return s.File.is_open();
}

void Log::SetListener(std::function<void(ELogLevel, std::string_view)> listener, bool muteStderr) {
    State().Listener = std::move(listener);
    State().MuteStderr = State().Listener ? muteStderr : false;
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
