#pragma once
// A picture on the GUI (icons, buttons, panels, progress rings): a sprite tinted by the colour (a plain rectangle
// without one), drawn whole, nine-sliced with fixed borders, or filled part-way (horizontally, vertically or
// radially around the centre) by a fill amount.
#include <span>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class EImageType { Simple, Sliced, Filled };
enum class EFillMethod { Horizontal, Vertical, Radial360 };

inline std::span<const EnumEntry> EnumTable(EImageType) {
    static const EnumEntry table[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
    return table;
}
inline std::span<const EnumEntry> EnumTable(EFillMethod) {
    static const EnumEntry table[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
    return table;
}

class Image : public Graphic {
public:
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int ORIGIN_BOTTOM = 0, ORIGIN_RIGHT = 1, ORIGIN_TOP = 2, ORIGIN_LEFT = 3;

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
    // Shown instead of the sprite while set (a button's pressed picture).
    const Sprite* OverrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(const Sprite* sprite) { m_OverrideSprite = sprite; }
    const Sprite* ActiveSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }

    EImageType Type() const { return m_Type; }
    void SetType(EImageType type) { m_Type = type; }
    EFillMethod FillMethod() const { return m_FillMethod; }
    void SetFillMethod(EFillMethod method) { m_FillMethod = method; }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1
    // Sliced borders in sprite pixels: left, bottom, right, top.
    const Vector4& Border() const { return m_Border; }
    void SetBorder(const Vector4& border) { m_Border = border; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
    // Makes the widget the sprite's size.
    void SetNativeSize();

    void Populate(UIMesh& mesh, const GraphicContext& context) override;
    Vector2 PreferredSize() const override;

    void Fields(FieldVisitor& v) override;
    void OnAwake() override;

private:
    void PopulateSimple(UIMesh& mesh, const GraphicContext& context, Rect rect);
    void PopulateSliced(UIMesh& mesh, const GraphicContext& context);
    void PopulateFilled(UIMesh& mesh, const GraphicContext& context, Rect rect);

    const Sprite* m_Sprite = nullptr;
    const Sprite* m_OverrideSprite = nullptr;
    EImageType m_Type = EImageType::Simple;
    EFillMethod m_FillMethod = EFillMethod::Radial360;
    int m_FillOrigin = ORIGIN_BOTTOM;
    bool m_FillClockwise = true;
    float m_FillAmount = 1.0f; // 0..1
    Vector4 m_Border{0.0f};    // px of the sprite: left, bottom, right, top
    bool m_PreserveAspect = false;
};

} // namespace engine
