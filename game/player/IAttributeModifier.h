#pragma once
// Something that changes attributes of the agent it is registered with (the boost machine, a booster).
#include <vector>

struct AttributeData;

class IAttributeModifier {
public:
    virtual ~IAttributeModifier() = default;
    // Appends the modifier's changes. The entries are identities: the same entry registered twice counts once.
    virtual void GetModifiers(std::vector<const AttributeData*>& list) const = 0;
};
