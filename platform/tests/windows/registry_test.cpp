// The classes root on Windows: values written with reg.exe, read back with the registry API.
#include "platform/registry.h"

#include "testsupport/windows/registry_keys.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

namespace {

using namespace std::string_view_literals;
using platform::ClassesRootKey;
using platform::RegistryError;
using platform::RegistryValue;
using platform::RegistryValueType;
using Bytes = std::vector<std::uint8_t>;

Bytes utf16Data(std::u16string_view text) {
    Bytes data;
    for (char16_t unit : text) {
        data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return data;
}

int errorCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RegistryError& error) {
        return error.code();
    }
    return 0;
}

// Values short enough for the first read into 8 bytes, and longer ones that need the second.
// (REG_DWORD_BIG_ENDIAN is left out: Wine's reg.exe stores its number least significant byte
// first; the byte order of its data is tested where the data is read as text.)
TEST(ClassesRootKey, ReadsTheDefaultValueAsTheRegistryHoldsIt) {
    testsupport::ClassesRootKeys keys;
    const struct {
        const char* type;
        std::string data;
        RegistryValueType expectedType;
        Bytes expectedData;
    } cases[] = {
        {"REG_SZ", "abc", RegistryValueType::string, utf16Data(u"abc\0"sv)},
        {"REG_SZ", "", RegistryValueType::string, utf16Data(u"\0"sv)},
        {"REG_SZ", "\"C:\\Program Files\\Web\\web.exe\" -url \"%1\"", RegistryValueType::string,
         utf16Data(u"\"C:\\Program Files\\Web\\web.exe\" -url \"%1\"\0"sv)},
        {"REG_EXPAND_SZ", "%ProgramFiles%\\web.exe", RegistryValueType::expandString,
         utf16Data(u"%ProgramFiles%\\web.exe\0"sv)},
        {"REG_DWORD", "305419896", RegistryValueType::dword, {0x78, 0x56, 0x34, 0x12}},
        {"REG_QWORD", "0x8000000000000001", RegistryValueType::qword, {1, 0, 0, 0, 0, 0, 0, 0x80}},
        {"REG_BINARY",
         "0102030405060708090A",
         RegistryValueType::binary,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    int index = 0;
    for (const auto& each : cases) {
        const std::string name = keys.name(std::to_string(index++));
        keys.setDefault(name, each.type, each.data);
        ClassesRootKey key(name);
        EXPECT_EQ(key.name(), name);
        EXPECT_EQ(key.defaultValueType(), each.expectedType) << each.type;
        RegistryValue value = key.readDefaultValue();
        EXPECT_EQ(value.type, each.expectedType) << each.type;
        EXPECT_EQ(value.data, each.expectedData) << each.type << " " << each.data;
    }
}

TEST(ClassesRootKey, MissingKeysAndValuesFailWithTheSystemsCode) {
    testsupport::ClassesRootKeys keys;
    const std::string missing = keys.name("missing");
    EXPECT_EQ(errorCodeOf([&] { ClassesRootKey key(missing); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(errorCodeOf([&] { ClassesRootKey key(missing + "\\shell\\open\\command"); }),
              ERROR_FILE_NOT_FOUND);

    const std::string named = keys.name("named");
    keys.setNamed(named, "other", "x");
    ClassesRootKey key(named);
    EXPECT_EQ(errorCodeOf([&] { key.defaultValueType(); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(errorCodeOf([&] { key.readDefaultValue(); }), ERROR_FILE_NOT_FOUND);
}

// A key below another is named with "\" as the registry does, and found whatever the case of its
// letters.
TEST(ClassesRootKey, SubkeysAreNamedWithBackslashes) {
    testsupport::ClassesRootKeys keys;
    const std::string program = keys.name("program");
    keys.setDefault(program + "\\shell\\open\\command", "REG_SZ", "\"C:\\web.exe\" \"%1\"");
    EXPECT_EQ(ClassesRootKey(program + "\\Shell\\Open\\Command").readDefaultValue().data,
              utf16Data(u"\"C:\\web.exe\" \"%1\"\0"sv));
}

} // namespace
