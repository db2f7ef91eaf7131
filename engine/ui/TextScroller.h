#pragma once
// Scrolls a long text that is shown a box at a time (a licence, a list of names): the player drags it up and down,
// and its owner scrolls it by lines or pages (wheel, keys). It sits on the object of the text it scrolls.
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Text;

class TextScroller : public Component, public IBeginDragHandler, public IDragHandler {
public:
    // Moves the text by whole lines (> 0 shows the lines further down), kept between the first and the last page.
    void ScrollLines(int lines);
    // Moves the text by boxes full of lines, less one line so that the reader keeps their place.
    void ScrollPages(int pages);
    int FirstLine() const;
    // Lines below the box, still to be scrolled to.
    int LinesBelow();

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    Text* GetText() const;

    float m_DragRest = 0.0f; // canvas units dragged beyond the last whole line
};

} // namespace engine
