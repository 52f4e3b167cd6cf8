// Labels, text boxes, buttons and timers inside a form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/Button.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"

namespace ToolkitTest {
namespace {

using VeskUtility::Form;
using VeskUtility::GUIElement;

// Checks toolkit controls through the real host windows behind them: fields are set on the toolkit
// object, Create or ApplyStyle carries them over, and the case reads back the window's style,
// text, pixels or timers. Input is typed through the host's testing API and reaches whichever box
// has the focus, so those cases set the focus and pump first. Painted results are compared only
// after a pump. Controls are given a plain pointer to their form, so most cases declare the form
// first and thereby destroy it last; one timer case turns that order round on purpose.
class ControlsTest : public ToolkitFixture {
protected:
    // The size is set before Create so that the window is made with it, and the pump clears the
    // messages of creation so that they do not mix with what the case does. The caller owns the
    // form and has to keep it as long as its controls use it.
    std::unique_ptr<Form> MakeForm(int width = 400, int height = 300) {
        auto form = std::make_unique<Form>(Instance());
        form->SetSize(width, height);
        form->Create();
        Pump();
        return form;
    }

    // The pixels of a w x h area of a window's client area.
    static std::vector<Host::COLORREF> Area(Host::HWND window, int w, int h) {
        // Row by row from the top left, so two results can be compared only if both were taken
        // with the same w and h.
        std::vector<Host::COLORREF> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels.push_back(Host::Testing::WindowPixel(window, x, y));
        }
        return pixels;
    }
};

struct OrphanCase {
    const char* name;
    // Makes the control without creating it; the case itself calls Create, since that call is what
    // is being tested.
    std::function<std::unique_ptr<GUIElement>(Form*)> make;
};

void PrintTo(const OrphanCase& c, std::ostream* os) { *os << c.name; }

class OrphanControlTest : public ControlsTest, public ::testing::WithParamInterface<OrphanCase> {};

TEST_P(OrphanControlTest, ControlOfAFormWithoutWindowGetsNoWindow) {
    Form form(Instance());  // not created
    std::unique_ptr<GUIElement> control = GetParam().make(&form);
    control->Create();
    // The flag tells that Create has run, not that there is a window: here it is true while the
    // handle is null.
    EXPECT_TRUE(control->created);
    EXPECT_EQ(control->handle, nullptr);
    EXPECT_EQ(Host::Testing::WindowsAlive(), 0);

    // Later window calls act on nothing: no other window loses its focus or text.
    auto other = MakeForm();
    // The new form holds the focus, which gives the calls below something to disturb if they
    // reached the wrong window.
    ASSERT_EQ(Host::GetFocus(), other->handle);
    control->SetText(u"niente");
    control->SetSize(10, 10);
    // Handing a null window to the system's SetFocus would take the focus away from the other
    // form, so the control must not pass its null handle on.
    control->SetFocus();
    // With no window to ask, the text has to come from the control's own copy.
    EXPECT_EQ(control->GetText(), u"niente");
    EXPECT_EQ(Host::GetFocus(), other->handle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrphanControlTest,
    ::testing::Values(OrphanCase{"Label", [](Form* f) { return std::make_unique<VeskUtility::Label>(f, "a"); }},
                      OrphanCase{"Button", [](Form* f) { return std::make_unique<VeskUtility::Button>(f, "a"); }},
                      OrphanCase{"TextBox", [](Form* f) { return std::make_unique<VeskUtility::TextBox>(f, "a"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ControlsTakeTheirGeometryTextClassAndFont) {
    auto form = MakeForm();
    // The label keeps only a pointer to the font, so the font is declared before it and outlives
    // it.
    VeskUtility::FontSpec font("Lucida Console", 16);
    VeskUtility::Label label(form.get(), "Inserisci il tuo nome:");
    label.SetSize(240, 25);
    label.SetLocation(5, 5);
    label.font = &font;
    label.Create();
    VeskUtility::Button button(form.get(), "OK");
    button.Create();
    VeskUtility::TextBox box(form.get(), "ANNA");
    box.Create();

    EXPECT_EQ(ClassOf(label.handle), u"static");
    EXPECT_EQ(ClassOf(button.handle), u"Button");
    EXPECT_EQ(ClassOf(box.handle), u"edit");
    EXPECT_EQ(Host::GetParent(label.handle), form->handle);
    // The toolkit's id is also the child identifier of the window, by which messages to the form
    // name the control.
    EXPECT_EQ(Host::GetDlgCtrlID(button.handle), button.id);
    EXPECT_EQ(WindowText(label.handle), u"Inserisci il tuo nome:");
    EXPECT_EQ(box.GetTextNarrow(), "ANNA");

    Host::RECT rect{};
    ASSERT_TRUE(Host::GetWindowRect(label.handle, &rect));
    // GetWindowRect answers in screen coordinates, so only differences are used here; the position
    // below is relative to the form.
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(rect.bottom - rect.top, 25);
    Host::POINT position = label.GetPosition();
    EXPECT_EQ(position.x, 5);
    EXPECT_EQ(position.y, 5);
    ASSERT_TRUE(Host::GetWindowRect(button.handle, &rect));
    EXPECT_EQ(rect.right - rect.left, 80);  // default control size
    EXPECT_EQ(rect.bottom - rect.top, 30);

    // Handles are compared, so GetFont has to return the same one each time and not make a new
    // font per call.
    EXPECT_EQ(Host::SendMessageW(label.handle, Host::WM_GETFONT, 0, 0),
              reinterpret_cast<Host::LRESULT>(font.GetFont()));
}

struct LabelStyleCase {
    const char* name;
    bool enabled, border, alignRight, alignCenter;
    // The complete style is compared, so a bit too many fails just as a missing one does.
    Host::DWORD style;
    Host::DWORD exStyle;
};

void PrintTo(const LabelStyleCase& c, std::ostream* os) { *os << c.name; }

class LabelStyleTest : public ControlsTest, public ::testing::WithParamInterface<LabelStyleCase> {};

TEST_P(LabelStyleTest, LabelFlagsBecomeStaticStyles) {
    const LabelStyleCase& c = GetParam();
    auto form = MakeForm();
    VeskUtility::Label label(form.get(), "x");
    label.enabled = c.enabled;
    label.border = c.border;
    label.alignRight = c.alignRight;
    label.alignCenter = c.alignCenter;
    label.Create();
    EXPECT_EQ(StyleOf(label.handle), c.style);
    EXPECT_EQ(ExStyleOf(label.handle), c.exStyle);
}

// Read against the Plain row: the border adds 0x00800000 and the extended 0x200, centring adds
// 0x1, right alignment 0x2, and a disabled label 0x08000000. With both alignments set only 0x2
// appears, not 0x3.
INSTANTIATE_TEST_SUITE_P(Cases, LabelStyleTest,
                         ::testing::Values(LabelStyleCase{"Plain", true, false, false, false, 0x50000100, 0},
                                           LabelStyleCase{"BorderCentred", true, true, false, true, 0x50800101, 0x200},
                                           LabelStyleCase{"RightWinsOverCentre", true, false, true, true, 0x50000102,
                                                          0},
                                           LabelStyleCase{"Disabled", false, false, false, false, 0x58000100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxStyleCase {
    const char* name;
    // Runs before Create, on a box whose flags still have their defaults.
    std::function<void(VeskUtility::TextBox&)> configure;
    Host::DWORD style;
};

void PrintTo(const BoxStyleCase& c, std::ostream* os) { *os << c.name; }

class TextBoxStyleTest : public ControlsTest, public ::testing::WithParamInterface<BoxStyleCase> {};

TEST_P(TextBoxStyleTest, FlagsGiveTheEditStyle) {
    auto form = MakeForm();
    VeskUtility::TextBox box(form.get(), "");
    GetParam().configure(box);
    // Asked before there is a window, so the style has to follow from the flags alone; the window
    // made next must then carry exactly this value.
    EXPECT_EQ(box.ComputeStyle(), GetParam().style);
    box.Create();
    EXPECT_EQ(StyleOf(box.handle), GetParam().style);
    EXPECT_EQ(ExStyleOf(box.handle), box.border ? 0x200u : 0u);
}

// Each row is best read against Default: without a border 0x00800000 is missing, while password
// gives the same value as Default, since masking is not part of the style.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxStyleTest,
    ::testing::Values(
        BoxStyleCase{"Default", [](VeskUtility::TextBox&) {}, 0x50810080},
        BoxStyleCase{"NoBorder", [](VeskUtility::TextBox& b) { b.border = false; }, 0x50010080},
        BoxStyleCase{"MultilineScrolls", [](VeskUtility::TextBox& b) { b.multiline = true; }, 0x508110C4},
        BoxStyleCase{"MultilineWraps",
                     [](VeskUtility::TextBox& b) {
                         // An edit control wraps its lines only without automatic horizontal
                         // scrolling, so wordWrap takes 0x80 away: 0x508110C4 becomes 0x50811044.
                         b.multiline = true;
                         b.wordWrap = true;
                     },
                     0x50811044},
        BoxStyleCase{"WordWrapAloneChangesNothing", [](VeskUtility::TextBox& b) { b.wordWrap = true; }, 0x50810080},
        BoxStyleCase{"UppercaseWins",
                     [](VeskUtility::TextBox& b) {
                         // Only 0x8 is added to the default, 0x80 to 0x88, so lowercase counts for
                         // nothing beside uppercase.
                         b.uppercase = true;
                         b.lowercase = true;
                     },
                     0x50810088},
        BoxStyleCase{"ReadOnlyNumbersRight",
                     [](VeskUtility::TextBox& b) {
                         // Four flags but only three new bits, 0x2000, 0x800 and 0x2: with both
                         // alignments set, right wins as it does for labels.
                         b.readOnly = true;
                         b.numbersOnly = true;
                         b.alignRight = true;
                         b.alignCenter = true;
                     },
                     0x50812882},
        BoxStyleCase{"ScrollBarsDisabled",
                     [](VeskUtility::TextBox& b) {
                         // The two scroll bars add 0x00300000 and the disabled state 0x08000000.
                         // The bars do not depend on multiline, which stays off here.
                         b.horizontalScroll = true;
                         b.verticalScroll = true;
                         b.enabled = false;
                     },
                     0x58B10080},
        BoxStyleCase{"PasswordAddsNoBit", [](VeskUtility::TextBox& b) { b.password = true; }, 0x50810080}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    // Before Create there is no window to take the limit, so the box has to remember it and pass
    // it on; afterwards it must reach the window that exists.
    bool beforeCreate;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class MaxLengthTest : public ControlsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MaxLengthTest, TenCharactersAtMost) {
    auto form = MakeForm();
    VeskUtility::TextBox box(form.get(), "");
    if (GetParam().beforeCreate) box.SetMaxLength(10);
    box.Create();
    if (!GetParam().beforeCreate) box.SetMaxLength(10);
    // Typed text goes to the window with the focus; without this the box would stay empty.
    box.SetFocus();
    Pump();

    Host::Testing::TypeText(u"abcdefghijkl");
    Pump();
    // Twelve letters are typed: the first ten stay and the last two are refused one by one.
    EXPECT_EQ(box.GetText(), u"abcdefghij");
    EXPECT_EQ(box.maxLength, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxLengthTest,
                         ::testing::Values(LimitCase{"BeforeCreate", true}, LimitCase{"AfterCreate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CaseRuleCase {
    const char* name;
    bool uppercase;
    bool lowercase;
    std::u16string expected;
};

void PrintTo(const CaseRuleCase& c, std::ostream* os) { *os << c.name; }

class LetterCaseTest : public ControlsTest, public ::testing::WithParamInterface<CaseRuleCase> {};

TEST_P(LetterCaseTest, TypedLettersFollowTheCaseFlags) {
    auto form = MakeForm();
    VeskUtility::TextBox box(form.get(), "");
    box.uppercase = GetParam().uppercase;
    box.lowercase = GetParam().lowercase;
    box.Create();
    box.SetFocus();
    Pump();
    // Mixed case plus a space and a full stop, which must come through unchanged under each rule.
    Host::Testing::TypeText(u"Anna B.");
    Pump();
    EXPECT_EQ(box.GetText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LetterCaseTest,
                         ::testing::Values(CaseRuleCase{"AsTyped", false, false, u"Anna B."},
                                           CaseRuleCase{"Upper", true, false, u"ANNA B."},
                                           CaseRuleCase{"Lower", false, true, u"anna b."},
                                           CaseRuleCase{"BothGivesUpper", true, true, u"ANNA B."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, PasswordMasksTheTextOnlyAfterApplyStyle) {
    auto form = MakeForm();
    // The boxes share size and left edge and differ in text and height on the form, so their
    // pixels can be compared directly.
    auto makeBox = [&](const char* text, int top) {
        auto box = std::make_unique<VeskUtility::TextBox>(form.get(), text);
        box->SetSize(120, 25);
        box->SetLocation(10, top);
        box->Create();
        return box;
    };
    auto secret = makeBox("abc", 10);
    secret->password = true;
    auto clear = makeBox("abc", 50);
    auto stars = makeBox("***", 90);
    secret->ApplyStyle();  // before the flag counts: nothing is masked yet
    // The comparison below comes after this second ApplyStyle, so it sees the box with the flag
    // off; how it looked after the first call is not checked.
    secret->password = false;
    secret->ApplyStyle();
    Pump();
    // This has to hold before the rest means anything: if the boxes differed for some other
    // reason, the comparisons after masking would prove nothing.
    ASSERT_EQ(Area(secret->handle, 120, 25), Area(clear->handle, 120, 25));

    secret->password = true;
    secret->ApplyStyle();
    Pump();
    // Three stars for three letters, so the mask must show one asterisk per character.
    EXPECT_EQ(Area(secret->handle, 120, 25), Area(stars->handle, 120, 25));
    EXPECT_NE(Area(secret->handle, 120, 25), Area(clear->handle, 120, 25));
    // The text itself is kept.
    EXPECT_EQ(secret->GetText(), u"abc");
}

TEST_F(ControlsTest, PasswordSetBeforeCreateShowsTheTextUntilApplyStyle) {
    auto form = MakeForm();
    VeskUtility::TextBox secret(form.get(), "abc");
    secret.SetSize(120, 25);
    secret.SetLocation(10, 10);
    secret.password = true;
    secret.Create();
    VeskUtility::TextBox clear(form.get(), "abc");
    clear.SetSize(120, 25);
    clear.SetLocation(10, 50);
    clear.Create();
    Pump();
    // The flag was set before Create, yet the box still looks like the plain one: Create does not
    // apply the mask.
    EXPECT_EQ(Area(secret.handle, 120, 25), Area(clear.handle, 120, 25));

    secret.ApplyStyle();
    Pump();
    EXPECT_NE(Area(secret.handle, 120, 25), Area(clear.handle, 120, 25));
}

TEST_F(ControlsTest, ReadOnlyAppliedLaterRefusesTyping) {
    auto form = MakeForm();
    VeskUtility::TextBox box(form.get(), "fisso");
    box.Create();
    box.readOnly = true;
    box.ApplyStyle();
    // The bit has to arrive on the existing window, as the box was created while still writable.
    EXPECT_NE(StyleOf(box.handle) & Host::ES_READONLY, 0u);
    box.SetFocus();
    Pump();
    Host::Testing::TypeText(u"zz");
    Pump();
    EXPECT_EQ(box.GetText(), u"fisso");
}

// The callback gets only the timer, so the count is kept here; SetUp clears it for each case.
int ticks = 0;
void CountTick(VeskUtility::Timer*) { ++ticks; }

class TimerTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ticks = 0;
    }
};

TEST_F(TimerTest, TicksEveryIntervalAndTwiceStartingOrStoppingChangesNothing) {
    auto form = MakeForm();
    VeskUtility::Timer timer(form.get());
    timer.onTick = CountTick;
    EXPECT_EQ(timer.interval, 20);
    timer.Start();
    int id = timer.id;
    Host::Testing::AdvanceTime(10);
    // A second start neither restarts the period nor takes a new identifier.
    timer.Start();
    EXPECT_EQ(timer.id, id);
    EXPECT_EQ(Host::Testing::TimersAlive(), 1);

    Host::Testing::AdvanceTime(90);
    // 10 + 90 = 100 ms give ticks at 20, 40, 60, 80 and 100. Had the second Start begun a new
    // period at 10, they would come at 30, 50, 70 and 90, only four.
    EXPECT_EQ(ticks, 5);

    timer.Stop();
    // The second Stop finds the timer already stopped and must be harmless.
    timer.Stop();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(Host::Testing::TimersAlive(), 0);
    Host::Testing::AdvanceTime(100);
    EXPECT_EQ(ticks, 5);

    // Started again with the same identifier.
    timer.Start();
    EXPECT_EQ(timer.id, id);
    Host::Testing::AdvanceTime(40);
    // 40 / 20 = 2 more ticks on top of the 5; the 100 ms spent stopped are not made up for.
    EXPECT_EQ(ticks, 7);
}

TEST_F(TimerTest, DestroyingARunningTimerKillsIt) {
    auto form = MakeForm();
    auto timer = std::make_unique<VeskUtility::Timer>(form.get());
    timer->onTick = CountTick;
    // Set before Start, which is where the period is handed to the host.
    timer->interval = 50;
    timer->Start();
    Host::Testing::AdvanceTime(100);
    EXPECT_EQ(ticks, 2);

    timer.reset();
    EXPECT_EQ(Host::Testing::TimersAlive(), 0);
    // Time for four more ticks, had the timer survived its object.
    Host::Testing::AdvanceTime(200);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, TimerOutlivingItsFormIsStoppedSafely) {
    auto form = MakeForm();
    auto timer = std::make_unique<VeskUtility::Timer>(form.get());
    timer->Start();
    // The form goes first while the timer is still running, so the timer's destructor runs with no
    // form behind its pointer and must not rely on one.
    form.reset();
    timer.reset();
    EXPECT_EQ(Host::Testing::TimersAlive(), 0);
}

// Owner drawing.

struct DrawCase {
    const char* name;
    int picture;    // 0 none, 1 a 16 x 16 picture, 2 an icon
    int textStart;  // -1: centred
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class OwnerDrawTest : public ControlsTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    // Runs after the case's body, so the button that used the picture or icon is already gone when
    // these are freed.
    void TearDown() override {
        if (bitmap != nullptr) Host::DeleteObject(bitmap);
        if (icon != nullptr) Host::DestroyIcon(icon);
        ControlsTest::TearDown();
    }

    // A picture in pure green on black, whose black corners stay transparent.
    Host::HBITMAP MakePicture() {
        // The fixture keeps the handle and frees it in TearDown; callers only borrow it.
        Host::HDC dc = Host::CreateCompatibleDC(nullptr);
        bitmap = Host::CreateBitmap(16, 16, 1, 32, nullptr);
        Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
        Host::HBRUSH green = Host::CreateSolidBrush(Host::RGB(0, 255, 0));
        // Right and bottom are exclusive, so columns and rows 2 to 13 turn green and a black frame
        // two pixels wide remains.
        Host::RECT inner{2, 2, 14, 14};
        Host::FillRect(dc, &inner, green);
        Host::DeleteObject(green);
        // The bitmap has to leave this DC before the button can select it into its own.
        Host::SelectObject(dc, old);
        Host::DeleteDC(dc);
        return bitmap;
    }

    Host::HBITMAP bitmap = nullptr;
    Host::HICON icon = nullptr;
};

// Text is drawn smoothed: its pixels are those inside the border, from column `from` on,
// that differ from the face colour.
struct Ink {
    std::vector<int> columns;
    // Stays at 255 when there is no ink, so check that columns is not empty before reading a bound
    // from it.
    int darkest = 255;  // lowest channel value of any ink pixel
};

// Leaves out the outermost pixel on each side, where the border is. Columns are added from left to
// right, so the first and last entries are the edges of the text.
Ink InkOf(Host::HWND window, int w, int h, int from = 1) {
    Host::COLORREF face = Host::GetSysColor(Host::COLOR_BTNFACE);
    Ink ink;
    for (int x = from; x < w - 1; ++x) {
        bool found = false;
        for (int y = 1; y < h - 1; ++y) {
            Host::COLORREF c = Host::Testing::WindowPixel(window, x, y);
            if (c == face) continue;
            found = true;
            ink.darkest = std::min({ink.darkest, static_cast<int>(Host::GetRValue(c)),
                                    static_cast<int>(Host::GetGValue(c)), static_cast<int>(Host::GetBValue(c))});
        }
        if (found) ink.columns.push_back(x);
    }
    return ink;
}

TEST_P(OwnerDrawTest, TextStartsAfterThePictureOrIsCentred) {
    const DrawCase& c = GetParam();
    auto form = MakeForm();
    VeskUtility::Button button(form.get(), "III");
    // Set before Create, because it decides the style the window is made with.
    button.ownerDraw = true;
    button.SetSize(160, 40);
    button.SetLocation(20, 20);
    if (c.picture == 1) button.image = MakePicture();
    if (c.picture == 2) {
        icon = Host::LoadIconW(nullptr, Host::IDI_APPLICATION);
        ASSERT_NE(icon, nullptr);
        button.iconPicture = icon;
    }
    button.Create();
    Pump();
    ASSERT_NE(StyleOf(button.handle) & Host::BS_OWNERDRAW, 0u);

    // Look inside the border, right of the picture.
    int from = c.picture == 1 ? 5 + 16 + 1 : c.picture == 2 ? 5 + 32 + 1 : 1;
    // The search starts at column 22 for the picture (5 + 16 + 1) and at 38 for the icon (5 + 32 +
    // 1), so that neither is taken for text.
    std::vector<int> columns = InkOf(button.handle, 160, 40, from).columns;
    ASSERT_FALSE(columns.empty());
    int first = columns.front();
    int last = columns.back();
    if (c.textStart < 0) {
        int leftGap = first;
        // 159 is the last column of a button 160 wide: ink from 60 to 99 would leave 60 on both
        // sides.
        int rightGap = 159 - last;
        EXPECT_LE(std::abs(leftGap - rightGap), 3) << first << " " << last;
    } else {
        EXPECT_GE(first, c.textStart);
        // A letter's ink may begin slightly right of where its text is placed, hence a few columns
        // of room.
        EXPECT_LE(first, c.textStart + 3);
    }
    if (c.picture == 1) {
        // Drawn at 5 from the left, vertically centred, black left transparent.
        EXPECT_EQ(Host::Testing::WindowPixel(button.handle, 5 + 8, 20), Host::RGB(0, 255, 0));
        // The top of the picture is at (40 - 16) / 2 = 12, so this is its black corner pixel,
        // which must not be painted.
        EXPECT_NE(Host::Testing::WindowPixel(button.handle, 5, 12), Host::RGB(0, 0, 0));
    }
}

// Expected starts are 5 + 16 + 3 = 24 after the picture and 5 + 32 + 3 = 40 after the icon.
INSTANTIATE_TEST_SUITE_P(Cases, OwnerDrawTest,
                         ::testing::Values(DrawCase{"NoPicture", 0, -1}, DrawCase{"Picture16", 1, 24},
                                           DrawCase{"Icon", 2, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, DisabledOwnerDrawnButtonUsesGreyTextAndBorder) {
    auto form = MakeForm();
    VeskUtility::Button button(form.get(), "Spento");
    button.ownerDraw = true;
    button.SetSize(120, 40);
    button.enabled = false;
    button.Create();
    Pump();

    // Points in the middle of the left, right and top edges; all three channels are equal, so
    // their order in the value does not matter.
    EXPECT_EQ(Host::Testing::WindowPixel(button.handle, 0, 20), 0x696969u);
    EXPECT_EQ(Host::Testing::WindowPixel(button.handle, 119, 20), 0x696969u);
    EXPECT_EQ(Host::Testing::WindowPixel(button.handle, 60, 0), 0x696969u);
    Ink grey = InkOf(button.handle, 120, 40);
    ASSERT_FALSE(grey.columns.empty());
    // Smoothed text in 0x969696 is nowhere darker than that colour.
    EXPECT_GE(grey.darkest, 0x96);
    // The upper bound makes sure that real text was drawn, not just pixels barely different from
    // the face.
    EXPECT_LT(grey.darkest, 0xC0);

    // Enabled again it draws in the ordinary colours.
    button.SetEnabled(true);
    // The new state shows only once the repaint has been delivered.
    Pump();
    EXPECT_EQ(Host::Testing::WindowPixel(button.handle, 0, 20), Host::GetSysColor(Host::COLOR_BTNTEXT));
    // Below 0x80 is out of reach for the grey text, whose darkest value is 0x96.
    EXPECT_LT(InkOf(button.handle, 120, 40).darkest, 0x80);
}

TEST_F(ControlsTest, OwnerDrawMessageForAnUnknownIdentifierIsIgnored) {
    auto form = MakeForm();
    VeskUtility::Label label(form.get(), "non un pulsante");
    label.Create();
    // Apart from type and identifier the record stays zero, so it has no DC: a handler that tried
    // to draw would have nothing to draw on.
    Host::DRAWITEMSTRUCT record{};
    record.CtlType = Host::ODT_BUTTON;
    record.CtlID = 777;
    EXPECT_EQ(Host::SendMessageW(form->handle, Host::WM_DRAWITEM, 777, reinterpret_cast<Host::LPARAM>(&record)), 0);
    // This identifier does belong to a control of the form, but to a label: finding the control is
    // not enough, it must also be a button.
    record.CtlID = static_cast<Host::UINT>(label.id);
    EXPECT_EQ(Host::SendMessageW(form->handle, Host::WM_DRAWITEM, static_cast<Host::WPARAM>(label.id),
                                 reinterpret_cast<Host::LPARAM>(&record)),
              0);
}

}  // namespace
}  // namespace ToolkitTest
