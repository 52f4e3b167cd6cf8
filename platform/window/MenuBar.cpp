// The menu bar and its pull-downs: layout, drawing, and driving them with the mouse and the
// keyboard. Only one menu is open at a time; while it is, keys drive it and not the window.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/window/Testing.h"
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

// Runs one menu session at a time, kept in a static MenuSession: the owning window, the selected
// bar entry and a stack of open pull-downs. MenuOpenBar starts it, MenuHandleKey and
// MenuHandleMouse move through it, and Choose posts the command and ends it through MenuCloseAll.
// Layout comes from BarRects, PopupRect and ItemTop, which painting and hit testing share, so what
// is drawn and what reacts agree. Messages sent on the way run the owner's code, which may change
// or close the session, so state is stored before each send.
constexpr COLORREF kFace = 0xF0F0F0;
constexpr COLORREF kText = 0x000000;
constexpr COLORREF kGrayText = 0x6D6D6D;
// COLORREF has red in the low byte, so this is red 0, green 0x78, blue 0xD7.
constexpr COLORREF kHighlight = 0xD77800;  // blue
constexpr COLORREF kHighlightText = 0xFFFFFF;
constexpr COLORREF kBorder = 0x7A7A7A;
constexpr COLORREF kSeparator = 0xC8C8C8;
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
// Space left of each label in a pull-down. The tick starts 5 pixels in and is 12 wide, so it ends
// at 17, clear of the text at 22.
constexpr int kGutter = 22;
constexpr int kRightSpace = 24;
constexpr int kBarPadding = 8;

// One open pull-down. Its rectangle is in frame coordinates, where the bar starts at y 0 and the
// client area lies below it; a highlight of -1 means no item is lit.
struct Level {
    HMENU menu = nullptr;
    int highlight = -1;
    RECT rect{};
};

// The menu being driven: whose bar, which entry, and the pull-downs open below it.
struct MenuSession {
    HWND window = nullptr;
    bool active = false;
    bool keyboard = false;
    int barIndex = -1;
    // Outermost pull-down first, each later one opened from the highlighted item of the one
    // before. Empty while the session is active means that the bar alone is selected.
    std::vector<Level> levels;
};

// The object itself lives on when a session ends, as ending assigns a fresh value to it. A
// reference to the session therefore stays good, but one to a Level does not.
MenuSession& Session() {
    static MenuSession session;
    return session;
}

struct Label {
    std::u16string text;  // without the "&" marks
    int mnemonic = -1;    // index in text
};

// "Save &As" gives the text "Save As" with mnemonic 5, and "A && B" gives "A & B" with none. Only
// the first marked letter counts, and an "&" at the very end is kept as text.
Label ParseLabel(const std::u16string& raw) {
    Label l;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != u'&' && l.mnemonic < 0) l.mnemonic = static_cast<int>(l.text.size());
        }
        l.text.push_back(raw[i]);
    }
    return l;
}

char16_t Lower(char16_t c) {
    // Covers ASCII and the Latin-1 capitals, whose small letters lie 32 higher. 0xD7 is the
    // multiplication sign and has no small form. Other letters come back unchanged and match only
    // in the same case.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
    return c;
}

// Created on first use and then shared by measuring and drawing, so callers must not delete it.
HFONT MenuFont() {
    static HFONT font = nullptr;
    if (font == nullptr) {
        font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, u"Sans");
    }
    return font;
}

int TextWidth(const std::u16string& text) {
    if (text.empty()) return 0;
    // Measuring needs a device context but no pixels, so a single 1 x 1 surface serves all calls.
    static Surface scratch;
    if (scratch.width == 0) scratch.Resize(1, 1, 0);
    HDC dc = CreateSurfaceDC(&scratch);
    // Rough guess of 8 pixels a character, so that layout still works when no text can be
    // measured.
    if (dc == nullptr) return static_cast<int>(text.size()) * 8;
    HGDIOBJ old = SelectObject(dc, MenuFont());
    SIZE size{};
    bool ok = GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    // The font is taken out before the context is deleted, as it is shared and must outlive it.
    if (old != nullptr) SelectObject(dc, old);
    DeleteDC(dc);
    return ok ? static_cast<int>(size.cx) : static_cast<int>(text.size()) * 8;
}

