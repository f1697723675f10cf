// The top-level error report's message box, for a program's main to install as the report's
// presenter: platform::installErrorPresenter(tk::showErrorMessageBox).
#pragma once

#include <string>

namespace tk {

// Shows a modal error message box with the caption as its title: the system's own where it has one
// (platform::systemErrorPresenter; the build then compiles no Tk box, so that a program needs Tcl
// and Tk only where it uses them), otherwise a Tk dialog in an interpreter of its own, which does
// nothing when no display can be opened and cuts a text taller than the screen to its start, with
// a line saying that the full report is on standard error. Returns once the box is closed.
void showErrorMessageBox(const std::string& caption, const std::string& text);

} // namespace tk
