#pragma once
// One linked GL program.
#include <string>

namespace engine {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; false, with one log line naming the program and the driver's first complaint, when
    // either stage or the link fails (the previous program, if any, is kept).
    bool Build(const char* name, const std::string& vertex, const std::string& fragment);
    bool IsValid() const { return m_Program != 0; }
    unsigned Id() const { return m_Program; }
    int Uniform(const char* name) const;
    void Release();

private:
    unsigned m_Program = 0;
};

} // namespace engine