// Greyed items count as selectable: they can be highlighted, but Activate refuses to choose them.
bool Selectable(const MenuItem& i) { return (i.flags & MF_SEPARATOR) == 0; }
bool Enabled(const MenuItem& i) { return (i.flags & (MF_GRAYED | MF_DISABLED)) == 0; }

// One rectangle for each bar item, in the same order, so an index into one fits the other. A label
// 30 pixels wide takes 30 + 16 = 46, and the next entry starts at x 46. Nothing is cached, so each
// call reflects the current texts.
std::vector<RECT> BarRects(Window* w) {
    std::vector<RECT> rects;
    MenuData* d = w != nullptr ? FindMenu(w->menu) : nullptr;
    if (d == nullptr) return rects;
    int x = 0;
    for (const MenuItem& i : d->items) {
        int width = TextWidth(ParseLabel(i.text).text) + 2 * kBarPadding;
        rects.push_back(RECT{x, 0, x + width, kMenuBarHeight});
        x += width;
    }
    return rects;
}

// Offset from the top of the pull-down, starting below a 2 pixel margin. For an item, a separator
// and an item, index 2 lies at 2 + 20 + 8 = 30. The index may equal the item count, which gives
// the bottom of the last row; PopupRect uses that for the height.
int ItemTop(MenuData* d, int index) {
    int y = 2;
    for (int i = 0; i < index; ++i) {
        y += (d->items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR) != 0 ? kSeparatorHeight : kItemHeight;
    }
    return y;
}

int ItemHeightOf(const MenuItem& i) { return (i.flags & MF_SEPARATOR) != 0 ? kSeparatorHeight : kItemHeight; }

// Gives the place of a pull-down in frame coordinates, moved as needed to fit the window.
// parentItem is the row it opens from, or null when it hangs from the bar.
RECT PopupRect(Window* w, HMENU menu, int x, int y, const RECT* parentItem) {
    MenuData* d = FindMenu(menu);
    int textWidth = 0;
    if (d != nullptr) {
        for (const MenuItem& i : d->items) textWidth = std::max(textWidth, TextWidth(ParseLabel(i.text).text));
    }
    // A longest label of 100 pixels gives 22 + 100 + 24 = 146; short menus still get 80.
    int width = std::max(80, kGutter + textWidth + kRightSpace);
    int height = d != nullptr ? ItemTop(d, static_cast<int>(d->items.size())) + 2 : 4;
    int frameWidth = w->clientWidth;
    int frameHeight = w->MenuHeight() + w->clientHeight;
    if (x + width > frameWidth) {
        // A nested pull-down flips to the left side of its parent, with the same 3 pixel overlap
        // it has on the right. One from the bar just slides left to the frame's edge.
        x = parentItem != nullptr ? parentItem->left - width + 3 : frameWidth - width;
    }
    x = std::max(0, x);
    // Moved up when it would pass the bottom. One from the bar stops below the bar so that the
    // entries stay visible; a nested one may go up to 0.
    if (y + height > frameHeight) y = std::max(parentItem != nullptr ? 0 : kMenuBarHeight, frameHeight - height);
    return RECT{x, y, x + width, y + height};
}

int FirstSelectable(HMENU menu) {
    MenuData* d = FindMenu(menu);
    if (d == nullptr) return -1;
    for (std::size_t i = 0; i < d->items.size(); ++i) {
        if (Selectable(d->items[i])) return static_cast<int>(i);
    }
    return -1;
}

