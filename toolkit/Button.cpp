/*
 * Creates a push button and, when it is owner-drawn, paints it from a draw-item record. Create
 * turns the ownerDraw and enabled flags into window styles and leaves the window itself to the
 * Child helpers. DrawItem puts the lent device context into a short-lived Drawing and paints
 * background, border, picture, text and focus frame in that order. DrawImage decides where the
 * text begins.
 */
#include "toolkit/Button.h"

#include "assets/TextUtil.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/Drawing.h"
#include "toolkit/FontSpec.h"

namespace VeskUtility {

namespace {

constexpr Host::COLORREF kDisabledText = 0x969696;
constexpr Host::COLORREF kDisabledBorder = 0x696969;

// Height field of the font currently selected into dc.
int CurrentFontHeight(Host::HDC dc) {
    FontSpec systemFont;
    // Selecting another font is how the current one is learned: SelectObject hands back the font
    // it displaced. That font goes back in before systemFont leaves scope.
    Host::HGDIOBJ previous = Host::SelectObject(dc, systemFont.GetFont());
    if (previous == nullptr) return 0;
    Host::LOGFONTW current{};
    Host::GetObjectW(previous, static_cast<int>(sizeof(current)), &current);
    Host::SelectObject(dc, previous);
    return current.lfHeight;
}

}  // namespace

Button::Button(GUIElement* parentForm, const std::string& caption) {
    parent = parentForm;
    text = ToWide(caption);
    width = 80;
    height = 30;
    kind = "button";
}

void Button::Create() {
    // CreateControlWindow sets created even on failure, so a button whose window could not be made
    // is not tried again here.
    if (created) return;
    Host::DWORD style = Host::WS_CHILD | Host::WS_VISIBLE | Host::WS_TABSTOP;
    style |= ownerDraw ? Host::BS_OWNERDRAW : Host::BS_PUSHBUTTON;
    if (!enabled) style |= Host::WS_DISABLED;
    CreateControlWindow(u"Button", style, 0);
    FinishControl();
}

int Button::DrawImage(Drawing& drawing, const Host::RECT& item) {
    int h = item.bottom - item.top;
    Host::HBITMAP picture = enabled ? image : imageDisabled;
    if (picture != nullptr) {
        Host::BITMAP info{};
        Host::GetObjectW(picture, static_cast<int>(sizeof(info)), &info);
        drawing.DrawMaskedBitmap(item.left + 5, (h - info.bmHeight) / 2, info.bmWidth, info.bmHeight, picture);
        // With item.left at 0, a picture 16 pixels wide is drawn at 5 and the text starts at 16 +
        // 8 = 24, which leaves a gap of 3.
        return item.left + info.bmWidth + 8;
    }
    Host::HICON icon = enabled ? iconPicture : iconDisabled;
    if (icon == nullptr) return 0;
    if (drawing.dc != nullptr) {
        Host::DrawIconEx(drawing.dc, item.left + 5, (h - 32) / 2, icon, 32, 32, 0, nullptr,
                         Host::DI_NORMAL | Host::DI_COMPAT);
    }
    return item.left + 40;
}

void Button::DrawItem(const Host::DRAWITEMSTRUCT& record) {
    // The device context is only lent by the message.
    Drawing drawing(this);
    drawing.dc = record.hDC;

    const Host::RECT& item = record.rcItem;
    int w = item.right - item.left;
    int h = item.bottom - item.top;
    Host::COLORREF textColour = Host::GetTextColor(record.hDC);

    int textTop = (h - CurrentFontHeight(record.hDC)) / 2;
    if (textTop < 0) textTop = 0;

    drawing.FillBox(0, 0, item.left, item.top, w, h, Host::GetBkColor(record.hDC));

    Host::COLORREF border = textColour;
    if ((record.itemState & Host::ODS_DISABLED) != 0) {
        textColour = kDisabledText;
        border = kDisabledBorder;
    } else if ((record.itemState & Host::ODS_SELECTED) != 0) {
        // Inverts each colour channel, so black text gives a white border. No byte borrows from
        // the next, because none exceeds 0xFF.
        border = 0xFFFFFF - textColour;
    }
    drawing.OutlineBox(item.left, item.top, w, h, border);

    int offset = DrawImage(drawing, item);
    drawing.WriteText(offset > 0 ? 0 : 2, w - offset, offset, textTop, h, ToWide(GetTextNarrow()), textColour, nullptr);

    if ((record.itemState & Host::ODS_FOCUS) != 0) {
        Host::RECT focus{item.left + 3, item.top + 3, item.right - 3, item.bottom - 3};
        Host::DrawFocusRect(record.hDC, &focus);
    }
    // The destructor still deletes the memory contexts made for the picture, but it must not find
    // the lent context here.
    drawing.dc = nullptr;
}

}  // namespace VeskUtility
