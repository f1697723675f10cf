// Read-only access to the default values of keys under the classes root, the place where the
// system keeps file associations: HKEY_CLASSES_ROOT of the Windows registry.
//
// Elsewhere the desktop's MIME associations stand in for it: the default value of the key ".html"
// is the desktop file id of the default application for text/html, and the default value of the
// key "<desktop file id>\shell\open\command" is that application's command line in the Windows
// form, with the program in double quotes and "%1" where the document goes.
#pragma once

#include "platform/errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Value types, numbered as the registry numbers them.
enum class RegistryValueType : std::uint32_t {
    none = 0,
    string = 1,         // REG_SZ: UTF-16LE text with a terminating NUL
    expandString = 2,   // REG_EXPAND_SZ: the same, holding unexpanded %VARIABLE% references
    binary = 3,         // REG_BINARY
    dword = 4,          // REG_DWORD: 32 bits, least significant byte first
    dwordBigEndian = 5, // REG_DWORD_BIG_ENDIAN
    link = 6,           // REG_LINK
    multiString = 7,    // REG_MULTI_SZ
    qword = 11,         // REG_QWORD: 64 bits, least significant byte first
};

struct RegistryValue {
    RegistryValueType type = RegistryValueType::none;
    std::vector<std::uint8_t> data; // the raw bytes, as the registry holds them
};

// A key or value that cannot be opened or read; code() is the system's error code (2 for one that
// does not exist: ERROR_FILE_NOT_FOUND, and ENOENT where the stand-in serves).
class RegistryError : public Error {
  public:
    RegistryError(const std::string& message, int code,
                  std::source_location where = std::source_location::current());
    int code() const noexcept { return code_; }

  private:
    int code_;
};

// A key under the classes root, opened for reading (KEY_READ) while the object lives.
class ClassesRootKey {
  public:
    // Raises RegistryError when the key does not exist or cannot be opened.
    explicit ClassesRootKey(std::string name);
    ~ClassesRootKey();
    ClassesRootKey(const ClassesRootKey&) = delete;
    ClassesRootKey& operator=(const ClassesRootKey&) = delete;

    const std::string& name() const noexcept { return name_; }

    // The type of the key's default value (the value with the empty name). Raises RegistryError
    // when the key has no default value. Each call looks again.
    RegistryValueType defaultValueType() const;

    // The key's default value, type and data: read into 8 bytes first, and once more into a
    // buffer of the size the system reports when it holds more. Raises RegistryError when it
    // cannot be read.
    RegistryValue readDefaultValue() const;

  private:
    std::string name_;
    void* handle_ = nullptr; // the system's handle of the open key, where it has one
};

} // namespace platform
