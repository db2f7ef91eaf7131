// Where widgets land: anchors, pivots, offsets, scale and rotation, the reference-resolution scaler, and the
// horizontal and grid layout groups in sibling order.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Checks where UI widgets end up on screen by building small canvases and comparing rects with
// numbers worked out by hand. Cases come mostly as tables: each row builds or adjusts widgets,
// sets anchors, scaler or layout group properties, and reads the result back through CanvasBounds,
// in screen px with y up. Tests of layout groups must call UISystem's Layout after changing
// children or settings, because the bounds are read straight afterwards without running a frame.
// Rows without a scaler assume an 800x600 screen, where canvas units and pixels are the same size.
constexpr float EPS = 1e-3f;

// Compares the four parts one by one, so a failure names the part that is off along with the case
// label.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, EPS) << what;
    EXPECT_NEAR(r.y, y, EPS) << what;
    EXPECT_NEAR(r.width, w, EPS) << what;
    EXPECT_NEAR(r.height, h, EPS) << what;
}

class UILayoutTest : public UITest {};

// Each row is worked out on the 800x600 canvas: the anchors pick a point or a span of the parent,
// the offset moves the pivot from there, and scale and rotation act about that pivot.
TEST_F(UILayoutTest, RectTransform_PlacesWidgetsFromAnchorsPivotOffsetScaleAndRotation) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector3 scale, rotation;
        Rect expected; // screen px, y up
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1, 1},
         {0, 0, 0},
         {350, 275, 100, 50}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1, 1}, {0, 0, 0}, {10, 20, 100, 50}},
        {"upper right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1, 1, 1},
         {0, 0, 0},
         {690, 530, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {1, 1, 1},
         {0, 0, 0},
         {10, 20, 780, 560}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {1, 1, 1}, {0, 0, 0}, {0, 5, 800, 30}},
        {"scaled about its pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {2, 2, 1},
         {0, 0, 0},
         {300, 250, 200, 100}},
        {"scaled about a corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {100, 50},
         {0.5f, 2, 1},
         {0, 0, 0},
         {100, 100, 50, 100}},
        {"turned a quarter",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1, 1},
         {0, 0, 90},
         {375, 250, 50, 100}},
    };
    SceneObject* canvas = MakeCanvas();
    for (const Case& c : cases) {
        // The widget is created with its offset and size delta first and gets its anchors and
        // pivot afterwards. The expected rects hold only if those setters leave the offset and
        // size delta numbers as they are.
        SceneObject* o = MakeWidget(c.what, canvas, c.position, c.sizeDelta);
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetScale(c.scale);
        rt->SetRotation(c.rotation);
        // CanvasBounds is the upright box around the widget. With stretched anchors the size delta
        // is added to the parent's size: 800 - 20 = 780 and 600 - 40 = 560, leaving margins of 10
        // and 20. A quarter turn of 100x50 about the centre (400, 300) gives a box 50 wide and 100
        // high, starting at 375, 250.
        ExpectRect(rt->CanvasBounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
    }
}

