#pragma once
// The attributes of one agent and the timed changes (boosts) on them. Modifiers register their changes; changes with
// a duration count down each frame and are taken back when they run out. Every timed change is announced as a
// boost ("booster.added", "booster.removed") with its entry as payload; the manager signs those messages.
//
// Two timed changes of the same attribute and strength share one entry: the later one only adds its time to it.
// When the entry runs out (or its modifier is unregistered) every change it carries is taken back, so no timed
// boost ever stays for good.
#include <memory>
#include <string_view>
#include <vector>

#include "core/IMessagePayload.h"
#include "player/Attribute.h"

class IAttributeModifier;

class AttributeManager : public IMessagePayload {
public:
    static constexpr size_t ATTRIBUTES_CAPACITY = 4;
    static constexpr size_t SCRATCH_CAPACITY = 8;
    static constexpr size_t EXPIRABLES_CAPACITY = 16;

    // One running boost. Valid until "booster.removed" has been delivered for it.
    struct ExpirableData : IMessagePayload {
        const IAttributeModifier* Owner = nullptr; // the modifier that started it
        const AttributeData* Data = nullptr;       // the change it stands for
        float Expiration = 0.0f;                   // s left
        // Later changes of the same attribute and strength that only added their time; taken back with Data.
        std::vector<const AttributeData*> Extensions;
    };

    AttributeManager();
    AttributeManager(const AttributeManager&) = delete;
    AttributeManager& operator=(const AttributeManager&) = delete;

    // Takes the attribute records of the catalogue: the first movement-speed record makes MovementSpeed.
    void Initialize();
    void Register(const IAttributeModifier& modifier);
    void Unregister(const IAttributeModifier& modifier);
    // Counts the boosts down by the frame time and takes back those that ran out.
    void Update(float deltaTime);

    bool IsInitialized() const { return m_IsInitialized; }
    const Attribute& MovementSpeed() const { return m_MovementSpeed; }
    const std::vector<std::unique_ptr<ExpirableData>>& Expirables() const { return m_Expirables; }
    // The attribute of the record with this identifier, or none.
    Attribute* FindAttribute(std::string_view attributeID);

private:
    void AddExpirable(const IAttributeModifier& owner, const AttributeData* data);
    // Takes every change of the entry back, drops the entry and announces it.
    void RemoveExpirable(size_t index);

    bool m_IsInitialized = false;
    Attribute m_MovementSpeed;
    std::vector<Attribute*> m_Attributes;
    std::vector<const AttributeData*> m_AttributeData; // scratch list for the modifiers' changes
    std::vector<std::unique_ptr<ExpirableData>> m_Expirables;
};
