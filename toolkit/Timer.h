// A periodic tick delivered to the parent form as WM_TIMER with the timer's identifier.
#pragma once

#include "toolkit/Child.h"

namespace VeskUtility {

class Timer;

using TickHandler = void (*)(Timer* timer);

class Timer : public Child {
public:
    explicit Timer(GUIElement* parentForm);
    // Stops a running timer.
    ~Timer() override;

    // Makes the invisible window that holds the identifier.
    void Create() override;
    Timer* AsTimer() override { return this; }
    // Both do nothing when already in that state.
    void Start();
    void Stop();

    bool running = false;
    int interval = 20;  // milliseconds
    TickHandler onTick = nullptr;
};

}  // namespace VeskUtility
