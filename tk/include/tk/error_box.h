// The top-level error report's message box, for a program's main to install as the report's
// presenter: platform::installErrorPresenter(tk::showErrorMessageBox).
#pragma once

#include <string>

namespace tk {

// Shows a modal error message box with the caption as its title, in a Tk interpreter of its own;
// does nothing when no display can be opened. A text taller than the screen is cut to its start,
// with a line saying that the full report is on standard error. Returns once the box is closed.
void showErrorMessageBox(const std::string& caption, const std::string& text);

} // namespace tk
