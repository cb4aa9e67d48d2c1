// Animator parameters: triggers start their clip once; bools start theirs on each change.
#include "EngineFixture.h"

#include "platform/engine/Animator.h"

TEST_F(EngineTest, TriggersAndBoolsStartTheirClips) {
    auto* anim = GameObject::Create("A")->AddComponent<Animator>();
    float pose = -1;
    // Each clip writes its progress with its own offset, 0, 10 or 20, so the pose tells which clip
    // wrote last. The progress is a fraction of the clip, not seconds: the half-second Blink also
    // ends at 1.
    anim->OnTrigger("Alert", {"Blink", 0.5f, false, [&](float t) { pose = t; }});
    anim->OnBool("open", true, {"Open", 1.0f, false, [&](float t) { pose = 10 + t; }});
    anim->OnBool("open", false, {"Close", 1.0f, false, [&](float t) { pose = 20 + t; }});

    anim->SetTrigger("Alert");
    EXPECT_TRUE(anim->IsTriggerSet("Alert"));
    Frames(1);
    EXPECT_FALSE(anim->IsTriggerSet("Alert")) << "used up by the clip it started";
    EXPECT_EQ(anim->currentClip(), "Blink");
    // 40 frames are about 0.67 s, past Blink's 0.5 s. The end pose is still delivered before the
    // clip is dropped.
    Frames(40);
    EXPECT_FLOAT_EQ(pose, 1.0f);
    EXPECT_EQ(anim->currentClip(), "");

    anim->SetBool("open", true);
    anim->SetBool("open", true); // no change, no new start
    Frames(90);
    EXPECT_FLOAT_EQ(pose, 11.0f);
    anim->SetBool("open", false);
    // No frame has run since SetBool, so a bool starts its clip within the call, whereas the
    // trigger above waited for the next frame.
    EXPECT_EQ(anim->currentClip(), "Close");
    EXPECT_EQ(anim->PlayCount("Open"), 1);
    EXPECT_EQ(anim->PlayCount("Close"), 1);
    EXPECT_EQ(anim->PlayCount("Blink"), 1);
}

TEST_F(EngineTest, DeactivationForgetsTheParameters) {
    GameObject* go = GameObject::Create("Arm");
    auto* anim = go->AddComponent<Animator>();
    anim->OnBool("open", true, {"Raise", 0.1f, false, nullptr});
    anim->SetBool("open", true);
    anim->SetTrigger("Alert");
    Frames(10);
    // Going inactive resets the bool to false, which makes the later true a change again. The play
    // count is kept, hence 2 at the end.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(anim->GetBool("open"));
    EXPECT_FALSE(anim->IsTriggerSet("Alert"));
    // so the same flag starts its clip again
    anim->SetBool("open", true);
    EXPECT_EQ(anim->PlayCount("Raise"), 2);
}
