#pragma once
// One numeric attribute of an agent (the movement-speed bonus): the sum of the changes registered on it.
#include <vector>

#include "core/EAttributeType.h"

class AttributeSettings;
struct AttributeData;

class Attribute {
public:
    static constexpr size_t DATA_CAPACITY = 4;

    explicit Attribute(const AttributeSettings* settings = nullptr);

    // The record; none while the level has no record of this attribute.
    const AttributeSettings* Settings() const { return m_Settings; }
    void SetSettings(const AttributeSettings* settings) { m_Settings = settings; }
    EAttributeType Type() const;
    float Value() const { return m_Value; }

    // Adds the change unless it is registered already.
    void Register(const AttributeData* data);
    // Takes back the change (its first occurrence).
    void Unregister(const AttributeData* data);
    void Calculate();
    bool IsRegistered(const AttributeData* data) const;

private:
    const AttributeSettings* m_Settings = nullptr;
    float m_Value = 0.0f; // the sum of the registered changes; 0.2 means +20 %
    std::vector<const AttributeData*> m_Data;
};
