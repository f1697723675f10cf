// The error message box where the system has one of its own: the platform layer shows it.
#include "tk/error_box.h"

#include "platform/report.h"

namespace tk {

void showErrorMessageBox(const std::string& caption, const std::string& text) {
    if (platform::ErrorPresenter systemBox = platform::systemErrorPresenter()) {
        systemBox(caption, text);
    }
}

} // namespace tk
