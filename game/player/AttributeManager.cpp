/*
 * Turns the changes of modifiers into registrations on attributes and keeps a countdown entry for
 * those with a duration. Register finds the attribute by identifier, adds or extends the timed
 * entry and then registers the change; Update and Unregister end entries through RemoveExpirable.
 * Initialize has to come first, because the attribute list is empty until then and changes would
 * be skipped.
 */
#include "player/AttributeManager.h"

#include <algorithm>
#include <string>

#include "core/AttributeData.h"
#include "core/AttributeSettings.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SettingsManager.h"
#include "engine/core/Log.h"
#include "player/IAttributeModifier.h"

AttributeManager::AttributeManager() {
    m_Attributes.reserve(ATTRIBUTES_CAPACITY);
    m_AttributeData.reserve(SCRATCH_CAPACITY);
    m_Expirables.reserve(EXPIRABLES_CAPACITY);
}

void AttributeManager::Initialize() {
    m_Attributes.clear();
    m_MovementSpeed.SetSettings(nullptr);
    std::vector<const AttributeSettings*> records;
    SettingsManager::GetCategory(AttributeSettings::CATEGORY, records);
    auto speed = std::find_if(records.begin(), records.end(), [](const AttributeSettings* record) {
        return record->AttributeType == EAttributeType::MovementSpeed;
    });
    // Without a movement-speed record the list stays empty and lookups find nothing, yet the
    // manager still counts as initialised.
    if (speed != records.end()) {
        m_MovementSpeed.SetSettings(*speed);
        m_Attributes.push_back(&m_MovementSpeed);
    }
    m_IsInitialized = true;
}

Attribute* AttributeManager::FindAttribute(std::string_view attributeID) {
    for (size_t i = m_Attributes.size(); i-- > 0;) {
        if (m_Attributes[i]->Settings()->ID() == attributeID) return m_Attributes[i];
    }
    return nullptr;
}

void AttributeManager::Register(const IAttributeModifier& modifier) {
    m_AttributeData.clear();
    modifier.GetModifiers(m_AttributeData);
    for (const AttributeData* data : m_AttributeData) {
        if (!data) continue;
        Attribute* attribute = FindAttribute(data->AttributeID);
        if (!attribute) {
            engine::Log::Error("AttributeManager: a modifier changes the attribute \"" + data->AttributeID +
                               "\", which has no Attribute record; the change is skipped");
            continue;
        }
        if (data->Duration > 0.0f) AddExpirable(modifier, data);
        attribute->Register(data);
    }
}

void AttributeManager::AddExpirable(const IAttributeModifier& owner, const AttributeData* data) {
    auto same = std::find_if(m_Expirables.begin(), m_Expirables.end(), [data](const auto& e) {
        return e->Data->AttributeID == data->AttributeID && e->Data->Value == data->Value;
    });
    ExpirableData* expirable = nullptr;
    if (same != m_Expirables.end()) {
        expirable = same->get();
        // Times add up: 3 s left and a further 10 s make 13 s. If it is the very same change
        // again, only the time grows, as Attribute::Register ignores one it already holds.
        expirable->Expiration += data->Duration;
        bool carried = expirable->Data == data || std::find(expirable->Extensions.begin(), expirable->Extensions.end(),
                                                            data) != expirable->Extensions.end();
        // Data and Extensions together name each change once, so RemoveExpirable takes each back
        // once.
        if (!carried) expirable->Extensions.push_back(data);
    } else {
        auto entry = std::make_unique<ExpirableData>();
        entry->Owner = &owner;
        entry->Data = data;
        entry->Expiration = data->Duration;
        expirable = entry.get();
        m_Expirables.push_back(std::move(entry));
    }
    Messages::Send(MessageID::Booster::Added, this, expirable);
}

void AttributeManager::RemoveExpirable(size_t index) {
    // The entry leaves the list before the message goes out, so listeners see the boosts without
    // it, and the local pointer keeps it alive until Send returns.
    std::unique_ptr<ExpirableData> expirable = std::move(m_Expirables[index]);
    m_Expirables.erase(m_Expirables.begin() + std::ptrdiff_t(index));
    if (Attribute* attribute = FindAttribute(expirable->Data->AttributeID)) {
        attribute->Unregister(expirable->Data);
        for (const AttributeData* extension : expirable->Extensions)
            attribute->Unregister(extension);
    }
    Messages::Send(MessageID::Booster::Removed, this, expirable.get());
}

void AttributeManager::Update(float deltaTime) {
    // Going backwards, an erase at i shifts only entries that were already counted down this
    // frame.
    for (size_t i = m_Expirables.size(); i-- > 0;) {
        if (i >= m_Expirables.size()) continue; // a listener of the last removal took back more
        m_Expirables[i]->Expiration -= deltaTime;
        if (m_Expirables[i]->Expiration <= 0.0f) RemoveExpirable(i);
    }
}

void AttributeManager::Unregister(const IAttributeModifier& modifier) {
    m_AttributeData.clear();
    modifier.GetModifiers(m_AttributeData);
    for (const AttributeData* data : m_AttributeData) {
        Attribute* attribute = data ? FindAttribute(data->AttributeID) : nullptr;
        if (!attribute) continue;
        if (data->Duration > 0.0f) {
            for (size_t i = m_Expirables.size(); i-- > 0;) {
                if (i >= m_Expirables.size()) continue;
                // If the entry stands for this change, it ends with all its extensions, even those
                // of other modifiers. Otherwise the change only leaves the extensions, and the
                // time it added stays.
                if (m_Expirables[i]->Data == data) {
                    RemoveExpirable(i);
                } else {
                    std::erase(m_Expirables[i]->Extensions, data);
                }
            }
        }
        // For a change that RemoveExpirable already took back this finds nothing and just sums
        // again; for an untimed change or an extension it is the actual removal.
        attribute->Unregister(data);
    }
}
