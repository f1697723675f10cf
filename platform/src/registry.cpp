// Default values of keys under the classes root. Only code that holds on every system stands here;
// what a key holds comes from posix/registry.inc.
#include "platform/registry.h"

#include "platform/text.h"

#include <cerrno>
#include <optional>

namespace platform {

namespace {

// What a key holds: whether it exists and its default value, if it has one.
struct KeyContent {
    bool exists = false;
    std::optional<RegistryValue> defaultValue;
};

// Supplied by the system's file: looks the key up afresh.
KeyContent lookUp(std::string_view name);

[[noreturn]] void raiseMissing(const std::string& what) {
    throw RegistryError(what + ": " + systemErrorText(ENOENT), ENOENT);
}

} // namespace

RegistryError::RegistryError(const std::string& message, int code, std::source_location where)
    : Error(message, where), code_(code) {}

ClassesRootKey::ClassesRootKey(std::string name) : name_(std::move(name)) {
    if (!lookUp(name_).exists) {
        raiseMissing("Registry key \"" + name_ + "\"");
    }
}

RegistryValueType ClassesRootKey::defaultValueType() const {
    return readDefaultValue().type;
}

RegistryValue ClassesRootKey::readDefaultValue() const {
    KeyContent content = lookUp(name_);
    if (!content.defaultValue) {
        raiseMissing("Default value of registry key \"" + name_ + "\"");
    }
    return *content.defaultValue;
}

} // namespace platform

#include "posix/registry.inc"
