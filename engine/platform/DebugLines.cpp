/*
 * Gathers debug lines in one shared list while a shared switch is on; switching it off stops new
 * lines but keeps those already gathered until Clear.
 */
#include "engine/platform/DebugLines.h"

namespace engine {

namespace {
bool s_Enabled = false;
std::vector<DebugLine> s_Lines;
} // namespace

bool DebugLines::Enabled() {
    return s_Enabled;
}
void DebugLines::SetEnabled(bool enabled) {
    s_Enabled = enabled;
}
void DebugLines::Add(const Vector3& from, const Vector3& to, const Color& color) {
    if (s_Enabled) s_Lines.push_back(DebugLine{from, to, color});
}
const std::vector<DebugLine>& DebugLines::Lines() {
    return s_Lines;
}
void DebugLines::Clear() {
    s_Lines.clear();
}

} // namespace engine