TEST_F(UILayoutTest, RectTransform_NestedWidgetsFollowTheirParentAndMoveByScreenPosition) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* panel = MakeWidget("Panel", canvas, {100, 50}, {200, 100}, {0, 0}, {0, 0});
    // The panel covers x 100 to 300 and y 50 to 150. The child's anchor is that upper right corner
    // (300, 150), its pivot lies 10 in from both edges at (290, 140), and 20x20 hung from its own
    // upper right corner starts at 270, 120.
    SceneObject* child = MakeWidget("Child", panel, {-10, -10}, {20, 20}, {1, 1}, {1, 1});
    auto* rt = child->GetComponent<RectTransform>();
    ExpectRect(rt->CanvasBounds(), 270, 120, 20, 20, "child in the panel's upper right corner");
    EXPECT_NEAR(rt->LocalPosition().x, 190.0f, EPS); // from the panel's pivot (its lower left corner)
    EXPECT_NEAR(rt->LocalPosition().y, 90.0f, EPS);

    // Put the joystick's pivot where a finger went down.
    rt->SetPosition({400, 300});
    // Position is the pivot's place on the screen, while AnchoredPosition is its offset from the
    // anchor at (300, 150). Setting the first must therefore rewrite the second to (100, 150).
    EXPECT_NEAR(rt->Position().x, 400.0f, EPS);
    EXPECT_NEAR(rt->Position().y, 300.0f, EPS);
    EXPECT_NEAR(rt->AnchoredPosition().x, 400.0f - 300.0f, EPS);
    EXPECT_NEAR(rt->AnchoredPosition().y, 300.0f - 150.0f, EPS);

    // Moving the panel moves the child with it.
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({150, 50});
    // The panel went 50 to the right, so the pivot goes from 400 to 450 with its offset unchanged.
    // The child now covers 430 to 450 by 280 to 300, which holds (445, 295) but no longer the
    // point where the pivot was put.
    EXPECT_NEAR(rt->Position().x, 450.0f, EPS);
    EXPECT_TRUE(rt->ContainsCanvasPoint({445, 295}));
    EXPECT_FALSE(rt->ContainsCanvasPoint({400, 300}));

    // A size set directly keeps stretched anchors.
    rt->SetAnchors({0, 0}, {1, 1});
    // Across stretched anchors the size is the parent's plus the delta, so SetSize has to store
    // the difference: 150 - 200 = -50.
    rt->SetSize({150, 60});
    EXPECT_NEAR(rt->Size().x, 150.0f, EPS);
    EXPECT_NEAR(rt->SizeDelta().x, -50.0f, EPS);
}

// The factor is the width ratio to the power (1 - match) times the height ratio to the power
// match. For 1600x900 against 800x600 the ratios are 2 and 1.5, so match 0 gives 2, match 1 gives
// 1.5 and 0.5 gives the root of 3.
TEST_F(UILayoutTest, CanvasScaler_FactorBlendsWidthAndHeightRatios) {
    struct Case {
        Vector2 screen, reference;
        float match, expected;
    } cases[] = {
        {{1600, 900}, {800, 600}, 0.0f, 2.0f},
        {{1600, 900}, {800, 600}, 1.0f, 1.5f},
        {{1600, 900}, {800, 600}, 0.5f, std::sqrt(3.0f)},
        {{1280, 720}, {1920, 1080}, 0.3f, 2.0f / 3.0f},
        {{720, 1280}, {1280, 720}, 0.25f, std::pow(720.0f / 1280.0f, 0.75f) * std::pow(1280.0f / 720.0f, 0.25f)},
        {{800, 600}, {0, 600}, 0.5f, 1.0f}, // a broken reference scales nothing
    };
    for (const Case& c : cases) {
        // When both ratios are equal, as with 1280x720 against 1920x1080, match makes no
        // difference and the factor is 2/3. A reference with a zero side has no usable ratio, so
        // the factor falls back to 1.
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, c.reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }

    // The canvas then measures the screen in reference units, and widgets grow with it.
    Screen::SetSize(1600, 900);
    SceneObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({800, 600});
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.5f, 1e-5f);
    // GetRect is in canvas units and measured from the pivot in the canvas's middle, which is why
    // it starts at negative values. At factor 1.5 the screen is 1600 / 1.5 = 1066.67 units wide
    // and 900 / 1.5 = 600 high.
    ExpectRect(canvas->GetComponent<RectTransform>()->GetRect(), -1600.0f / 3.0f, -300, 3200.0f / 3.0f, 600, "canvas");
    SceneObject* button = MakeWidget("Button", canvas, {100, 100}, {100, 100}, {0, 0}, {0, 0});
    // CanvasBounds stays in screen px, so the offset and the size of 100 units both come out as
    // 150.
    ExpectRect(button->GetComponent<RectTransform>()->CanvasBounds(), 150, 150, 150, 150, "button");
}

