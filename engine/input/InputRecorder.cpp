/*
 * Gathers the recording in memory and puts it on disk in one go in Write, so events cost no file
 * access during play.
 */
#include "engine/input/InputRecorder.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

InputRecorder::InputRecorder(std::string path, unsigned startFrame)
    : m_Path(std::move(path)), m_StartFrame(startFrame) {
    m_Text.reserve(64 * 1024);
    m_Text = "# Merrowby input recording: frame, then the event\n";
}

void InputRecorder::Printf(unsigned frame, const char* format, ...) {
    char line[512];
    // Frames count from the start frame, as a replay counts them: start 100 and frame 103 give "3
    // ". An earlier frame would wrap round to a huge number.
    int used = std::snprintf(line, sizeof line, "%u ", frame - m_StartFrame);
    va_list args;
    va_start(args, format);
    std::vsnprintf(line + used, sizeof line - size_t(used), format, args);
    va_end(args);
    m_Text += line;
    m_Text += '\n';
}

bool InputRecorder::Write() const {
    std::ofstream out(m_Path, std::ios::binary | std::ios::trunc);
    out << m_Text;
    // Flushing before the test brings out write errors that buffering would still hide.
    out.flush();
    if (!out) {
        Log::Error("Cannot write the input recording \"" + m_Path + "\"");
        return false;
    }
    Log::Info("Input recorded to \"" + m_Path + "\"");
    return true;
}

} // namespace engine
