// The folders of the XDG Base Directory specification, read from the environment on every call.
#pragma once

#include <string>
#include <vector>

namespace platform::xdg {

// $XDG_CONFIG_HOME, default $HOME/.config.
std::string configHome();
// $XDG_CONFIG_DIRS, default /etc/xdg.
std::vector<std::string> configDirs();
// $XDG_DATA_HOME, default $HOME/.local/share.
std::string dataHome();
// $XDG_DATA_DIRS, default /usr/local/share and /usr/share.
std::vector<std::string> dataDirs();

// The names in $XDG_CURRENT_DESKTOP, lower-cased, in their order.
std::vector<std::string> currentDesktops();

} // namespace platform::xdg
