#pragma once
// A text label that shows the text of a text identifier in the current language, or a literal text.
#include <optional>
#include <string>

#include "engine/ui/Text.h"

class LocalizedText : public engine::Text {
public:
    // The display text, worked out on demand.
    const std::string& GetText() const override;
    // A literal text; clears the identifier.
    void SetLiteralText(std::string_view text);
    // Shows this text as it is given, with its line breaks fixed.
    void SetDisplayText(std::string_view text);
    int TextID() const { return m_TextID; }
    // Shows the text of this identifier at once (empty for 0); the identifier field itself keeps its value.
    void SetTextID(int textID);
    void SetTextDirty() { m_DisplayText.reset(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    int m_TextID = 0; // scene data; 0: the literal text
    mutable std::optional<std::string> m_DisplayText;
    mutable bool m_FromLiteral = false; // the display text was worked out from the literal text
    mutable std::string m_LiteralShown;
};
