// A standard control's state, kept in its window's first extra slot: attached at WM_NCCREATE,
// read by every later message, freed at WM_NCDESTROY. A window that is gone, or whose state
// went with its WM_NCDESTROY, reads as having none, so a handler that may have destroyed its
// own window looks its state up again instead of keeping the pointer.
#pragma once

#include "platform/HostTypes.h"
#include "platform/window/Window.h"

namespace Host::detail {

// The extra bytes every standard control class reserves, and where its state sits in them.
constexpr int kControlStateSlot = 0;
constexpr int kControlExtraBytes = static_cast<int>(sizeof(LONG_PTR));

template <typename T>
class ControlState {
public:
    // A fresh state in the window's slot (one it had before is freed); null when the window
    // has no slot for it.
    static T* Attach(HWND window) {
        Free(window);
        Node* node = new Node;
        node->window = window;
        if (!WriteSlot(window, node)) {
            delete node;
            return nullptr;
        }
        Link(node);
        return &node->state;
    }

    // The window's state; null when it has none.
    static T* Get(HWND window) {
        Node* node = ReadSlot(window);
        return node != nullptr ? &node->state : nullptr;
    }

    // Frees the window's state and empties its slot; a second call finds nothing.
    static void Free(HWND window) {
        Node* node = ReadSlot(window);
        if (node == nullptr) return;
        WriteSlot(window, nullptr);
        Unlink(node);
        delete node;
    }

    // Calls visit(window, state) for every state alive, oldest first. A visit may free the
    // state it is given, not another one.
    template <typename Visit>
    static void ForEach(Visit visit) {
        for (Node* node = Nodes().first; node != nullptr;) {
            Node* next = node->next;
            visit(node->window, node->state);
            node = next;
        }
    }

private:
    struct Node {
        T state{};
        HWND window = nullptr;
        Node* previous = nullptr;
        Node* next = nullptr;
    };

    // Every state alive, so that a window the tests wipe without its WM_NCDESTROY
    // (Testing::Reset) still has its state freed at exit.
    struct Live {
        Node* first = nullptr;
        Node* last = nullptr;
        ~Live() {
            while (first != nullptr) {
                Node* next = first->next;
                delete first;
                first = next;
            }
        }
    };

    static Live& Nodes() {
        static Live live;
        return live;
    }

    static void Link(Node* node) {
        Live& live = Nodes();
        node->previous = live.last;
        if (live.last != nullptr)
            live.last->next = node;
        else
            live.first = node;
        live.last = node;
    }

    static void Unlink(Node* node) {
        Live& live = Nodes();
        if (node->previous != nullptr)
            node->previous->next = node->next;
        else
            live.first = node->next;
        if (node->next != nullptr)
            node->next->previous = node->previous;
        else
            live.last = node->previous;
    }

    // The slot is read and written without touching the last-error code: a control's
    // messages leave it as the caller set it.
    static Node* ReadSlot(HWND window) {
        DWORD saved = GetLastError();
        LONG_PTR value = GetWindowLongPtrW(window, kControlStateSlot);
        SetLastError(saved);
        return reinterpret_cast<Node*>(value);
    }

    static bool WriteSlot(HWND window, Node* node) {
        DWORD saved = GetLastError();
        SetLastError(ERROR_SUCCESS);
        SetWindowLongPtrW(window, kControlStateSlot, reinterpret_cast<LONG_PTR>(node));
        bool written = GetLastError() == ERROR_SUCCESS;
        SetLastError(saved);
        return written;
    }
};

}  // namespace Host::detail
