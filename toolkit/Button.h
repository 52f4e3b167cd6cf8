// A push button, optionally owner-drawn with a picture or an icon.
#pragma once

#include <string>

#include "platform/window/Window.h"
#include "toolkit/Child.h"
#include "toolkit/CommandElement.h"

namespace VeskUtility {

class Drawing;

class Button : public Child, public CommandElement {
public:
    Button(GUIElement* parentForm, const std::string& caption);

    void Create() override;
    // Draws the picture or icon for the current state and returns where the text starts
    // (0: no picture, the text is centred).
    virtual int DrawImage(Drawing& drawing, const Host::RECT& item);

    // Paints an owner-drawn button from its draw-item record.
    void DrawItem(const Host::DRAWITEMSTRUCT& record);

    bool ownerDraw = false;
    Host::HBITMAP image = nullptr;          // picture while enabled, not owned
    Host::HBITMAP imageDisabled = nullptr;  // picture while disabled, not owned
    Host::HICON iconPicture = nullptr;      // icon while enabled, not owned
    Host::HICON iconDisabled = nullptr;     // icon while disabled, not owned
};

}  // namespace VeskUtility
