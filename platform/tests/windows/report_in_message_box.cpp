// Reports an error that leaves main through the system's message box, as the programs do: the
// message box test finds the box, reads it and closes it from outside. The error's type is the
// test's own, so that its caption names no box of another program.
#include "platform/errors.h"
#include "platform/report.h"

namespace message_box_test {

class ReportedError : public platform::FileError {
  public:
    using FileError::FileError;
};

} // namespace message_box_test

int main() {
    platform::installErrorPresenter(platform::systemErrorPresenter());
    return platform::runProgram([]() -> int {
        throw message_box_test::ReportedError("C:\\配置\\bin\\Kerrow.config: File not found.");
    });
}