// Expand takes the smaller of the two ratios, so the whole reference fits on the screen and the
// other axis gains extra units. On 1024x768 the ratios are 0.533 and 0.711, so the width decides.
TEST_F(UILayoutTest, CanvasScaler_ExpandKeepsTheReferenceOnScreenAndEdgesAtTheEdges) {
    struct Case {
        int w, h;
        float expected; // the factor: the smaller of the two ratios
    } cases[] = {
        {1024, 768, 1024.0f / 1920.0f}, {1280, 720, 2.0f / 3.0f}, {2400, 1080, 1.0f},
        {1280, 400, 400.0f / 1080.0f},  {2560, 1080, 1.0f},       {720, 1280, 720.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        Vector2 screen(float(c.w), float(c.h));
        EXPECT_NEAR(CanvasScaler::ExpandFactorFor(screen, {1920, 1080}), c.expected, 1e-5f) << c.w << "x" << c.h;

        Screen::SetSize(c.w, c.h);
        SceneObject* canvas = MakeCanvas();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1920, 1080});
        scaler->SetScreenMatchMode(EScreenMatchMode::Expand);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.expected, 1e-5f) << c.w << "x" << c.h;
        // A widget filling the reference in the middle is on screen whole; one in a corner sits in the corner.
        Rect middle = MakeWidget("Middle", canvas, {0, 0}, {1920, 1080})->GetComponent<RectTransform>()->CanvasBounds();
        // The limits are widened by EPS because on the axis that decides the factor the widget
        // ends exactly on the screen edge, where rounding could put it a hair outside.
        EXPECT_GE(middle.x, -EPS) << c.w << "x" << c.h;
        EXPECT_GE(middle.y, -EPS) << c.w << "x" << c.h;
        EXPECT_LE(middle.x + middle.width, screen.x + EPS) << c.w << "x" << c.h;
        EXPECT_LE(middle.y + middle.height, screen.y + EPS) << c.w << "x" << c.h;
        // Only one axis has to fill the screen. It is the one with the smaller ratio; with
        // 1280x720 the ratios are equal and both do.
        EXPECT_TRUE(std::fabs(middle.width - screen.x) < EPS || std::fabs(middle.height - screen.y) < EPS)
            << "the reference touches two edges of " << c.w << "x" << c.h;
        Rect corner = MakeWidget("Corner", canvas, {0, 0}, {100, 100}, {1, 0}, {1, 0})
                          ->GetComponent<RectTransform>()
                          ->CanvasBounds();
        // The corner widget hangs on the canvas's edge rather than on the reference area's, so its
        // right side is at the full screen width. For 1024x768 it is 53.33 px wide and starts at
        // 970.67.
        ExpectRect(corner, screen.x - 100 * c.expected, 0, 100 * c.expected, 100 * c.expected, "corner");
    }
}

// Left edges of the children in screen px, in child order.
std::vector<float> Lefts(SceneObject* parent) {
    std::vector<float> xs;
    // Inactive children are read too, so an index here is the child index. Every child needs a
    // RectTransform.
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        xs.push_back(parent->Child(i)->GetComponent<RectTransform>()->CanvasBounds().x);
    }
    return xs;
}

