/*
 * Holds the changes on one attribute and keeps their sum, recalculated on each Register and
 * Unregister. The list only points at the changes, so they must outlive their registration.
 */
#include "player/Attribute.h"

#include <algorithm>

#include "core/AttributeData.h"
#include "core/AttributeSettings.h"

Attribute::Attribute(const AttributeSettings* settings) : m_Settings(settings) {
    m_Data.reserve(DATA_CAPACITY);
}

EAttributeType Attribute::Type() const {
    return m_Settings ? m_Settings->AttributeType : EAttributeType::MovementSpeed;
}

bool Attribute::IsRegistered(const AttributeData* data) const {
    return std::find(m_Data.begin(), m_Data.end(), data) != m_Data.end();
}

void Attribute::Register(const AttributeData* data) {
    if (!data || IsRegistered(data)) return;
    m_Data.push_back(data);
    Calculate();
}

void Attribute::Unregister(const AttributeData* data) {
    auto found = std::find(m_Data.begin(), m_Data.end(), data);
    if (found != m_Data.end()) m_Data.erase(found);
    Calculate();
}

void Attribute::Calculate() {
    // Summing anew leaves no rounding remainder: with 0.2 and 0.1 registered, taking back 0.1
    // gives exactly 0.2 again.
    m_Value = 0.0f;
    for (const AttributeData* data : m_Data)
        m_Value += data->Value;
}
