#include "gui/views/CreditsView.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScroller.h"
#include "gui/GUIUtils.h"

REGISTER_COMPONENT(CreditsView);

namespace {

// One field of a copyright file: its name, the value on its first line and the lines that continue it.
struct LicenceField {
    std::string Name;
    std::string Value;
    std::vector<std::string> More; // leading space removed; "." stands for an empty line
};
using LicenceParagraph = std::vector<LicenceField>;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return of a Windows line ending is dropped here too, since lines are split at
    // the newline alone.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A field starts in the first column and has no space before its first colon: "License: MIT" is
// one, "see also: this" is not.
bool IsFieldLine(std::string_view line) {
    size_t colon = line.find(':');
    return !line.empty() && line.front() != ' ' && line.front() != '\t' && colon != std::string_view::npos &&
           colon > 0 && line.substr(0, colon).find(' ') == std::string_view::npos;
}

// Paragraphs of fields; false when the text is not a copyright file.
bool ParseFields(std::string_view text, std::vector<LicenceParagraph>& out) {
    LicenceParagraph paragraph;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line without a newline needs its own case: npos + 1 wraps to 0, which would hand
        // back the same text for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string_view line = Trim(raw);
        // A line of nothing but blanks also ends a paragraph, and several in a row add no empty
        // paragraphs.
        if (line.empty()) {
            if (!paragraph.empty()) out.push_back(std::move(paragraph));
            paragraph.clear();
        } else if (raw.front() == ' ' || raw.front() == '\t') {
            // An indented line continues the field above it, so one that opens a paragraph means
            // the text is in another format.
            if (paragraph.empty()) return false;
            paragraph.back().More.emplace_back(line);
        } else if (IsFieldLine(raw)) {
            size_t colon = raw.find(':');
            paragraph.push_back({std::string(raw.substr(0, colon)), std::string(Trim(raw.substr(colon + 1))), {}});
        } else {
            return false;
        }
    }
    if (!paragraph.empty()) out.push_back(std::move(paragraph));
    // Looking like fields is not enough: the very first field has to be "Format". On false the
    // caller must ignore out, which may be partly filled.
    return !out.empty() && !out.front().empty() && out.front().front().Name == "Format";
}

// Gives the first field with exactly this name, or null; the pointer refers into the paragraph and
// is valid only while that stays unchanged.
const LicenceField* Find(const LicenceParagraph& paragraph, std::string_view name) {
    for (const LicenceField& f : paragraph) {
        if (f.Name == name) return &f;
    }
    return nullptr;
}

// Lines kept as they stand (copyright holders, one a line).
void AppendLines(const LicenceField& field, std::string& out) {
    if (!field.Value.empty()) out += field.Value + "\n";
    for (const std::string& line : field.More)
        out += line + "\n";
}

// Lines joined into paragraphs that wrap on the screen; "." separates paragraphs.
void AppendReflowed(const LicenceField& field, std::string& out) {
    std::string paragraph;
    auto flush = [&] {
        while (!paragraph.empty() && paragraph.back() == ' ')
            paragraph.pop_back();
        // An empty paragraph writes nothing, so several "." lines in a row leave no extra gap.
        if (!paragraph.empty()) out += paragraph + "\n\n";
        paragraph.clear();
    };
    // Only the continuation lines are read. The value on the field's first line is left out, and a
    // field with nothing below it adds no text.
    for (const std::string& line : field.More) {
        if (line == ".") {
            flush();
            continue;
        }
        for (char c : line) {
            bool space = c == ' ' || c == '\t';
            // Runs of spaces and tabs shrink to one space, also across line ends, because each
            // line leaves a single space behind it: "a  b" followed by "c" becomes "a b c".
            if (space && (paragraph.empty() || paragraph.back() == ' ')) continue;
            paragraph += space ? ' ' : c;
        }
        if (!paragraph.empty() && paragraph.back() != ' ') paragraph += ' ';
    }
    flush();
}

// Files the packaging added for itself: their licence is not the fonts'.
bool IsPackagingOnly(const LicenceField& files) {
    // The patterns may stand on the first line or on the following ones, so they are joined with
    // spaces and then walked one by one.
    std::string all = files.Value;
    for (const std::string& line : files.More)
        all += " " + line;
    size_t at = 0;
    bool any = false;
    while (at < all.size()) {
        size_t begin = all.find_first_not_of(' ', at);
        if (begin == std::string::npos) break;
        size_t end = all.find(' ', begin);
        std::string_view pattern = std::string_view(all).substr(begin, end == std::string::npos ? end : end - begin);
        if (pattern.rfind("debian/", 0) != 0) return false;
        any = true;
        at = end == std::string::npos ? all.size() : end;
    }
    // With no pattern at all this is false, so a paragraph with an empty list is still shown.
    return any;
}

} // namespace

