#pragma once

#include <memory>
#include <string>

#include "Services/Android/IDialogClickListener.h"

namespace Services::Android {

// The platform's alert dialog builder. A button without a listener only closes the dialog.
class IAlertDialogBuilder {
public:
    // The platform's codes for the two buttons, passed to listeners as `which`.
    static constexpr int ButtonPositive = -1;
    static constexpr int ButtonNegative = -2;

    virtual ~IAlertDialogBuilder() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetPositiveButton(const std::string& text, std::shared_ptr<IDialogClickListener> listener) = 0;
    virtual void SetNegativeButton(const std::string& text, std::shared_ptr<IDialogClickListener> listener) = 0;
    virtual void Show() = 0;
};

}  // namespace Services::Android