int Step(HMENU menu, int from, int delta) {
    MenuData* d = FindMenu(menu);
    if (d == nullptr || d->items.empty()) return -1;
    int n = static_cast<int>(d->items.size());
    // With nothing highlighted, going down starts before the first item and going up after the
    // last, so the first step lands on an end of the list.
    int i = from < 0 ? (delta > 0 ? -1 : n) : from;
    for (int k = 0; k < n; ++k) {
        // The extra + n handles the negative remainder C++ gives: from 0 going up among 4 items,
        // -1 % 4 is -1, then 3. At most n steps are tried, so a menu of separators alone ends with
        // -1.
        i = ((i + delta) % n + n) % n;
        if (Selectable(d->items[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

void Dirty() {
    if (Window* w = Find(Session().window)) w->barDirty = true;
}

// Opens the pull-down of the highlighted item of level index (nested pull-down).
void OpenNested(std::size_t levelIndex, bool selectFirst) {
    MenuSession& session = Session();
    Window* w = Find(session.window);
    if (w == nullptr || levelIndex >= session.levels.size()) return;
    Level& l = session.levels[levelIndex];
    MenuData* d = FindMenu(l.menu);
    if (d == nullptr || l.highlight < 0) return;
    const MenuItem& item = d->items[static_cast<std::size_t>(l.highlight)];
    if ((item.flags & MF_POPUP) == 0 || FindMenu(item.popup) == nullptr) return;
    // Closes whatever was open deeper. Shrinking does not move the remaining levels, so l is still
    // good here.
    session.levels.resize(levelIndex + 1);
    int top = l.rect.top + ItemTop(d, l.highlight);
    RECT itemRect{l.rect.left, top, l.rect.right, top + kItemHeight};
    Level next;
    next.menu = item.popup;
    // Overlaps the parent by 3 pixels. The top is raised by the 2 pixel margin, so the first
    // nested row lines up with the row it opens from.
    next.rect = PopupRect(w, item.popup, l.rect.right - 3, top - 2, &itemRect);
    next.highlight = selectFirst ? FirstSelectable(item.popup) : -1;
    // Copied to locals because the message below is sent after l stops being valid, and the owner
    // may edit the menu while handling it.
    HMENU popup = item.popup;
    int position = l.highlight;
    session.levels.push_back(next);  // l is not valid from here on
    // Sent after the level is on the stack, so the handler already sees the pull-down as open.
    SendMessageW(session.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, 0));
}

void OpenBarPopup(bool selectFirst) {
    MenuSession& session = Session();
    Window* w = Find(session.window);
    // Cleared before any check, so each early return below leaves the bar alone selected, with no
    // pull-down from the previous entry.
    session.levels.clear();
    MenuData* bar = w != nullptr ? FindMenu(w->menu) : nullptr;
    if (bar == nullptr || session.barIndex < 0 || static_cast<std::size_t>(session.barIndex) >= bar->items.size())
        return;
    const MenuItem& item = bar->items[static_cast<std::size_t>(session.barIndex)];
    Dirty();
    if ((item.flags & MF_POPUP) == 0 || FindMenu(item.popup) == nullptr) return;
    std::vector<RECT> rects = BarRects(w);
    Level l;
    l.menu = item.popup;
    l.rect = PopupRect(w, item.popup, rects[static_cast<std::size_t>(session.barIndex)].left, kMenuBarHeight, nullptr);
    l.highlight = selectFirst ? FirstSelectable(item.popup) : -1;
    HMENU popup = item.popup;
    int index = session.barIndex;
    session.levels.push_back(l);
    // lParam carries the position of the entry in the bar, as OpenNested sends the position in the
    // parent pull-down.
    SendMessageW(session.window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(index, 0));
}

void Choose(UINT_PTR id) {
    HWND window = Session().window;
    // Posted first: the owner can tell at the exit of the menu loop that an item was chosen.
    if (Find(window) != nullptr) PostMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
    // This sends WM_EXITMENULOOP directly while the command waits in the queue, so the owner
    // handles the exit first and the command afterwards.
    MenuCloseAll();
}

// Enter, a click or a mnemonic on an item of level index.
void Activate(std::size_t levelIndex, int itemIndex, bool keyboard) {
    MenuSession& session = Session();
    if (levelIndex >= session.levels.size()) return;
    MenuData* d = FindMenu(session.levels[levelIndex].menu);
    // The index can be -1, for instance when Enter is pressed while no item is lit.
    if (d == nullptr || itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= d->items.size()) return;
    const MenuItem& item = d->items[static_cast<std::size_t>(itemIndex)];
    if (!Selectable(item)) return;
    // Stored before OpenNested, which takes the item to open from the highlight.
    session.levels[levelIndex].highlight = itemIndex;
    if ((item.flags & MF_POPUP) != 0) {
        // Opened by keyboard, the nested pull-down starts with its first item lit; by mouse it
        // starts with none.
        OpenNested(levelIndex, keyboard);
        return;
    }
    if (!Enabled(item)) return;  // greyed items raise nothing
    Choose(item.id);
}

int MnemonicIndex(MenuData* d, char16_t ch) {
    if (d == nullptr) return -1;
    char16_t want = Lower(ch);
    for (std::size_t i = 0; i < d->items.size(); ++i) {
        Label l = ParseLabel(d->items[i].text);
        // The first item with the letter wins, and case is ignored. Greyed items match too;
        // Activate decides what happens then.
        if (l.mnemonic >= 0 && Lower(l.text[static_cast<std::size_t>(l.mnemonic)]) == want) return static_cast<int>(i);
    }
    return -1;
}

char16_t KeyToChar(int vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<char16_t>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<char16_t>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>('0' + vk - VK_NUMPAD0);
    return 0;
}

void MoveBar(int delta) {
    MenuSession& session = Session();
    Window* w = Find(session.window);
    MenuData* bar = w != nullptr ? FindMenu(w->menu) : nullptr;
    if (bar == nullptr || bar->items.empty()) return;
    int n = static_cast<int>(bar->items.size());
    // Noted before the move: with a pull-down open, the neighbour's pull-down opens in its place;
    // otherwise only the lit entry changes.
    bool hadPopup = !session.levels.empty();
    // Wraps at both ends: with 3 entries, going left from 0 gives 2.
    session.barIndex = ((session.barIndex + delta) % n + n) % n;
    Dirty();
    if (hadPopup)
        OpenBarPopup(true);
    else
        session.levels.clear();
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void DrawLabel(HDC dc, const std::u16string& raw, int x, int y, COLORREF colour) {
    Label l = ParseLabel(raw);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutW(dc, x, y, l.text.data(), static_cast<int>(l.text.size()));
    if (l.mnemonic >= 0) {
        // The underline begins where the text before the mnemonic ends: for "Save &As" the width
        // of "Save " is the offset. It is one pixel high and at least one wide.
        int before = TextWidth(l.text.substr(0, static_cast<std::size_t>(l.mnemonic)));
        int width = std::max(1, TextWidth(l.text.substr(static_cast<std::size_t>(l.mnemonic), 1)));
        FillSolid(dc, RECT{x + before, y + 15, x + before + width, y + 16}, colour);
    }
}

void DrawCheck(HDC dc, int x, int y, COLORREF colour) {
    // A tick in a 12 x 12 box at (x, y).
    static const int pts[][2] = {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 8},  {5, 7},
                                 {6, 6}, {7, 5}, {8, 4}, {9, 3}, {10, 2}, {11, 1}};
    for (const auto& p : pts) {
        SetPixel(dc, x + p[0], y + p[1], colour);
        // A second pixel right below makes the stroke two pixels thick.
        SetPixel(dc, x + p[0], y + p[1] + 1, colour);
    }
}

void DrawArrow(HDC dc, int x, int y, COLORREF colour) {
    // Each pass draws a column one further left and two pixels taller: 1 pixel at x + 3, up to 7
    // pixels at x. The tip therefore points right.
    for (int i = 0; i < 4; ++i) {
        for (int j = -i; j <= i; ++j) SetPixel(dc, x + 3 - i, y + 4 + j, colour);
    }
}

void DrawLevel(HDC dc, const Level& l) {
    MenuData* d = FindMenu(l.menu);
    if (d == nullptr) return;
    FillSolid(dc, l.rect, kFace);
    HBRUSH border = CreateSolidBrush(kBorder);
    FrameRect(dc, &l.rect, border);
    DeleteObject(border);
    for (std::size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& item = d->items[i];
        int top = l.rect.top + ItemTop(d, static_cast<int>(i));
        // Rows are inset by 2 pixels at the sides, so the highlight does not paint over the
        // border.
        RECT r{l.rect.left + 2, top, l.rect.right - 2, top + ItemHeightOf(item)};
        if ((item.flags & MF_SEPARATOR) != 0) {
            // A one pixel line near the middle of the 8 pixel row. A separator has no label, tick
            // or highlight, so the rest of the loop is skipped.
            FillSolid(dc, RECT{r.left + 4, top + 3, r.right - 4, top + 4}, kSeparator);
            continue;
        }
        bool lit = static_cast<int>(i) == l.highlight;
        if (lit) FillSolid(dc, r, kHighlight);
        // A greyed item stays grey when lit, in a lighter tone that can be read on the highlight
        // colour.
        COLORREF colour = !Enabled(item) ? (lit ? 0xC0C0C0 : kGrayText) : (lit ? kHighlightText : kText);
        if ((item.flags & MF_CHECKED) != 0) DrawCheck(dc, r.left + 5, top + 3, colour);
        DrawLabel(dc, item.text, r.left + kGutter, top + 2, colour);
        if ((item.flags & MF_POPUP) != 0) DrawArrow(dc, r.right - 12, top + 6, colour);
    }
}

}  // namespace

// Looks up the window as well, so a session whose window is gone counts as closed.
bool MenuIsActive() { return Session().active && Find(Session().window) != nullptr; }
HWND MenuOwner() { return MenuIsActive() ? Session().window : nullptr; }

// Forgets the session without a message or a redraw; use MenuCloseAll when the owner has to know.
void MenuReset() { Session() = MenuSession{}; }

void MenuCloseAll() {
    MenuSession& session = Session();
    // Taken before the reset, which wipes the window. With no active session it stays null and no
    // exit message is sent.
    HWND owner = session.active ? session.window : nullptr;
    if (Window* w = Find(session.window)) w->barDirty = true;
    // Reset before the message goes out, so the handler finds no open menu and may open another
    // one or change the bar.
    session = MenuSession{};
    if (Find(owner) != nullptr) SendMessageW(owner, WM_EXITMENULOOP, 0, 0);
}

// No exit message here, as the window that would receive it is the one being destroyed.
void MenuWindowDestroyed(HWND window) {
    if (Session().window == window) Session() = MenuSession{};
}

void MenuOpenBar(HWND window, int index, bool openPullDown, bool keyboard) {
    Window* w = Find(window);
    MenuData* bar = w != nullptr ? FindMenu(w->menu) : nullptr;
    if (bar == nullptr || bar->items.empty() || !AcceptsInput(w)) return;
    // A menu open on another window is closed first, so that window gets its WM_EXITMENULOOP
    // before this one enters.
    if (Session().window != nullptr && Session().window != window) MenuCloseAll();
    MenuSession& session = Session();
    // A call for a session that is already running only moves to another entry, so
    // WM_ENTERMENULOOP is sent once for each session.
    const bool entering = !session.active;
    session.window = window;
    session.active = true;
    session.keyboard = keyboard;
    // Out of range indexes are pulled in: with 3 entries, 9 becomes 2 and -1 becomes 0.
    session.barIndex = std::clamp(index, 0, static_cast<int>(bar->items.size()) - 1);
    session.levels.clear();
    w->barDirty = true;
    if (entering) {
        SendMessageW(window, WM_ENTERMENULOOP, 0, 0);
        if (!MenuIsActive() || Session().window != window) return;  // closed meanwhile
    }
    if (openPullDown) OpenBarPopup(keyboard);
}

int MenuBarIndexForMnemonic(HWND window, char16_t ch) {
    Window* w = Find(window);
    return w != nullptr ? MnemonicIndex(FindMenu(w->menu), ch) : -1;
}

// Supplies MF_HILITE for GetMenuState. An item is lit either as the selected entry of the owner's
// bar or as the highlight of one of the open pull-downs.
UINT MenuHighlightFlag(HMENU menu, int position) {
    const MenuSession& session = Session();
    if (!session.active) return 0;
    if (Window* w = Find(session.window)) {
        if (w->menu == menu && position == session.barIndex) return MF_HILITE;
    }
    for (const Level& l : session.levels) {
        if (l.menu == menu && l.highlight == position) return MF_HILITE;
    }
    return 0;
}

// Returns true when the menu has taken the key, which then must not reach the window. While a
// session is active that holds for every key, including those that do nothing here.
bool MenuHandleKey(int vk, char16_t given, bool down) {
    MenuSession& session = Session();
    if (!MenuIsActive()) return false;
    // Releases are taken as well, so the window does not see the end of a key press it never got.
    if (!down) return true;
    session.keyboard = true;
    if (vk == VK_MENU || vk == VK_F10) {
        MenuCloseAll();
        return true;
    }
    // Pressed on the way to a shifted character, so they must not disturb the selection.
    if (vk == VK_SHIFT || vk == VK_CONTROL) return true;
    Dirty();
    if (session.levels.empty()) {
        // The bar alone is selected.
        switch (vk) {
            case VK_LEFT: MoveBar(-1); break;
            case VK_RIGHT: MoveBar(1); break;
            case VK_DOWN:
            case VK_UP:
            case VK_RETURN:
            case VK_SPACE: OpenBarPopup(true); break;
            case VK_ESCAPE: MenuCloseAll(); break;
            default: {
                // The character supplied with the key is preferred; KeyToChar covers only letters
                // and digits.
                char16_t ch = given != 0 ? given : KeyToChar(vk);
                Window* w = Find(session.window);
                int index = ch != 0 && w != nullptr ? MnemonicIndex(FindMenu(w->menu), ch) : -1;
                if (index >= 0) {
                    session.barIndex = index;
                    OpenBarPopup(true);
                }
                break;
            }
        }
        return true;
    }
    std::size_t deepest = session.levels.size() - 1;
    // Refers into the level stack, so it must not be used after a call that opens or closes
    // pull-downs. Each case below ends with such a call.
    Level& l = session.levels[deepest];
    switch (vk) {
        case VK_DOWN: l.highlight = Step(l.menu, l.highlight, 1); break;
        case VK_UP: l.highlight = Step(l.menu, l.highlight, -1); break;
        case VK_RIGHT: {
            MenuData* d = FindMenu(l.menu);
            if (d != nullptr && l.highlight >= 0 &&
                (d->items[static_cast<std::size_t>(l.highlight)].flags & MF_POPUP) != 0) {
                OpenNested(deepest, true);
            } else {
                // On an item without a pull-down, Right goes on to the next bar entry, even from a
                // nested level.
                MoveBar(1);
            }
            break;
        }
        case VK_LEFT:
            // Left steps out of a nested pull-down first; from the outermost one it goes to the
            // previous bar entry.
            if (deepest > 0)
                session.levels.pop_back();
            else
                MoveBar(-1);
            break;
        case VK_RETURN:
        case VK_SPACE: Activate(deepest, l.highlight, true); break;
        case VK_ESCAPE:
            session.levels.pop_back();  // back to the bar (or the pull-down above)
            break;
        default: {
            char16_t ch = given != 0 ? given : KeyToChar(vk);
            int index = ch != 0 ? MnemonicIndex(FindMenu(l.menu), ch) : -1;
            if (index >= 0) Activate(deepest, index, true);
            break;
        }
    }
    return true;
}

// Returns true when the menu has taken the event. Coordinates are those of the frame, with the bar
// in the top kMenuBarHeight rows.
bool MenuHandleMouse(Window* top, const DisplayEvent& e) {
    using K = DisplayEvent::Kind;
    MenuSession& session = Session();
    bool onBar = top->menu != nullptr && e.y >= 0 && e.y < kMenuBarHeight && e.x >= 0 && e.x < top->clientWidth;
    auto barItemAt = [&](int x) {
        std::vector<RECT> rects = BarRects(top);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (x >= rects[i].left && x < rects[i].right) return static_cast<int>(i);
        }
        // Right of the last entry the bar is empty; -1 lets a click there be told from one on an
        // entry.
        return -1;
    };
    if (!MenuIsActive()) {
        if (!onBar) return false;
        if (e.kind == K::MouseDown && e.button == 0 && AcceptsInput(top)) {
            int index = barItemAt(e.x);
            if (index >= 0) {
                if (System().active != top->handle) SetActiveWindow(top->handle);
                MenuOpenBar(top->handle, index, true, false);
            }
        }
        // Events over the bar are taken even when they open nothing, as the bar is not part of the
        // client area.
        return true;
    }
    if (session.window != top->handle) {
        // A press in another window closes the menu and is used up by that; other events there are
        // swallowed.
        if (e.kind == K::MouseDown) MenuCloseAll();
        return true;
    }
    // The deepest open pull-down under the pointer.
    int hitLevel = -1;
    int hitItem = -1;
    // Searched from the deepest level outwards, because nested pull-downs are painted over their
    // parents and the topmost one must get the pointer.
    for (int li = static_cast<int>(session.levels.size()) - 1; li >= 0 && hitLevel < 0; --li) {
        const Level& l = session.levels[static_cast<std::size_t>(li)];
        if (e.x < l.rect.left || e.x >= l.rect.right || e.y < l.rect.top || e.y >= l.rect.bottom) continue;
        hitLevel = li;
        MenuData* d = FindMenu(l.menu);
        for (std::size_t i = 0; d != nullptr && i < d->items.size(); ++i) {
            int itemTop = l.rect.top + ItemTop(d, static_cast<int>(i));
            // On the margin no row matches and hitItem stays -1, though the level still counts as
            // hit, so a press there does not close the menu.
            if (e.y >= itemTop && e.y < itemTop + ItemHeightOf(d->items[i])) hitItem = static_cast<int>(i);
        }
    }
    switch (e.kind) {
        case K::MouseMove:
            if (onBar) {
                int index = barItemAt(e.x);
                // Moving along the bar switches entries only while a pull-down is open, and only
                // when the entry changes, so the pull-down is not reopened at every move.
                if (index >= 0 && index != session.barIndex && !session.levels.empty()) {
                    session.barIndex = index;
                    OpenBarPopup(false);
                }
            } else if (hitLevel >= 0) {
                Level& l = session.levels[static_cast<std::size_t>(hitLevel)];
                MenuData* d = FindMenu(l.menu);
                bool selectable =
                    d != nullptr && hitItem >= 0 && Selectable(d->items[static_cast<std::size_t>(hitItem)]);
                // Nothing happens while the pointer stays on the lit item. That also keeps its
                // nested pull-down open when the pointer comes back from it to the parent row.
                if (hitItem != l.highlight) {
                    l.highlight = selectable ? hitItem : -1;
                    // Another item was reached, so pull-downs deeper than this one close.
                    // OpenNested comes after this and after the highlight is set, since it reads
                    // both.
                    session.levels.resize(static_cast<std::size_t>(hitLevel) + 1);
                    if (selectable && (d->items[static_cast<std::size_t>(hitItem)].flags & MF_POPUP) != 0) {
                        OpenNested(static_cast<std::size_t>(hitLevel), false);
                    }
                    Dirty();
                }
            }
            break;
        case K::MouseDown:
            if (onBar) {
                int index = barItemAt(e.x);
                // A press on the entry whose pull-down is open closes the menu, as does one on the
                // empty part of the bar.
                if (index < 0 || (index == session.barIndex && !session.levels.empty())) {
                    MenuCloseAll();
                } else {
                    session.barIndex = index;
                    session.keyboard = false;
                    OpenBarPopup(false);
                }
            } else if (hitLevel < 0) {
                MenuCloseAll();  // the click that closes the menu goes nowhere else
            }
            break;
        case K::MouseUp:
            // Items are chosen on release, not on press, so one can press on the bar, drag down
            // and let go over an item. Activate ignores separators and greyed items.
            if (!onBar && hitLevel >= 0 && hitItem >= 0) Activate(static_cast<std::size_t>(hitLevel), hitItem, false);
            break;
        default: break;
    }
    return true;
}

void MenuDrawBar(Window* top, Surface* frame) {
    HDC dc = CreateSurfaceDC(frame);
    if (dc == nullptr) return;
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    FillSolid(dc, RECT{0, 0, frame->width, kMenuBarHeight}, kFace);
    MenuData* bar = FindMenu(top->menu);
    // The same rectangles that the mouse code tests, so each entry reacts exactly where it is
    // painted.
    std::vector<RECT> rects = BarRects(top);
    const MenuSession& session = Session();
    for (std::size_t i = 0; bar != nullptr && i < rects.size(); ++i) {
        const MenuItem& item = bar->items[i];
        // The entry is lit only in the window that owns the session; bars of other windows are
        // drawn plain.
        bool lit = session.active && session.window == top->handle && static_cast<int>(i) == session.barIndex;
        if (lit) FillSolid(dc, rects[i], kHighlight);
        COLORREF colour = !Enabled(item) ? kGrayText : (lit ? kHighlightText : kText);
        DrawLabel(dc, item.text, rects[i].left + kBarPadding, 2, colour);
    }
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    DeleteDC(dc);
}

// The frame areas covered by open pull-downs, outermost first; empty when the session is closed or
// belongs to another window.
std::vector<RECT> MenuOverlayRects(Window* top) {
    std::vector<RECT> rects;
    const MenuSession& session = Session();
    if (!session.active || session.window != top->handle) return rects;
    for (const Level& l : session.levels) rects.push_back(l.rect);
    return rects;
}

void MenuDrawOverlays(Window* top, Surface* frame, const RECT&) {
    const MenuSession& session = Session();
    if (!session.active || session.window != top->handle) return;
    HDC dc = CreateSurfaceDC(frame);
    if (dc == nullptr) return;
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    // Outermost first, so nested pull-downs end up on top. The rectangle argument is not used:
    // each open level is painted whole.
    for (const Level& l : session.levels) DrawLevel(dc, l);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    DeleteDC(dc);
}

}  // namespace detail

namespace Testing {

using namespace detail;

// Also true while the bar alone is selected and no pull-down is showing.
bool MenuIsOpen(HWND topLevel) { return MenuIsActive() && Session().window == topLevel; }

bool MenuBarItemRect(HWND topLevel, const std::u16string& text, RECT* rect) {
    Window* w = Find(topLevel);
    MenuData* bar = w != nullptr ? FindMenu(w->menu) : nullptr;
    if (bar == nullptr || rect == nullptr) return false;
    std::vector<RECT> rects = BarRects(w);
    for (std::size_t i = 0; i < bar->items.size(); ++i) {
        // Compared with the text as it was appended, so the "&" marks have to be included. The
        // first match is returned.
        if (bar->items[i].text == text) {
            *rect = rects[i];
            return true;
        }
    }
    return false;
}

bool OpenMenuItemRect(HWND topLevel, const std::u16string& text, RECT* rect) {
    const MenuSession& session = Session();
    if (!MenuIsOpen(topLevel) || rect == nullptr) return false;
    // Deepest pull-down first, so when a text occurs twice the innermost open one is found.
    for (auto it = session.levels.rbegin(); it != session.levels.rend(); ++it) {
        MenuData* d = FindMenu(it->menu);
        for (std::size_t i = 0; d != nullptr && i < d->items.size(); ++i) {
            if (d->items[i].text != text) continue;
            // The same row geometry as in DrawLevel, including the 2 pixel inset, so a click
            // inside the result lands on the item.
            int top = it->rect.top + ItemTop(d, static_cast<int>(i));
            *rect = RECT{it->rect.left + 2, top, it->rect.right - 2, top + ItemHeightOf(d->items[i])};
            return true;
        }
    }
    return false;
}

}  // namespace Testing

}  // namespace Host
