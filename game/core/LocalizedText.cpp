/*
 * Works out a label's shown text on first use and keeps it in m_DisplayText until something resets
 * it. The source is the literal text when m_TextID is 0 and the localized text otherwise; the
 * setters either replace the kept text directly or reset it for the next GetText.
 */
#include "core/LocalizedText.h"

#include "core/LocalizationManager.h"
#include "core/StringUtils.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(LocalizedText);

void LocalizedText::Fields(engine::FieldVisitor& v) {
    engine::Text::Fields(v);
    Field(v, "TextID", m_TextID);
    m_DisplayText.reset();
}

const std::string& LocalizedText::GetText() const {
    // The literal text is the label's own; code that sets it through the plain label is seen too.
    const std::string& literal = engine::Text::GetText();
    if (m_DisplayText && m_FromLiteral && literal != m_LiteralShown) m_DisplayText.reset();
    if (!m_DisplayText) {
        m_FromLiteral = m_TextID == 0;
        if (m_FromLiteral) m_LiteralShown = literal;
        m_DisplayText = StringUtils::FixLineBreaks(m_FromLiteral ? literal : LocalizationManager::GetText(m_TextID));
    }
    return *m_DisplayText;
}

void LocalizedText::SetLiteralText(std::string_view text) {
    if (m_TextID == 0 && text == engine::Text::GetText()) return;
    SetText(text);
    m_TextID = 0;
    m_DisplayText.reset();
}

void LocalizedText::SetDisplayText(std::string_view text) {
    m_DisplayText = StringUtils::FixLineBreaks(text);
    // With this flag set, GetText would compare the literal with m_LiteralShown and could throw
    // away the text just given.
    m_FromLiteral = false;
}

void LocalizedText::SetTextID(int textID) {
    // m_TextID is left alone, so after SetTextDirty the label goes back to the text of that field.
    m_DisplayText = textID == 0 ? std::string() : LocalizationManager::GetText(textID);
    m_FromLiteral = false;
}