std::string CreditsView::FormatLicence(std::string_view packaged) {
    std::vector<LicenceParagraph> paragraphs;
    if (!ParseFields(packaged, paragraphs)) return std::string(packaged);
    std::string out;
    const LicenceParagraph& header = paragraphs.front();
    if (const LicenceField* name = Find(header, "Upstream-Name")) {
        out += name->Value;
        if (const LicenceField* source = Find(header, "Source")) out += " (" + source->Value + ")";
        out += "\n\n";
    }
    // The header at index 0 is already written. A paragraph without "Files" passes the check
    // below, so a licence standing on its own is printed as well.
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        const LicenceParagraph& p = paragraphs[i];
        const LicenceField* files = Find(p, "Files");
        if (files && IsPackagingOnly(*files)) continue;
        if (const LicenceField* copyright = Find(p, "Copyright")) {
            AppendLines(*copyright, out);
            out += "\n";
        }
        if (const LicenceField* licence = Find(p, "License")) AppendReflowed(*licence, out);
    }
    // Both helpers and the header end in newlines, which would otherwise count as empty lines at
    // the end of the scrolled text.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

void CreditsView::OnInitialize() {
    engine::SceneObject* o = GetObject();
    m_ButtonBack = o->GetComponentInChildren<engine::Button>("ButtonBack", true);
    m_TextLicence = o->GetComponentInChildren<engine::Text>("TextLicence", true);
    m_Scroller = o->GetComponentInChildren<engine::TextScroller>("TextLicence", true);
    m_ScrollBar = o->FindChild("Panel/ScrollBar");
    m_ScrollThumb = o->GetComponentInChildren<engine::RectTransform>("Thumb", true);
    if (m_ButtonBack) m_ButtonBack->OnClick().AddListener([this] { OnBack(); });
    if (const std::string* licence = engine::Assets::LoadText(FONT_LICENCE); licence && m_TextLicence) {
        m_TextLicence->SetText(FormatLicence(*licence));
    }
}

void CreditsView::OnDeinitialize() {
    GUIUtils::RemoveAllListeners(m_ButtonBack);
}

void CreditsView::OnOpen() {
    // Each opening starts at the top, wherever the player left off.
    if (m_TextLicence) m_TextLicence->SetFirstLine(0);
}

void CreditsView::OnUpdate() {
    engine::Input& input = engine::Input::Instance();
    if (!m_Scroller) return;
    // The wheel turned away from the player goes back up the text.
    int lines = -int(std::lround(input.MouseWheel())) * WHEEL_LINES;
    // Opposite keys pressed in the same frame cancel out. A wheel value of -1 gives 3 lines, and
    // Down in that frame makes it 4.
    lines += int(input.GetKeyDown(engine::EKey::Down)) - int(input.GetKeyDown(engine::EKey::Up));
    int pages = int(input.GetKeyDown(engine::EKey::PageDown)) - int(input.GetKeyDown(engine::EKey::PageUp));
    if (lines != 0) m_Scroller->ScrollLines(lines);
    if (pages != 0) m_Scroller->ScrollPages(pages);
    // Runs every frame and not just after a key or the wheel, because dragging moves the text
    // without passing through here.
    ShowScrollPosition();
}

void CreditsView::ShowScrollPosition() {
    if (!m_TextLicence || !m_ScrollBar || !m_ScrollThumb) return;
    const engine::TextLayout& layout = m_TextLicence->Layout();
    int total = layout.TotalLineCount();
    bool scrolls = total > layout.LineCount();
    if (m_ScrollBar->ActiveSelf() != scrolls) m_ScrollBar->SetActive(scrolls);
    if (!scrolls) return;
    float top = 1.0f - float(layout.FirstLine()) / float(total);
    float bottom = 1.0f - float(layout.FirstLine() + layout.LineCount()) / float(total);
    m_ScrollThumb->SetAnchors(engine::Vector2(0.0f, bottom), engine::Vector2(1.0f, top));
    m_ScrollThumb->SetSizeDelta(engine::Vector2(0.0f));
}

bool CreditsView::OnBack() {
    Close();
    return true;
}
