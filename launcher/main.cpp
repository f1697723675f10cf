#include "app.h"

#include "platform/report.h"

int main() {
    return platform::runProgram(kerrow::main);
}
