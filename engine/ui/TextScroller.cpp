/*
 * Scrolls the Text on the same object by changing its first line. Drags are gathered into whole
 * lines and pages are turned into line counts, and both end in ScrollLines, which clamps against
 * the current layout. The position itself lives in the Text.
 */
#include "engine/ui/TextScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

REGISTER_COMPONENT(TextScroller);

Text* TextScroller::GetText() const {
    return GetObject()->GetComponent<Text>();
}

int TextScroller::FirstLine() const {
    const Text* text = GetText();
    return text ? text->FirstLine() : 0;
}

int TextScroller::LinesBelow() {
    Text* text = GetText();
    if (!text) return 0;
    const TextLayout& layout = text->Layout();
    // With 10 lines, the first shown being 4 and 3 visible, 3 remain below.
    return std::max(0, layout.TotalLineCount() - layout.FirstLine() - layout.LineCount());
}

void TextScroller::ScrollLines(int lines) {
    Text* text = GetText();
    if (!text) return;
    // The layout keeps the first line where the box stays full; reading it back keeps the two in step.
    const TextLayout& layout = text->Layout();
    int last = std::max(0, layout.TotalLineCount() - layout.LineCount());
    text->SetFirstLine(std::clamp(layout.FirstLine() + lines, 0, last));
    text->Layout();
}

void TextScroller::ScrollPages(int pages) {
    Text* text = GetText();
    if (!text) return;
    // A box of 5 lines moves by 4; a box of one line still moves by 1.
    ScrollLines(pages * std::max(1, text->Layout().LineCount() - 1));
}

void TextScroller::OnBeginDrag(PointerEventData& event) {
    // Drops what an earlier drag left over.
    m_DragRest = 0.0f;
    event.Use();
}

void TextScroller::OnDrag(PointerEventData& event) {
    Text* text = GetText();
    if (!text) return;
    const Canvas* canvas = text->GetRectTransform() ? text->GetRectTransform()->RootCanvas() : nullptr;
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    float line = text->Layout().LineHeight();
    if (!(line > 0.0f) || !(scale > 0.0f)) return;
    // Dragging up (y grows upwards) pulls the lines further down into view.
    m_DragRest += event.Delta.y / scale;
    // Truncating towards zero treats both directions alike: with lines of 20, a drag of 50 scrolls
    // 2 and keeps 10, and -50 scrolls -2 and keeps -10.
    int lines = int(std::trunc(m_DragRest / line));
    if (lines == 0) return;
    m_DragRest -= float(lines) * line;
    ScrollLines(lines);
}

} // namespace engine
