// libFuzzer target: any configuration text yields entries or a reader error, never a crash or hang.
#include "app.h"
#include "xml_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& app : kerrow::readEntries(text)) {
            // The texts are copies: they must not point back into the input.
            volatile std::size_t length = app->cmd.size() + app->args.size();
            (void)length;
        }
    } catch (const kerrow::TagError&) {
    } catch (const kerrow::MalformedXmlError&) {
    }
    return 0;
}
