#pragma once
// Base of every categorized data record (items, agents, persons, ...). A record is filed under its category and
// found by its identifier: the category, a dot and the record's name ("Item.Teddy"). Records are read-only while
// the game runs; each kind lists its data fields once in Fields(), calling the base first.
#include <string>
#include <string_view>

#include "core/ISettings.h"
#include "engine/scene/FieldVisitor.h"

class Settings : public ISettings {
public:
    std::string_view Category() const override = 0;
    const std::string& ID() const override;
    int NameID() const override { return m_NameID; }
    int DescriptionID() const override { return m_DescriptionID; }
    const engine::Sprite* Icon() const override { return m_Icon; }
    const engine::Sprite* Image() const override { return m_Image; }

    // The record's name within its category ("Teddy"); records made in code name themselves here.
    const std::string& Name() const { return m_ID; }
    void SetName(std::string name);

    virtual void Fields(engine::FieldVisitor& v);

private:
    std::string m_ID;
    mutable std::string m_FullID; // made from the category and m_ID on first use
    int m_NameID = 0;
    int m_DescriptionID = 0;
    const engine::Sprite* m_Icon = nullptr;  // shown in lists and on the HUD
    const engine::Sprite* m_Image = nullptr; // larger picture
};