// The row is 400 wide with 5 of padding on each side, leaving 390. Three items of 100 and two gaps
// of 10 take 320, so 70 are spare. Centring puts half of that in front: 5 + 35 = 40.
TEST_F(UILayoutTest, HorizontalLayout_PlacesChildrenInSiblingOrder) {
    struct Case {
        const char* what;
        EAlignment alignment;
        bool controlWidth, expandWidth;
        std::vector<float> lefts, widths;
        float top; // of every child, from the group's top edge
    } cases[] = {
        {"packed left", EAlignment::UpperLeft, false, false, {5, 115, 225}, {100, 100, 100}, 5},
        {"centred block", EAlignment::MiddleCenter, false, false, {40, 150, 260}, {100, 100, 100}, 25},
        // 70 units to spare: each slot grows by a third of them.
        {"expanded slots keep their widths",
         EAlignment::UpperLeft,
         false,
         true,
         {5, 415.0f / 3, 815.0f / 3},
         {100, 100, 100},
         5},
        {"widths shared out",
         EAlignment::LowerRight,
         true,
         true,
         {5, 415.0f / 3, 815.0f / 3},
         {370.0f / 3, 370.0f / 3, 370.0f / 3},
         45},
    };
    for (const Case& c : cases) {
        SceneObject* canvas = MakeCanvas(c.what);
        // The group's lower left corner at the screen's: screen px equal the group's own units.
        SceneObject* group = MakeWidget("Row", canvas, {0, 0}, {400, 100}, {0, 0}, {0, 0});
        auto* layout = group->AddComponent<HorizontalLayoutGroup>();
        layout->SetPadding({5, 5, 5, 5});
        layout->SetChildAlignment(c.alignment);
        layout->Spacing = 10;
        layout->ChildControlWidth = c.controlWidth;
        // Expanding alone widens the slots to 100 + 70 / 3 = 123.33 and leaves the items at 100,
        // so the left edges step by 133.33. Controlling the widths as well makes the items fill
        // their slots, and then the right alignment has no space left to move them.
        layout->ChildForceExpandWidth = c.expandWidth;
        layout->ChildForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            MakeWidget("Item" + std::to_string(i), group, {0, 0}, {100, 50});
        UISystem::Instance().Layout();
        for (int i = 0; i < 3; ++i) {
            Rect r = group->Child(size_t(i))->GetComponent<RectTransform>()->CanvasBounds();
            EXPECT_NEAR(r.x, c.lefts[size_t(i)], EPS) << c.what << " child " << i;
            EXPECT_NEAR(r.width, c.widths[size_t(i)], EPS) << c.what << " child " << i;
            // The y axis points up, so the distance from the top is the group's height less the
            // item's upper edge. With 5 of padding and items 50 high that is 5 at the top, 25 in
            // the middle and 45 at the bottom.
            EXPECT_NEAR(100.0f - (r.y + r.height), c.top, EPS) << c.what << " child " << i;
        }
        canvas->SetActive(false);
    }
}

TEST_F(UILayoutTest, HorizontalLayout_HonoursSiblingOrderInactiveChildrenAndPreferredSizes) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* group = MakeWidget("Row", canvas, {0, 0}, {300, 50}, {0, 0}, {0, 0});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    // Without this, spare width would go to each child, and neither the packed edges nor the
    // preferred widths below would come out.
    layout->ChildForceExpandWidth = false;
    SceneObject* a = MakeWidget("A", group, {0, 0}, {100, 50});
    SceneObject* b = MakeWidget("B", group, {0, 0}, {50, 50});
    SceneObject* c = MakeWidget("C", group, {0, 0}, {30, 50});
    UISystem::Instance().Layout();
    // The widths are 100, 50 and 30 with no gap, so each left edge is the sum of the widths before
    // it. They are whole numbers, so exact comparison works.
    EXPECT_EQ(Lefts(group), (std::vector<float>{0, 100, 150}));

    // The first one moved to the end of its parent goes to the end of the row.
    a->GetTransform().SetAsLastSibling();
    UISystem::Instance().Layout();
    EXPECT_EQ(Lefts(group), (std::vector<float>{0, 50, 80})); // B, C, A

    // A hidden child leaves its place to the others.
    b->SetActive(false);
    UISystem::Instance().Layout();
    EXPECT_NEAR(c->GetComponent<RectTransform>()->CanvasBounds().x, 0.0f, EPS);
    EXPECT_NEAR(a->GetComponent<RectTransform>()->CanvasBounds().x, 30.0f, EPS);

    // With the widths controlled, preferred sizes come from layout elements and flexible ones share the rest.
    b->SetActive(true);
    layout->ChildControlWidth = true;
    auto* fixed = c->AddComponent<LayoutElement>();
    fixed->PreferredWidth = 60;
    auto* flexible = a->AddComponent<LayoutElement>();
    flexible->FlexibleWidth = 1;
    UISystem::Instance().Layout();
    // B has no layout element, so it asks for no width and gets none once the group controls
    // widths; its own 50 no longer counts. C gets its preferred 60, and A, the one flexible child,
    // takes the remaining 300 - 60 = 240.
    EXPECT_NEAR(b->GetComponent<RectTransform>()->SizeDelta().x, 0.0f, EPS);
    EXPECT_NEAR(c->GetComponent<RectTransform>()->SizeDelta().x, 60.0f, EPS);
    EXPECT_NEAR(a->GetComponent<RectTransform>()->SizeDelta().x, 240.0f, EPS);
}

