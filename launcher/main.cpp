#include "app.h"

#include "platform/output.h"
#include "platform/report.h"

int main() {
    platform::ignoreBrokenPipeSignal();
    return platform::runProgram(kerrow::main);
}
