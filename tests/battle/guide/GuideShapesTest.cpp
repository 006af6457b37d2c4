/*
 * Checks how the tutorial reads its shapes from text and how those shapes decide which swaps a
 * step allows. The first tests call the layer's static parsers and its polygon test directly,
 * without a scene. The others put the same texts into tutorial rows, show the step and ask the
 * manager whether an exchange between two points may happen.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "support/battle/GuideSteps.h"

namespace {

using engine::Vec2;

TEST(GuideTextFormats, PointListsStopAtTheFirstPieceWithoutALeadingCoordinate) {
    struct Case {
        const char* text;
        std::vector<Vec2> points;
    };
    // Reading stops at the first bad piece and keeps what came before: in "1,2|,3|4,5" the second
    // piece has no first number, so the good third one is dropped too. A piece without a comma,
    // like the last "5", also ends the list.
    const Case cases[] = {
        {"438,577|360,577", {{438, 577}, {360, 577}}},
        {"1.5,2|3,4|5", {{1.5f, 2}, {3, 4}}},
        {",1|2,3", {}},
        {"1,2|,3|4,5", {{1, 2}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Vec2> points;
        NewbieGuideLayer::getVecPtFromString(points, c.text);
        EXPECT_EQ(points, c.points);
    }
}

TEST(GuideTextFormats, PointsAndCircles) {
    EXPECT_EQ(NewbieGuideLayer::getVec2FromString("360;860"), Vec2(360, 860));
    // A missing half gives the origin, so a caller cannot tell unreadable text from a real point
    // at 0, 0.
    EXPECT_EQ(NewbieGuideLayer::getVec2FromString(";860"), Vec2(0, 0));
    EXPECT_EQ(NewbieGuideLayer::getVec2FromString("360"), Vec2(0, 0));
    struct Case {
        const char* text;
        bool read;
        Vec2 centre;
        float radius;
    };
    const Case cases[] = {
        {"360,640;60", true, {360, 640}, 60},
        {"360,640", false, {}, 0},
        {",640;60", false, {}, 0},
        {"360;60", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case reads as -1, so finding these values afterwards proves that a failed read left
        // both outputs untouched.
        Vec2 centre(-1, -1);
        float radius = -1;
        EXPECT_EQ(NewbieGuideLayer::getCenterPtAndRadiusFromStr(centre, radius, c.text), c.read);
        EXPECT_EQ(centre, c.read ? c.centre : Vec2(-1, -1));
        EXPECT_EQ(radius, c.read ? c.radius : -1);
    }
}

TEST(GuideTextFormats, PolygonsHoldTheirVerticesAndSlantedEdgesAndCountEvenOdd) {
    // A triangle with two slanted edges, and an L whose notch lies outside.
    const std::vector<Vec2> triangle = {{0, 0}, {100, 0}, {50, 100}};
    const std::vector<Vec2> ell = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    struct Case {
        const std::vector<Vec2>* polygon;
        Vec2 point;
        bool inside;
    };
    // At height 50 the triangle spans x 25 to 75, so both ends lie on its slanted edges and count
    // as inside. At height 90 its right edge is at x 55, so 90 is out. To the right of 80, 80 the
    // L has no edge, an even count, so the notch is outside; from 80, 20 one edge is crossed,
    // which is inside.
    const Case cases[] = {
        {&triangle, {100, 0}, true},  {&triangle, {50, 100}, true}, {&triangle, {25, 50}, true},
        {&triangle, {75, 50}, true},  {&triangle, {50, 50}, true},  {&triangle, {90, 90}, false},
        {&triangle, {50, -1}, false}, {&ell, {20, 80}, true},       {&ell, {80, 20}, true},
        {&ell, {80, 80}, false},      {&ell, {120, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(NewbieGuideLayer::isSpritesColliding(c.point, *c.polygon), c.inside);
    }
    // A polygon without vertices contains nothing, not even the origin.
    EXPECT_FALSE(NewbieGuideLayer::isSpritesColliding(Vec2(0, 0), {}));
}

using GuideGate = GuideFixture;

TEST_F(GuideGate, BothCubesMustStandInTheHole) {
    NewbieElem circle = GuideSteps::row(10, 2, 3);
    circle.param1 = "100,100;50";
    // The row's second and third arguments are the hole type and the touch type. This one is a
    // polygon hole with a drag, whose path in param3 has two points.
    NewbieElem band = GuideSteps::row(10, 1, 1);
    band.param1 = "0,0|100,0|50,100";
    band.param2 = "100;100";
    band.param3 = "10,10|20,10";
    struct Case {
        const char* what;
        NewbieElem row;
        Vec2 from;
        Vec2 to;
        bool allowed;
    };
    // In each refused case the first point is inside and only the second is out, so a gate that
    // looked at just the starting cube would fail here. For the circle, 150 - 100 equals the
    // radius of 50 and passes, while 151 does not.
    const Case cases[] = {
        {"on the radius", circle, {100, 100}, {150, 100}, true},
        {"1 px outside the radius", circle, {100, 100}, {151, 100}, false},
        {"inside the triangle", band, {50, 20}, {50, 50}, true},
        {"outside the triangle", band, {50, 20}, {90, 90}, false},
        {"no hole gates nothing", GuideSteps::row(10, 4, 3), {-5, 0}, {9000, 9000}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSteps({c.row});
        NewbieGuideLayer* shown = show(10);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(NewbieGuideMgr::Instance()->canExchange(c.from, c.to), c.allowed);
        // Each case uses step 10 again, so the layer is removed before the next row is shown.
        shown->removeFromParent();
    }
}

// Shapes that do not read guide nothing: the step closes at once as done, and its gate lets
// every swap through.
TEST_F(GuideGate, ShapesThatDoNotReadCloseTheStep) {
    struct Case {
        const char* what;
        int holeType;
        int touchType;
        const char* param1;
        const char* param3;
    };
    // Every row has one text that its hole or touch type cannot use: a circle lacking its radius
    // or the comma in its centre, an empty polygon, a missing tap circle, or a drag path of three
    // points where two are needed.
    const Case cases[] = {
        {"circle without its radius", 2, 3, "100,100", ""},
        {"plain circle without its centre", 3, 3, "100;5", ""},
        {"polygon without points", 1, 3, "", ""},
        {"two polygons without points", 5, 3, "", ""},
        {"tap hand without its circle", 0, 2, "100;100", ""},
        {"drag of three points", 4, 1, "", "1,1|2,2|3,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewbieElem row = GuideSteps::row(10, c.holeType, c.touchType);
        row.param1 = c.param1;
        row.param3 = c.param3;
        useSteps({row});
        // Storing the step's own number makes the move to 11 visible as the sign that the step was
        // counted as done.
        setStoredStep(10);
        NewbieGuideLayer* shown = show(10);
        ASSERT_NE(shown, nullptr);
        // Asked before the next frame, while the layer is still up. The points lie far outside the
        // screen area the shapes use, so only a gate that is open altogether lets them through.
        EXPECT_TRUE(NewbieGuideMgr::Instance()->canExchange(Vec2(-300, -300), Vec2(900, 900)));
        // The layer closes during this frame and not inside show, which is why show still returned
        // it above.
        step();
        EXPECT_EQ(onScreen(), nullptr);
        EXPECT_EQ(storedStep(), 11);
    }
}

}  // namespace
