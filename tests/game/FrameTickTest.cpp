// The frame tick: time measured between ticks, steps that change the lists they are walked from,
// the re-entry guard, pause, the interlude and the letter keys.
#include <gtest/gtest.h>

#include <functional>

#include "TobbelWindowFixture.h"
#include "assets/Services.h"
#include "game/animations/SpriteAnimazione.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;
using Tobbel::PauseCause;

// Records the level starts the interlude asks for instead of building a level.
class InterludeWindow : public FormTobbel {
public:
    using FormTobbel::FormTobbel;
    void StartLevel() override {
        startTimes.push_back(Host::MonotonicMs());
        gameState = GameState::Paused;
    }
    std::vector<std::uint64_t> startTimes;
};

struct StepLog {
    std::vector<int> steps;  // tags of the steps that ran, in order
};

// An animation that notes each step and may do something while it runs.
class RecordingAnim : public VeskUtility::SpriteAnim {
public:
    RecordingAnim(VeskUtility::SpriteSheet& sheet, VeskUtility::Sprite& sprite, StepLog* log, int tag,
                  std::function<void()> onStep = {})
        : SpriteAnim(sheet, sprite), log(log), tag(tag), onStep(std::move(onStep)) {}
    RecordingAnim(const RecordingAnim&) = default;
    ~RecordingAnim() override {
        if (gone != nullptr) {
            *gone = true;
        }
    }

    void Step() override {
        log->steps.push_back(tag);
        if (onStep) {
            onStep();
        }
    }
    std::unique_ptr<SpriteAnim> Clone() const override { return std::make_unique<RecordingAnim>(*this); }

    StepLog* log;
    int tag;
    std::function<void()> onStep;
    bool* gone = nullptr;  // set when the object is deleted
};

class FrameTickTest : public TobbelWindowFixture {
protected:
    // A window in play with no level around it: only the test's animations run.
    template <class Window = FormTobbel>
    Window& OpenPlaying() {
        Window& game = Open<Window>();
        game.gameState = GameState::Playing;
        game.sheets[Tobbel::PlayerSheet].firstFrame = -1;  // no walking animation to stop
        return game;
    }

    RecordingAnim& AddAnimation(int interval, int tag, std::function<void()> onStep = {}, bool movement = false) {
        sheet.frameIntervalMs = interval;
        auto animation = std::make_unique<RecordingAnim>(sheet, sprite, &log, tag, std::move(onStep));
        RecordingAnim& reference = *animation;
        (movement ? window->movements : window->frameAnimations).push_back(std::move(animation));
        return reference;
    }

    VeskUtility::SpriteSheet sheet;
    VeskUtility::Sprite sprite{10, 10, nullptr};
    StepLog log;
};

TEST_F(FrameTickTest, TheFirstTickOnlyTakesTheTime) {
    OpenPlaying();
    RecordingAnim& animation = AddAnimation(20, 1);
    Advance(20);  // first tick
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(animation.elapsed, 0);
    Advance(20);
    EXPECT_EQ(log.steps, std::vector<int>{1});
    EXPECT_EQ(animation.elapsed, 0);
}

TEST_F(FrameTickTest, ATickInTheSameMillisecondDoesNothing) {
    FormTobbel& game = OpenPlaying();
    RecordingAnim& animation = AddAnimation(30, 1);
    Advance(20);  // first tick
    Host::Testing::AdvanceClock(20);
    game.OnFrame();
    EXPECT_EQ(animation.elapsed, 20);
    animation.elapsed = 30;  // due: any tick that did work would step it
    game.OnFrame();
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(animation.elapsed, 30);
    Host::Testing::AdvanceClock(1);
    game.OnFrame();
    EXPECT_EQ(log.steps, std::vector<int>{1});
}

TEST_F(FrameTickTest, AnimationsStepOnceTheirIntervalIsReachedAndDropTheExcess) {
    OpenPlaying();
    FormTobbel& game = *window;
    RecordingAnim& every60 = AddAnimation(60, 1);
    Advance(20);  // first tick
    for (int tick = 1; tick <= 6; ++tick) {
        Host::Testing::AdvanceClock(25);
        game.OnFrame();
    }
    // 25, 50, 75: step (15 dropped), 25, 50, 75: step.
    EXPECT_EQ(log.steps, (std::vector<int>{1, 1}));
    EXPECT_EQ(every60.elapsed, 0);
}

