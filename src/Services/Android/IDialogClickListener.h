#pragma once

namespace Services::Android {

// Receives the click on a dialog button; `which` is the platform's button code.
class IDialogClickListener {
public:
    virtual ~IDialogClickListener() = default;
    virtual void OnClick(int which) = 0;
};

}  // namespace Services::Android
