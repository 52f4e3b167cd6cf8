// Timed steps of animation objects.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "framework/Sprite.h"
#include "framework/SpriteAnim.h"
#include "framework/SpriteSheet.h"

namespace {

using VeskUtility::Sprite;
using VeskUtility::SpriteAnim;
using VeskUtility::SpriteSheet;

// Smallest concrete animation: it counts its steps in a variable of the test, so that the count
// can be checked from outside and across clones.
class CountingAnim : public SpriteAnim {
public:
    CountingAnim(SpriteSheet& sheet, Sprite& sprite, int* steps) : SpriteAnim(sheet, sprite), steps_(steps) {}
    void Step() override { ++*steps_; }
    // Copies through the implicit copy constructor, which takes the base fields and the counter
    // pointer along. A derived class has to clone as its own type, or its Step would be lost.
    std::unique_ptr<SpriteAnim> Clone() const override { return std::make_unique<CountingAnim>(*this); }

private:
    // Not owned and shared with every clone, so the counter must outlive them all.
    int* steps_;
};

TEST(SpriteAnimTest, TakesIntervalAndRangeFromTheSheet) {
    SpriteSheet sheet;
    sheet.frameIntervalMs = 330;
    sheet.firstFrame = 2;
    sheet.lastFrame = 7;
    // Declared before the animation, which keeps the addresses of sheet and sprite; both have to
    // outlive it.
    Sprite sprite(40, 30, nullptr);
    int steps = 0;
    CountingAnim anim(sheet, sprite, &steps);
    EXPECT_EQ(anim.elapsed, 0);
    EXPECT_EQ(anim.interval, 330);
    EXPECT_EQ(anim.firstFrame, 2);
    EXPECT_EQ(anim.lastFrame, 7);
    EXPECT_EQ(anim.sheet, &sheet);
    EXPECT_EQ(anim.sprite, &sprite);

    sheet.firstFrame = 0;  // later changes of the sheet do not reach an existing animation
    EXPECT_EQ(anim.firstFrame, 2);
}

struct TickCase {
    int tickMs;
    // The 30 ms case ends at tick 8, since tick 9 only brings 30 of 60 ms. A 100 ms tick still
    // gives one step, not a second one for the excess, and 0 ms ticks never add up to a step.
    std::vector<int> stepTicks;  // 1-based ticks on which Step runs, over 9 ticks
};

std::ostream& operator<<(std::ostream& os, const TickCase& c) { return os << c.tickMs << " ms ticks"; }

class SpriteAnimTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(SpriteAnimTickTest, StepsOnlyWhenTheIntervalIsReached) {
    SpriteSheet sheet;  // 60 ms
    Sprite sprite(10, 10, nullptr);
    int steps = 0;
    CountingAnim anim(sheet, sprite, &steps);
    std::vector<int> stepped;
    for (int tick = 1; tick <= 9; ++tick) {
        // Advance only reports that the interval is reached; running Step is left to the caller.
        if (anim.Advance(GetParam().tickMs)) {
            anim.Step();
            stepped.push_back(tick);
        }
    }
    EXPECT_EQ(stepped, GetParam().stepTicks);
    // Would fail if Advance called Step itself, because each step would then count twice.
    EXPECT_EQ(steps, static_cast<int>(stepped.size()));
}

// 20 ms: 60 is reached on every third tick. 25 ms: 50 is below 60, 75 is not, and the 15 ms
// excess is dropped, so again every third tick.
INSTANTIATE_TEST_SUITE_P(Ticks, SpriteAnimTickTest,
                         ::testing::Values(TickCase{20, {3, 6, 9}}, TickCase{25, {3, 6, 9}}, TickCase{30, {2, 4, 6, 8}},
                                           TickCase{60, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           TickCase{100, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, TickCase{0, {}}));

TEST(SpriteAnimTest, ExcessIsDroppedNotCarried) {
    SpriteSheet sheet;
    Sprite sprite(10, 10, nullptr);
    int steps = 0;
    CountingAnim anim(sheet, sprite, &steps);
    EXPECT_FALSE(anim.Advance(59));
    EXPECT_TRUE(anim.Advance(59));  // 118: one step, 58 ms thrown away
    EXPECT_EQ(anim.elapsed, 0);
    // Had the 58 ms been carried over, 58 + 59 = 117 would reach 60 and step again.
    EXPECT_FALSE(anim.Advance(59));
}

TEST(SpriteAnimTest, CloneCarriesEverything) {
    SpriteSheet sheet;
    sheet.firstFrame = 3;
    sheet.lastFrame = 5;
    Sprite sprite(10, 10, nullptr);
    int steps = 0;
    CountingAnim anim(sheet, sprite, &steps);
    // 40 ms stays below the default interval of 60, so the elapsed time is not zero when the clone
    // is made.
    anim.Advance(40);
    // Differs from the sheet's value on purpose: a clone rebuilt from the sheet would show 60
    // instead of 300.
    anim.interval = 300;
    const std::unique_ptr<SpriteAnim> copy = anim.Clone();
    EXPECT_EQ(copy->elapsed, 40);
    EXPECT_EQ(copy->interval, 300);
    EXPECT_EQ(copy->firstFrame, 3);
    EXPECT_EQ(copy->lastFrame, 5);
    EXPECT_EQ(copy->sheet, &sheet);
    EXPECT_EQ(copy->sprite, &sprite);
    copy->Step();
    EXPECT_EQ(steps, 1) << "the copy acts on the same target";
    // Takes the copy to 70 ms, well below its interval of 300, while the original has to stay at
    // 40.
    copy->Advance(30);
    EXPECT_EQ(anim.elapsed, 40) << "the copy's time is its own";
}

}  // namespace
