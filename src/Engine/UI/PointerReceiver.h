#pragma once

namespace Engine {

// A component that reacts to the pointer (a button): the pointer service finds the first one on the tapped element
// or above it and tells it what the pointer did. A click is a press and a release on the same receiver.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;

    // Whether it takes presses now (a disabled button does not, but still stops the tap).
    virtual bool AcceptsPointer() const { return true; }
    // Whether a press makes it the selected element.
    virtual bool IsSelectable() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    virtual void OnSelected() {}
    virtual void OnDeselected() {}
};

}  // namespace Engine
