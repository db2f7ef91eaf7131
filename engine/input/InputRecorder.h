#pragma once
// Writes the player's input as an input file while the game runs (`--record`): one line per event, stamped with
// the frame in which it took effect, so that replaying the file (`--input`) gives the same frames again.
#include <string>

namespace engine {

class InputRecorder {
public:
    InputRecorder(std::string path, unsigned startFrame);

    // One event line at the frame (counted by the input service) in which it takes effect.
    void Printf(unsigned frame, const char* format, ...) __attribute__((format(printf, 3, 4)));
    const std::string& Text() const { return m_Text; }
    // False (with one log line) when the file cannot be written.
    bool Write() const;

private:
    std::string m_Path;
    unsigned m_StartFrame = 0;
    std::string m_Text;
};

} // namespace engine
