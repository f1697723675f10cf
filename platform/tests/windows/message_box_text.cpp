// Prints the text of the message box whose caption is the argument, as UTF-8: the message box test
// finds the box with xdotool, which cannot read a window's text. Exit status 2 when there is no
// such box.
#include "platform/unicode.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: message_box_text <caption>\n", stderr);
        return 2;
    }
    const std::optional<std::u16string> caption = platform::decodeUtf8(argv[1]);
    // A message box is a dialog of the class "#32770"; its text is the static control 0xFFFF.
    HWND box = FindWindowW(L"#32770", reinterpret_cast<const wchar_t*>(caption->c_str()));
    if (box == nullptr) {
        return 2;
    }
    wchar_t text[16384] = {};
    const UINT length = GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
    const std::optional<std::string> utf8 =
        platform::encodeUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
    _setmode(_fileno(stdout), _O_BINARY); // the text as it is, line feeds and all
    std::fwrite(utf8->data(), 1, utf8->size(), stdout);
    return 0;
}
