// The board camera backing away on narrow screens, and the screen camera widening and handing out sorting
// orders. Both fit from what the scene gave them, every time.

#include "_Game/Scripts/CameraController.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "Engine/Camera.h"
#include "Engine/Screen.h"
#include "_Game/Scripts/UICameraController.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::CameraController;
using Game::UICameraController;

namespace {

// Looked up again by the distance and view line checks, so the fixture and the tests measure from
// the same point.
const Vector3 BasePoint{0, 0, 1};

class CameraControllerTest : public GameTest {
protected:
    // A board camera 3 units from its base point, looking down at it with a 60° field of view.
    Ref<CameraController> BoardCamera() {
        auto basePoint = SceneObject::Create("BasePoint");
        basePoint->SetPosition(BasePoint);
        auto object = SceneObject::Create("BoardCamera");
        // The offset has length 3 at any tilt, because 3·sin and 3·cos of one angle are the legs
        // of a triangle with hypotenuse 3. Here the camera sits 0.5 radians above the horizontal.
        object->SetPosition(BasePoint + Vector3(0, 3 * std::sin(0.5f), -3 * std::cos(0.5f)));
        object->LookAt(BasePoint);
        object->AddComponent<Camera>()->SetFieldOfView(60);
        auto controller = object->AddComponent<CameraController>();
        // The base point has to be set before the first frame runs below, since the base distance
        // is measured from it.
        controller->SetBasePoint(basePoint);
        Step();
        return controller;
    }
    static float DistanceToBase(const Ref<CameraController>& c) {
        return glm::length(c->Transform().Position() - BasePoint);
    }
};

TEST_F(CameraControllerTest, TheBoardCameraBacksAwayUntilTheShelfWidthFits) {
    struct Case {
        int width, height;
        float distance;
    };
    // Visible width is 2 · distance · tan(30°) · aspect. At distance 3 and aspect 0.5 that is
    // 1.73, short of the 2.1 needed, so the camera backs off to 2.1 / 0.5 / 1.1547 = 3.637. At
    // 540x960 the same sum gives about 3.233. One controller runs through all the rows, so the
    // repeated 540x1080 and the final wide screen catch a distance built on the previous result.
    const Case cases[] = {
        {540, 1080, 2.1f / 0.5f / (2 * std::tan(30 * Math::Deg2Rad))},  // 1.73 visible: back to ~3.64
        {540, 960, 2.1f / 0.5625f / (2 * std::tan(30 * Math::Deg2Rad))},
        {810, 1080, 3.0f},  // 2.6 visible: stays
        {540, 1080, 3.637306f},
        {1080, 1080, 3.0f},  // wider again: back where the scene put it
    };
    auto controller = BoardCamera();
    // Taken before the screen size changes, as the direction that every later Setup must keep.
    const Vector3 forward = controller->Transform().Forward();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        controller->Setup();
        // The case distances are absolute, not steps from the row before, so the order of the rows
        // must not matter.
        EXPECT_NEAR(DistanceToBase(controller), c.distance, 1e-4f) << c.width << "x" << c.height;
        // Along its own view line, still looking the same way.
        EXPECT_NEAR(glm::length(glm::cross(BasePoint - controller->Transform().Position(), forward)), 0, 1e-4f);
        EXPECT_NEAR(glm::length(controller->Transform().Forward() - forward), 0, 1e-6f);
    }
    // The base distance stays what the scene gave, although the camera itself has moved several
    // times by now.
    EXPECT_NEAR(controller->BaseDistance(), 3, 1e-5f);
    // Exactly one line after five calls to Setup: the base is measured and logged once, not on
    // each fit.
    EXPECT_EQ(log.Lines(LogLevel::Info),
              std::vector<std::string>{"Camera: basePosition: (0.00, 0.00, 1.00), baseDistance: 3"});
}

TEST_F(CameraControllerTest, TheScreenCameraWidensOnScreensNarrowerThanNineBySixteen) {
    auto object = SceneObject::Create("UICamera");
    auto camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    auto controller = object->AddComponent<UICameraController>();
    struct Case {
        int width, height;
        float size;
    };
    // 1080x2400 has an aspect of 0.45, so the size grows to 5 · 0.5625 / 0.45 = 6.25. At 9:16 or
    // wider it stays 5. Going back and forth shows that the size returns to 5 and does not
    // compound.
    const Case cases[] = {{1080, 2400, 6.25f}, {1080, 1920, 5}, {1920, 1080, 5}, {1080, 2400, 6.25f}, {1080, 1920, 5}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        controller->Setup();
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-5f) << c.width << "x" << c.height;
    }
    // The scene's own size is kept apart from the camera's current one, which the loop has
    // overwritten.
    EXPECT_EQ(controller->BaseSize(), 5);
}

TEST_F(CameraControllerTest, DialogsGetRisingSortingOrders) {
    auto object = SceneObject::Create("UICamera");
    object->AddComponent<Camera>();
    auto controller = object->AddComponent<UICameraController>();
    // The instance is available as soon as the component is added, with no frame run in between.
    EXPECT_EQ(UICameraController::Instance(), controller);
    std::vector<int> orders;
    // Reading the order also advances it, so each caller gets a number above the last: 101, then
    // 102, then 103. Call it once per dialog and keep the result.
    for (int i = 0; i < 3; ++i) orders.push_back(UICameraController::Instance()->MaxOrderInLayer());
    EXPECT_EQ(orders, (std::vector<int>{101, 102, 103}));
}

}  // namespace