// Expected places are given as column and row, and turned into px with a step of 110 across (cell
// 100 plus gap 10) and 55 down (50 plus 5). In the flexible case two columns take 210 of the 250
// available and a third would need 320, so there are two.
TEST_F(UILayoutTest, GridLayout_FillsCellsFromTheStartCornerInSiblingOrder) {
    struct Case {
        const char* what;
        EGridConstraint constraint;
        int count;
        EGridCorner corner;
        EGridAxis axis;
        std::vector<Vector2> cells; // column and row of each child, from the upper left
    } cases[] = {
        {"as many columns as fit",
         EGridConstraint::Flexible,
         2,
         EGridCorner::UpperLeft,
         EGridAxis::Horizontal,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"three fixed columns",
         EGridConstraint::FixedColumnCount,
         3,
         EGridCorner::UpperLeft,
         EGridAxis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"from the lower right",
         EGridConstraint::FixedColumnCount,
         2,
         EGridCorner::LowerRight,
         EGridAxis::Horizontal,
         {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {1, 0}}},
        {"down the columns",
         EGridConstraint::FixedRowCount,
         2,
         EGridCorner::UpperLeft,
         EGridAxis::Vertical,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SceneObject* canvas = MakeCanvas(c.what);
        SceneObject* grid = MakeWidget("Grid", canvas, {0, 0}, {250, 400}, {0, 0}, {0, 0});
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->CellSize = {100, 50};
        layout->Spacing = {10, 5};
        // A fixed count wins over the available width: three columns run to 320 in a grid 250
        // wide, and the third is still placed at 220.
        layout->Constraint = c.constraint;
        layout->ConstraintCount = c.count;
        // The start corner mirrors the order inside the block of used cells, not inside the whole
        // grid. Five children in two columns make three rows, so from the lower right the first
        // child is in row 2, whose top is at 110, and the upper left cell stays empty.
        layout->StartCorner = c.corner;
        layout->StartAxis = c.axis;
        for (int i = 0; i < 5; ++i)
            MakeWidget("Item" + std::to_string(i), grid, {0, 0}, {10, 10});
        UISystem::Instance().Layout();
        for (size_t i = 0; i < 5; ++i) {
            Rect r = grid->Child(i)->GetComponent<RectTransform>()->CanvasBounds();
            EXPECT_NEAR(r.x, c.cells[i].x * 110.0f, EPS) << c.what << " child " << i;
            EXPECT_NEAR(400.0f - (r.y + r.height), c.cells[i].y * 55.0f, EPS) << c.what << " child " << i;
            // The items were made 10 wide, so this shows that the cell size replaces a child's own
            // size.
            EXPECT_NEAR(r.width, 100.0f, EPS);
        }
        canvas->SetActive(false);
    }

    // A finished wish moved to the end of the grid takes the last cell.
    SceneObject* canvas = MakeCanvas("wishes");
    SceneObject* grid = MakeWidget("Grid", canvas, {0, 0}, {250, 400}, {0, 0}, {0, 0});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->CellSize = {100, 50};
    // Keeps the items in the order of creation, so items[0] still names the moved one after the
    // sibling order has changed.
    std::vector<SceneObject*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(MakeWidget("Wish" + std::to_string(i), grid, {0, 0}, {10, 10}));
    items[0]->GetTransform().SetAsLastSibling();
    UISystem::Instance().Layout();
    Rect moved = items[0]->GetComponent<RectTransform>()->CanvasBounds();
    // No gap is set here, so two cells of 100 fit in 250 and the third sibling starts the second
    // row, 50 down.
    EXPECT_NEAR(moved.x, 0.0f, EPS);
    EXPECT_NEAR(400.0f - (moved.y + moved.height), 50.0f, EPS); // second row, first column
    EXPECT_NEAR(items[1]->GetComponent<RectTransform>()->CanvasBounds().x, 0.0f, EPS);
}

} // namespace
