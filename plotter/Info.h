// The help window: product and version, usage help, about lines and release date, with links that
// open the publisher's pages in the default web browser.
#pragma once

#include "tk/controls.h"
#include "tk/windows.h"

#include <memory>
#include <string>
#include <string_view>

namespace tavrelo {

using tk::CallbackArgs;

// The pages behind the window's three links.
inline constexpr std::string_view helpPageAddress = "https://tavrelo.example.org/help";
inline constexpr std::string_view homePageAddress = "https://quobel.example.org/notes";
inline constexpr std::string_view downloadPageAddress = "https://tavrelo.example.org/download";

class infoWindow;

// What the callbacks of one help window share; it lives as long as any of them is registered.
struct InfoContext {
    std::shared_ptr<infoWindow> window;
    std::string browserPath; // the default browser's program, found once per window

    void openHelpPage(CallbackArgs args);
    void openHomePage(CallbackArgs args);
    void openDownloadPage(CallbackArgs args);
    // The OK button's command: destroys the window with everything in it.
    void closeInfoWindow(CallbackArgs args);
};

// A fixed-size, non-modal top-level window below "."; the constructor shows it and gives it its
// title, the second construction phase (run by tk::make) builds its content.
class infoWindow : public tk::Window {
  public:
    infoWindow();
    // Raises BrowserLookupError when the default browser cannot be found; the window then stays
    // as far as it was built: text and link styling, but links without action, no read-only
    // switch and no OK button.
    void afterCreate() override;
};

// Builds one more help window and returns it (the Help button drops it; tests look inside).
std::shared_ptr<infoWindow> openInfoWindow();

// The Help button's command.
void onHelp(CallbackArgs args);

} // namespace tavrelo
