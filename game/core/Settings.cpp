/*
 * Builds a record's full identifier on demand and lists the base data fields.
 */
#include "core/Settings.h"

const std::string& Settings::ID() const {
    if (m_FullID.empty()) m_FullID = std::string(Category()) + "." + m_ID;
    return m_FullID;
}

void Settings::SetName(std::string name) {
    m_ID = std::move(name);
    // Emptying the cache makes the next ID() call rebuild it from the new name.
    m_FullID.clear();
}

void Settings::Fields(engine::FieldVisitor& v) {
    Field(v, "NameID", m_NameID);
    Field(v, "DescriptionID", m_DescriptionID);
    Field(v, "Icon", m_Icon);
    Field(v, "Image", m_Image);
}
