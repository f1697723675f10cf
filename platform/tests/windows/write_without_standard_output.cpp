// Writes lines in every form and ends as the programs end, telling in the file named by its
// argument which writes raised: for the output test, which starts it without standard handles.
#include "platform/errors.h"
#include "platform/output.h"
#include "platform/report.h"

#include <fstream>
#include <functional>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::ofstream told(argv[1]);
    auto tell = [&told](const char* name, const std::function<void()>& write) {
        try {
            write();
            told << name << ": nothing\n";
        } catch (const platform::OutputError& error) {
            told << name << ": " << error.what() << "\n";
        }
    };
    tell("checked", [] { platform::writeLine({"a"}); });
    tell("flushed", [] { platform::writeLineAndFlush({"b"}); });
    tell("deferred", [] { platform::writeLineDeferringFailure("c"); });
    return platform::finishStandardOutput(0);
}
