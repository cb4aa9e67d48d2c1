// Camera choice and projection in the game's left-handed frame (X right, Y up, Z forward).
#include "platform/render/Camera.h"

#include "RenderFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"

namespace {
// The position is set before the camera is attached, and what comes back is the component, so
// tests reach the object itself through gameObject().
Camera* MakeCamera(const std::string& name, Vector3 position = Vec3::zero) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<Camera>();
}

// The point goes from world to camera to clip space with w = 1, so translation applies, and the
// division by clip.w then gives the -1 to 1 cube. Under perspective w grows with the distance
// ahead, so a point level with the camera would divide by zero; the tests use points in front of
// it.
Vector3 ToNdc(const Camera& c, Vector3 world) {
    Vector4 clip = c.projectionMatrix() * c.worldToCameraMatrix() * Vector4(world, 1.0f);
    return Vector3(clip) / clip.w;
}
} // namespace

TEST_F(RenderTest, ProjectionKeepsRightOnTheRightAndUpOnTop) {
    Camera* c = MakeCamera("cam", {0, 0, -10});
    Engine::Get().RunFrames(1);
    EXPECT_NEAR(ToNdc(*c, {0, 0, 0}).x, 0.0f, 1e-5f);
    EXPECT_GT(ToNdc(*c, {1, 0, 0}).x, 0.0f);
    EXPECT_GT(ToNdc(*c, {0, 1, 0}).y, 0.0f);
    // Nearer points get smaller depth, and the clip planes map to -1 and 1.
    EXPECT_LT(ToNdc(*c, {0, 0, -5}).z, ToNdc(*c, {0, 0, 5}).z);
    // The camera stands at z = -10, so this point lies exactly nearClipPlane ahead of it.
    EXPECT_NEAR(ToNdc(*c, {0, 0, -10 + c->nearClipPlane}).z, -1.0f, 1e-4f);

    // Turned to face +X, a point further along +X is straight ahead.
    c->transform()->SetEulerAngles({0, 90, 0});
    // The point is 5 units along +X from the camera at (0, 0, -10), so after the turn it sits on
    // the view axis. No frame runs in between: the matrices must follow the transform at once.
    EXPECT_NEAR(ToNdc(*c, {5, 0, -10}).x, 0.0f, 1e-4f);
    EXPECT_GT(ToNdc(*c, {5, 0, -15}).x, 0.0f) << "with forward +X, -Z is on the right";
}

TEST_F(RenderTest, FieldOfViewIsVerticalDegrees) {
    Camera* c = MakeCamera("cam");
    // The angle spans top to bottom, so the edge is at half of it: tan 45 = 1, and a point 10 up
    // and 10 ahead gives y = 1.
    c->fieldOfView = 90.0f;
    // At 45 degrees above the view axis a point sits on the top edge.
    EXPECT_NEAR(ToNdc(*c, {0, 10, 10}).y, 1.0f, 1e-4f);
    c->fieldOfView = 60.0f;
    // The half angle is now 30 degrees, and 1 / tan 30 is about 1.73, above the top edge.
    EXPECT_GT(ToNdc(*c, {0, 10, 10}).y, 1.0f);
}

TEST_F(RenderTest, CurrentCameraIsTheDeepestThenTheLastEnabled) {
    Camera* follow = MakeCamera("follow");
    Camera* celebration = MakeCamera("celebration");
    celebration->gameObject()->SetActive(false);
    Engine::Get().RunFrames(1);
    // The second camera was created later, but while its object is inactive it does not compete.
    EXPECT_EQ(Camera::current(), follow);

    // Switching the object on again makes its camera the latest enabled, which decides between
    // equal depths. The choice changes without a frame being run.
    celebration->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::current(), celebration);
    celebration->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::current(), follow);

    celebration->gameObject()->SetActive(true);
    // The other camera was enabled last, so only the higher depth can put this one in front.
    follow->depth = 1.0f;
    EXPECT_EQ(Camera::current(), follow) << "depth outranks the order of enabling";
    follow->SetEnabled(false);
    EXPECT_EQ(Camera::current(), celebration);
    celebration->SetEnabled(false);
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderTest, MainCameraIsTheActiveOneTaggedMainCamera) {
    Camera* other = MakeCamera("other");
    Camera* tagged = MakeCamera("Main Camera");
    tagged->gameObject()->tag = "MainCamera";
    Engine::Get().RunFrames(1);
    EXPECT_EQ(Camera::main(), tagged);
    // With the tagged camera inactive there is no fallback to an untagged one, while current()
    // still finds the other.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::current(), other);
}

TEST_F(RenderTest, CamerasAndLightsLeaveTheirListsWithTheirObjects) {
    Camera* c = MakeCamera("cam");
    Light* sun = GameObject::Create("sun")->AddComponent<Light>();
    Engine::Get().RunFrames(1);
    EXPECT_EQ(Light::Sun(), sun);
    Object::Destroy(c->gameObject());
    Object::Destroy(sun->gameObject());
    // Both lists are checked only after a frame has run on the destroyed objects.
    Engine::Get().RunFrames(1);
    EXPECT_TRUE(Camera::allCameras().empty());
    EXPECT_EQ(Light::Sun(), nullptr);
}