TEST_F(FrameTickTest, FrameAnimationsRunBeforeMovementsInListOrder) {
    OpenPlaying();
    AddAnimation(20, 3, {}, true);
    AddAnimation(20, 1);
    AddAnimation(20, 2);
    Advance(40);
    EXPECT_EQ(log.steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(FrameTickTest, AStepThatEndsPlayStopsTheRestOfItsTick) {
    FormTobbel& game = OpenPlaying();
    RecordingAnim& second = AddAnimation(20, 2, {}, true);
    AddAnimation(20, 1, [&game] { game.gameState = GameState::Paused; });
    Advance(40);
    EXPECT_EQ(log.steps, std::vector<int>{1});
    // The original still gathered the tick's time.
    EXPECT_EQ(second.elapsed, 0);
    EXPECT_EQ(game.gameState, GameState::Paused);
}

TEST_F(FrameTickTest, AStepMayEmptyTheListsItIsWalked) {
    FormTobbel& game = OpenPlaying();
    AddAnimation(20, 1, [&game] { game.StopAnimations(); });
    AddAnimation(20, 2);
    AddAnimation(20, 3, {}, true);
    Advance(40);
    EXPECT_EQ(log.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(game.frameAnimations.empty());
    Advance(40);
    EXPECT_EQ(log.steps.size(), 3u);
}

// The movement a frame step stops is due in the same tick: it still steps, alive, and goes once
// the tick's steps are over.
TEST_F(FrameTickTest, AnAnimationTakenOutByAnEarlierStepStepsAliveThenGoes) {
    FormTobbel& game = OpenPlaying();
    bool movementGone = false;
    bool goneWhileStepping = true;
    AddAnimation(20, 1, [&] { Tobbel::StopMovement(game, sprite); });
    RecordingAnim& movement = AddAnimation(
        20, 2, [&] { goneWhileStepping = movementGone; }, true);
    movement.gone = &movementGone;
    Advance(40);
    EXPECT_EQ(log.steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(goneWhileStepping);
    EXPECT_TRUE(movementGone);
    EXPECT_TRUE(game.movements.empty());
    EXPECT_EQ(game.frameAnimations.size(), 1u);
}

TEST_F(FrameTickTest, TicksDuringAMessageBoxAreIgnoredAndTheirTimeCountsLater) {
    FormTobbel& game = OpenPlaying();
    RecordingAnim* slow = nullptr;
    int boxes = 0;
    AddAnimation(20, 1, [&] {
        if (boxes++ == 0) {
            VeskUtility::ShowError("prova", "errore");
        }
    });
    slow = &AddAnimation(150, 2);
    Host::Testing::SetMessageBoxWhileOpen([] { Host::Testing::AdvanceTime(100); });
    Advance(20);  // first tick
    Advance(20);  // opens the box; five ticks arrive inside it
    EXPECT_EQ(log.steps, std::vector<int>{1});
    EXPECT_EQ(Host::Testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(slow->elapsed, 20);
    // The next tick is measured from the tick that opened the box.
    Host::Testing::SetMessageBoxWhileOpen({});
    Host::Testing::AdvanceClock(20);
    game.OnFrame();
    EXPECT_EQ(slow->elapsed, 140);
}

TEST_F(FrameTickTest, PausedTimeIsNotAddedAfterResuming) {
    FormTobbel& game = OpenPlaying();
    RecordingAnim& animation = AddAnimation(100, 1);
    Advance(20);  // first tick
    Advance(40);
    EXPECT_EQ(animation.elapsed, 40);
    Type(u"p");
    EXPECT_EQ(game.gameState, GameState::Paused);
    Advance(2000);
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(animation.elapsed, 40);
    Type(u"P");
    EXPECT_EQ(game.gameState, GameState::Playing);
    Advance(40);
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(animation.elapsed, 80);
    Advance(20);
    EXPECT_EQ(log.steps, std::vector<int>{1});
}

TEST_F(FrameTickTest, TheInterludeLastsOneAndAHalfSecondsFromItsFirstTick) {
    InterludeWindow& game = Open<InterludeWindow>();
    Advance(20);  // first tick
    game.gameState = GameState::Interlude;
    const std::uint64_t entered = Host::MonotonicMs();
    Advance(20);  // the first interlude tick arms the deadline
    const std::uint64_t armed = Host::MonotonicMs();
    Advance(1500);
    EXPECT_TRUE(game.startTimes.empty());
    Advance(20);
    ASSERT_EQ(game.startTimes.size(), 1u);
    EXPECT_EQ(game.startTimes[0], armed + 1520);
    EXPECT_EQ(armed, entered + 20);
    EXPECT_EQ(game.frameTick.interludeDeadline.year, Tobbel::UnsetYear);
}

TEST_F(FrameTickTest, ASecondInterludeIsMeasuredAfresh) {
    InterludeWindow& game = Open<InterludeWindow>();
    Advance(20);
    game.gameState = GameState::Interlude;
    Advance(1540);
    ASSERT_EQ(game.startTimes.size(), 1u);
    Advance(3000);  // long after: the old deadline must not count
    game.gameState = GameState::Interlude;
    Advance(20);
    const std::uint64_t armed = Host::MonotonicMs();
    Advance(1500);
    EXPECT_EQ(game.startTimes.size(), 1u);
    Advance(20);
    ASSERT_EQ(game.startTimes.size(), 2u);
    EXPECT_EQ(game.startTimes[1], armed + 1520);
}

// With no text box the display gives no text: the letter keys still reach the game as
// characters of the keys themselves, in either case.
TEST_F(FrameTickTest, LetterKeysWorkAsKeysWithoutTextInput) {
    FormTobbel& game = Open();
    ASSERT_FALSE(Host::Testing::TextInputOn(game.handle));
    struct Press {
        int vk;
        bool shift;
        GameState after;
    };
    const Press presses[] = {
        {'P', false, GameState::Title},  {'G', false, GameState::Playing}, {'P', false, GameState::Paused},
        {'P', true, GameState::Playing}, {'X', false, GameState::Playing},
    };
    int index = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(index++);
        if (p.shift) Host::Testing::KeyDown(Host::VK_SHIFT);
        Host::Testing::PressKey(p.vk);
        if (p.shift) Host::Testing::KeyUp(Host::VK_SHIFT);
        Host::Testing::PumpUntilIdle();
        EXPECT_EQ(game.gameState, p.after);
    }
}

struct CharCase {
    const char* name;
    GameState state;
    char16_t character;
    GameState after;
    PauseCause cause = PauseCause::None;  // of a Paused state
};
void PrintTo(const CharCase& c, std::ostream* out) { *out << c.name; }

class LetterKeyTest : public FrameTickTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(LetterKeyTest, ChangesStateOnlyWhereTheKeyMeansSomething) {
    const CharCase& c = GetParam();
    FormTobbel& game = Open();
    game.gameState = c.state;
    game.pauseCause = c.cause;
    const int level = game.level;
    Type(std::u16string(1, c.character));
    EXPECT_EQ(game.gameState, c.after);
    EXPECT_EQ(game.level, level);
    EXPECT_TRUE(game.OnChar(c.character));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LetterKeyTest,
    ::testing::Values(CharCase{"pauseLower", GameState::Playing, u'p', GameState::Paused},
                      CharCase{"pauseUpper", GameState::Playing, u'P', GameState::Paused},
                      CharCase{"resume", GameState::Paused, u'p', GameState::Playing, PauseCause::Key},
                      CharCase{"resumeAfterFocusLoss", GameState::Paused, u'P', GameState::Playing, PauseCause::Focus},
                      CharCase{"resumeAfterMenu", GameState::Paused, u'p', GameState::Playing, PauseCause::Menu},
                      // A lost life or a level change holds the game: no key ends that.
                      CharCase{"pauseKeyDuringAHold", GameState::Paused, u'p', GameState::Paused},
                      CharCase{"playDuringPlay", GameState::Playing, u'g', GameState::Playing},
                      CharCase{"otherWhilePaused", GameState::Paused, u'x', GameState::Paused},
                      CharCase{"nextWhilePaused", GameState::Paused, u'n', GameState::Paused},
                      CharCase{"nextDuringInterlude", GameState::Interlude, u'N', GameState::Interlude},
                      CharCase{"nextOnTitle", GameState::Title, u'n', GameState::Title},
                      CharCase{"pauseOnTitle", GameState::Title, u'p', GameState::Title},
                      CharCase{"playDuringNameEntry", GameState::NameEntry, u'g', GameState::NameEntry},
                      CharCase{"anyWhileBuilding", GameState::Building, u'g', GameState::Building},
                      CharCase{"blankAfterGameOver", GameState::GameOver, u' ', GameState::Title},
                      CharCase{"digitAfterGameOver", GameState::GameOver, u'7', GameState::Title}),
    [](const ::testing::TestParamInfo<CharCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TobbelTest
