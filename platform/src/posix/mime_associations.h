// The desktop's default application for a MIME type (freedesktop.org "Association between MIME
// types and applications" rules of the XDG desktop).
#pragma once

#include <optional>
#include <string>

namespace platform::xdg {

// The desktop file id of the default application for the type: the first installed entry of
// [Default Applications] in the mimeapps.list files, in their order; when there is none, the first
// installed and not removed association from [Added Associations] and the mimeinfo.cache files.
std::optional<std::string> defaultApplicationFor(const std::string& mimeType);

} // namespace platform::xdg
