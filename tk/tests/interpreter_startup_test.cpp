// Creating interpreters: the command sets, and Tcl's script library with and without the fallback.
#include "platform/codepage.h"
#include "testsupport/tcl_eval.h"
#include "tk/interpreter_startup.h"

#include "testsupport/environment.h"
#include "testsupport/expect_throw.h"
#include "testsupport/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

bool hasCommand(Tcl_Interp* interp, const std::string& name) {
    return testsupport::evaluate(interp, "info commands " + name).result == name;
}

TEST(TclInterpreter, SafeSetKeepsCalculationAndDropsWhatReachesTheSystem) {
    tk::OwnedInterpreter full = tk::createTclInterpreter(tk::CommandSet::full);
    tk::OwnedInterpreter safe = tk::createTclInterpreter(tk::CommandSet::safe);
    for (const char* kept : {"expr", "proc", "if", "return"}) {
        EXPECT_TRUE(hasCommand(safe.get(), kept)) << kept;
    }
    for (const char* dropped : {"exec", "open", "file", "socket", "source", "cd"}) {
        EXPECT_TRUE(hasCommand(full.get(), dropped)) << dropped;
        EXPECT_FALSE(hasCommand(safe.get(), dropped)) << dropped;
    }
    // Bare: no script library was read, so no procedures of its own are defined.
    EXPECT_EQ(testsupport::evaluate(full.get(), "info procs").result, "");
}

// Points TCL_LIBRARY at a script library that Tcl cannot use while the object lives: its init.tcl
// fails, and breaks "source" first, so that the installed library Tcl tries next fails too.
class UnusableTclLibrary : public testing::Test {
  protected:
    void SetUp() override {
        folder_.write("init.tcl", "proc source args {error \"library made unusable by the test\"}\n"
                                  "error \"library made unusable by the test\"\n");
        environment_.set("TCL_LIBRARY", folder_.path().string());
    }

    // A program whose folder holds its script library (the Windows build's layout) uses it
    // before TCL_LIBRARY; the cases that need Tcl's own search run where there is none.
    static bool libraryBesideProgram() { return tk::scriptLibraryBesideProgram().has_value(); }

  private:
    testsupport::TemporaryFolder folder_{"tcl-"};
    testsupport::ScopedEnvironment environment_; // put back before the folder goes
};

TEST_F(UnusableTclLibrary, WithoutFallbackTclCannotStart) {
    if (libraryBesideProgram()) {
        GTEST_SKIP() << "the script library beside the program comes before TCL_LIBRARY";
    }
    using ::testing::AllOf, ::testing::HasSubstr, ::testing::StartsWith;
    EXPECT_THROW_MSG(tk::createTkInterpreter(tk::LibraryFallback::none), tk::InterpreterError,
                     AllOf(StartsWith("Tcl interpreter could not be initialised. "),
                           HasSubstr("library made unusable by the test")));
}

TEST_F(UnusableTclLibrary, TheBuildMachinesLibraryStandsIn) {
    if (libraryBesideProgram()) {
        GTEST_SKIP() << "the script library beside the program comes before TCL_LIBRARY";
    }
    tk::OwnedInterpreter interp = tk::createTkInterpreter(tk::LibraryFallback::buildLibrary);
    EXPECT_EQ(testsupport::evaluate(interp.get(), "info library").result, TAVRELO_TCL_LIBRARY);
    EXPECT_EQ(testsupport::evaluate(interp.get(), "winfo exists .").result, "1");
}

// The folder a user copies holds lib/tcl8.6 and lib/tk8.6 beside the programs, and they work
// wherever that folder is, whatever TCL_LIBRARY says, with the system's character set (which Tcl
// can read only from the encodings in that library).
TEST_F(UnusableTclLibrary, TheLibrariesBesideTheProgramComeFirst) {
    const std::optional<std::string> library = tk::scriptLibraryBesideProgram();
    if (!library) {
        GTEST_SKIP() << "the program's folder holds no script library";
    }
    tk::OwnedInterpreter interp = tk::createTkInterpreter(tk::LibraryFallback::none);
    EXPECT_EQ(testsupport::evaluate(interp.get(), "info library").result, *library);
    EXPECT_EQ(testsupport::evaluate(interp.get(), "set tk_library").result,
              testsupport::evaluate(interp.get(), "file join [file dirname [info library]] tk8.6")
                  .result);
    EXPECT_EQ(testsupport::evaluate(interp.get(), "winfo exists .").result, "1");
    std::string charset = platform::localeCharset();
    std::transform(charset.begin(), charset.end(), charset.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(testsupport::evaluate(interp.get(), "encoding system").result, charset);
}

} // namespace
