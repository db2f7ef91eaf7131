/*
 * Turns the booster messages into entries on the HUD. An added boost refreshes the entry that
 * already shows its attribute, or else takes one from m_Cache, or creates one; a removed boost
 * hides its entry and returns it to m_Cache. Between messages an entry is in just one of the two
 * lists, and the lists hold plain pointers to components of scene objects.
 */
#include "gui/HUDBoostsControl.h"

#include <algorithm>

#include "core/AttributeData.h"
#include "core/MessageID.h"
#include "core/Messages.h"
#include "core/SceneUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "gui/Frontend.h"
#include "gui/HUDBoostItemControl.h"

REGISTER_COMPONENT(HUDBoostsControl);

void HUDBoostsControl::Fields(engine::FieldVisitor& v) {
    Field(v, "Sound", m_Sound);
    Field(v, "ItemTemplate", m_ItemTemplate);
}

void HUDBoostsControl::OnInitialize() {
    HUDControl::OnInitialize();
    m_List = GetObject()->FindDescendant("Frame");
    m_Cache.clear();
    m_Cache.reserve(ITEMS_CAPACITY);
    m_Items.clear();
    m_Items.reserve(ITEMS_CAPACITY);
    // One entry is made ahead for the first boost. The list object must already be found, as
    // CreateItem places the entry under it.
    if (HUDBoostItemControl* item = CreateItem()) m_Cache.push_back(item);
    Messages::Subscribe(MessageID::Booster::Added, this, &HUDBoostsControl::OnBoostAdded);
    Messages::Subscribe(MessageID::Booster::Removed, this, &HUDBoostsControl::OnBoostRemoved);
}

void HUDBoostsControl::OnDeinitialize() {
    // Only forgets the pointers; the entries' objects are not destroyed here.
    m_Cache.clear();
    m_Items.clear();
    Messages::Unsubscribe(MessageID::Booster::Added, this, &HUDBoostsControl::OnBoostAdded);
    Messages::Unsubscribe(MessageID::Booster::Removed, this, &HUDBoostsControl::OnBoostRemoved);
}

HUDBoostItemControl* HUDBoostsControl::CreateItem() {
    if (!m_ItemTemplate) return nullptr;
    engine::SceneObject* object = m_ItemTemplate->Instantiate(m_List ? m_List : GetObject());
    HUDBoostItemControl* item = object ? object->GetComponent<HUDBoostItemControl>() : nullptr;
    if (!item) {
        engine::Log::Error("HUDBoostsControl \"" + GetObject()->Path() + "\": the item template \"" +
                           m_ItemTemplate->Path() + "\" has no HUDBoostItemControl on its root; no boosts are shown");
        if (object) object->Destroy();
        // Dropping the template makes later calls return null at once, so the error is logged once
        // and not for each boost.
        m_ItemTemplate = nullptr;
        return nullptr;
    }
    item->Initialize(GetFrontend());
    item->GetObject()->SetActive(false);
    return item;
}

HUDBoostItemControl* HUDBoostsControl::FindItem(const std::string& attributeID) const {
    auto found = std::find_if(m_Items.begin(), m_Items.end(), [&attributeID](const HUDBoostItemControl* item) {
        // A hidden entry has an empty identifier, so a boost must be looked up before its entry is
        // hidden.
        return item->AttributeID() == attributeID;
    });
    return found == m_Items.end() ? nullptr : *found;
}

void HUDBoostsControl::OnBoostAdded(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* boost = payload.As<AttributeManager::ExpirableData>();
    if (!boost || !boost->Data) return;
    HUDBoostItemControl* item = FindItem(boost->Data->AttributeID);
    // A boost on an attribute already shown keeps its entry, which is pointed at the new data; the
    // sound plays in that case too.
    if (!item) {
        if (!m_Cache.empty()) {
            item = m_Cache.back();
            m_Cache.pop_back();
        } else {
            // ITEMS_CAPACITY only reserves space, so a fifth boost at once still gets an entry.
            item = CreateItem();
        }
        if (!item) return;
        m_Items.push_back(item);
    }
    item->Show(boost);
    SceneUtils::TryPlayOneShot(GetFrontend() ? GetFrontend()->GetAudioSource() : nullptr, m_Sound);
}

void HUDBoostsControl::OnBoostRemoved(const MessageArg& /*sender*/, const MessageArg& payload) {
    const auto* boost = payload.As<AttributeManager::ExpirableData>();
    if (!boost || !boost->Data) return;
    HUDBoostItemControl* item = FindItem(boost->Data->AttributeID);
    if (!item) return;
    item->Hide();
    std::erase(m_Items, item);
    // The entry is free at once, though its hide tween may still be running. The next boost takes
    // it from the back of the list, and showing it cancels that hide.
    m_Cache.push_back(item);
}
