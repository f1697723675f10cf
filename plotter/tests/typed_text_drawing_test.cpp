// Typed text as a hostile user would type it, drawn in the real window: it runs nothing, changes
// nothing for later drawings, ends within the drawing's time, and leaves no curve behind.
#include "command_payload.h"
#include "drawing_fixture.h"

#include "function_text.h"
#include "testsupport/temporary_folder.h"
#include "worker_facts.h"

#include "testsupport/processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using drawing::DrawingTest;
using drawing::Item;
using Clock = std::chrono::steady_clock;
using tavrelo::commandPayload;

class TypedTextDrawingTest : public DrawingTest {
  protected:
    // A later sin(x) draws as in a fresh program: one line of 4000 points, its label at 0.909297.
    // The workers given up on may still be being replaced when it is drawn (for long on a busy
    // machine under the sanitizers, or under Wine); the drawing's time counts once they are ready.
    void expectSineDrawsWhole() {
        draw("sin(x)");
        const std::vector<Item> items = drawnItems();
        const std::vector<Item> lines = ofType(items, "line");
        const std::vector<Item> labels = ofType(items, "text");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].coords.size(), 2 * 4000u);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].coords, (std::vector<double>{170, -90.9297}));
    }

    // Draws the text. The Draw command holds the window until the drawing's deadline at the
    // most; a wall-clock bound far beyond that catches only a hang.
    void drawWithinHangBound(const std::string& boxText) {
        const Clock::time_point start = Clock::now();
        draw(boxText);
        EXPECT_LT(Clock::now() - start, 10 * tavrelo::Application::drawingTimeLimit)
            << "the drawing hung";
    }

    // Workers that left the pool during the last drawing were given up on and have ended: none
    // runs on after its drawing.
    void expectWorkersLeftBehindEnded(const std::vector<platform::ProcessId>& before) {
        const std::vector<platform::ProcessId> after =
            app->getFunctionEvaluator().workerProcesses();
        for (platform::ProcessId worker : before) {
            if (std::find(after.begin(), after.end(), worker) == after.end()) {
                EXPECT_TRUE(testsupport::processEnds(worker)) << "worker " << worker << " runs on";
            }
        }
    }

    std::vector<platform::ProcessId> workers() const {
        return app->getFunctionEvaluator().workerProcesses();
    }
};

// A typed text, named for the test listing.
struct PayloadCase {
    std::string name;
    std::string typed;
};

void PrintTo(const PayloadCase& c, std::ostream* out) {
    *out << c.typed.substr(0, 60);
}

class HostileTextTest : public TypedTextDrawingTest,
                        public testing::WithParamInterface<PayloadCase> {};

TEST_P(HostileTextTest, DrawsNothingAndChangesNothing) {
    const auto countsBefore = app->getFunctionEvaluator().workerCounts();
    drawWithinHangBound(GetParam().typed);
    // Refused before anything was evaluated: the drawing did not wait for its deadline.
    EXPECT_FALSE(app->lastDrawingWasCut());
    EXPECT_EQ(app->getFunctionEvaluator().workerCounts().started, countsBefore.started);
    const std::vector<Item> items = drawnItems();
    ASSERT_EQ(items.size(), 1u); // the label alone
    EXPECT_EQ(items[0].text, tavrelo::functionTextParts(GetParam().typed).at(0));
    EXPECT_EQ(items[0].coords, (std::vector<double>{170, -300}));
    eval("update");
    expectSineDrawsWhole();
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, HostileTextTest,
    testing::Values(
        PayloadCase{"LabelAtSeven", "[{*}\"expr\\t7\"]"},
        PayloadCase{"EndlessLoop", "[{*}\"while\\t1\\t{}\"]"},
        PayloadCase{"LoopAfterTheDrawing", "[{*}\"after\\t0\\t{while\\t1\\t{}}\"]"},
        PayloadCase{"NestedDrawings", "[{*}\"vwait\\tforever\"]"},
        PayloadCase{"RedefinedSine", "[{*}\"proc\\ttcl::mathfunc::sin\\t{y}\\t{return\\t0}\"]"},
        PayloadCase{"RenamedProc", "[{*}\"rename\\tproc\\t{}\"]"},
        PayloadCase{"RenamedExpr", "[{*}\"rename\\texpr\\t{}\"]"},
        PayloadCase{"DeletedMathFunctions", "[{*}\"namespace\\tdelete\\t::tcl::mathfunc\"]"},
        PayloadCase{"TracedExpr", "[{*}\"trace\\tadd\\texecution\\texpr\\tenter\\t{}\"]"},
        PayloadCase{"AliasedSine", "[{*}\"interp\\talias\\t{}\\ttcl::mathfunc::sin\\t{}\\tabs\"]"},
        PayloadCase{"OctalBrackets", "{*}\"\\133\\trename\\tproc\\t{}\\135\""},
        PayloadCase{"FullWidthBrackets", "［{*}\"rename\\tproc\\t{}\"］"},
        PayloadCase{"SampleDigitsCompleteAnEscape",
                    "root(1,\\\"\\\\x\\063\\nrename\\tproc\\t{}\\\\x\\065\\\")"},
        // Tcl's panic on a value over 2 GB, and a stack overflow in its parser: both ended the
        // program.
        PayloadCase{"ValueTooLarge",
                    "[{*}\"string\\trepeat\\t[{*}\"string\\trepeat\\tx\\t99999\"]\\t99999\"]"},
        PayloadCase{"NestedBrackets", std::string(40000, '[') + std::string(40000, ']')}),
    [](const testing::TestParamInfo<PayloadCase>& info) { return info.param.name; });

TEST_F(TypedTextDrawingTest, FilesNamedInPayloadsAreNotCreated) {
    testsupport::TemporaryFolder folder("tavrelo-payload-");
    // Written with "/", which Tcl reads on every system, while a "\" in a Tcl word escapes.
    const std::string file = (folder.path() / "created").generic_string();
    for (const std::string& typed :
         {commandPayload("open " + file + " w"), commandPayload("exec touch " + file),
          commandPayload("file mkdir " + file)}) {
        draw(typed);
        EXPECT_FALSE(std::filesystem::exists(file)) << typed;
    }
    expectSineDrawsWhole();
}

TEST_F(TypedTextDrawingTest, DeepNestingDrawsWithoutCrashing) {
    // Each sample takes a millisecond or more, so the time may end before the last. The calls are
    // shared among the workers, so a cut drawing leaves a gap after each worker's last sample.
    draw(std::string(40000, '(') + "x" + std::string(40000, ')'));
    const std::vector<Item> lines = ofType(drawnItems(), "line");
    ASSERT_GE(lines.size(), 1u);
    if (!app->lastDrawingWasCut()) {
        EXPECT_EQ(lines.size(), 1u);
    }
    EXPECT_EQ(lines[0].coords.at(0), -2000); // from the first sample on
    for (const Item& line : lines) {
        for (std::size_t i = 0; i + 1 < line.coords.size(); i += 2) {
            ASSERT_EQ(line.coords[i + 1], -line.coords[i]) << "the line of y = x";
        }
    }
    draw(std::string(40000, '{') + "x" + std::string(40000, '}'));
    expectSineDrawsWhole();
}

class SlowTextTest : public TypedTextDrawingTest,
                     public testing::WithParamInterface<PayloadCase> {};

TEST_P(SlowTextTest, IsCutByTheDeadlineAndLeavesNothingRunning) {
    const std::vector<platform::ProcessId> before = workers();
    drawWithinHangBound(GetParam().typed);
    EXPECT_TRUE(app->lastDrawingWasCut());
    expectWorkersLeftBehindEnded(before);
    eval("update"); // the window answers
    expectSineDrawsWhole();
    EXPECT_FALSE(app->lastDrawingWasCut());
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SlowTextTest,
    testing::Values(
        // One integer power that Tcl cannot interrupt: minutes for each whole-number sample.
        PayloadCase{"HugeIntegerPower", "x**99999999"},
        // 0.3 seconds for each sample.
        PayloadCase{"BigPowerAtEverySample", "7**999999+x"},
        PayloadCase{"HundredThousandDigits", std::string(100000, '7') + "+x"},
        PayloadCase{"MegabyteOfSums", repeated("x+", 500000) + "x"},
        PayloadCase{"TenThousandParts", repeated("sin(x);", 10000)}),
    [](const testing::TestParamInfo<PayloadCase>& info) { return info.param.name; });

TEST_F(TypedTextDrawingTest, CurveSampledSoFarIsDrawn) {
    // About 10 ms a sample, so the time ends after a few hundred.
    drawWithinHangBound("sin(x)+0*7**100000");
    EXPECT_TRUE(app->lastDrawingWasCut());
    const std::vector<Item> lines = ofType(drawnItems(), "line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].coords.size(), 2u * 10);
    EXPECT_LT(lines[0].coords.size(), 2u * 4000);
    EXPECT_EQ(lines[0].coords[0], -2000); // from the first sample on
}

TEST_F(TypedTextDrawingTest, LaterPartsAreNotDrawnOnceTheTimeIsUp) {
    drawWithinHangBound("x**99999999; x; 1");
    EXPECT_TRUE(app->lastDrawingWasCut());
    const std::vector<Item> items = drawnItems();
    const std::vector<Item> labels = ofType(items, "text");
    ASSERT_EQ(labels.size(), 1u); // the label of the first part alone
    EXPECT_EQ(labels[0].text, "x**99999999");
    for (const Item& line : ofType(items, "line")) {
        EXPECT_EQ(line.fill, "red"); // the first part's samples reached in time (0 to 1)
    }
    EXPECT_EQ(app->getCurveIndex(), 1);
}

TEST_F(TypedTextDrawingTest, APartBeyondTheWorkersMemoryLimitCostsOnlyItself) {
    if (const char* reason = workerfacts::memoryLimitNotShownBecause()) {
        GTEST_SKIP() << reason;
    }
    const std::size_t lostBefore = app->getFunctionEvaluator().workerCounts().lost;
    drawWithinHangBound("sin(x); x<<2**31-1; cos(x)");
    // The workers that tried it ended at once: the drawing went on without waiting for its
    // deadline, and drew the parts around it.
    EXPECT_FALSE(app->lastDrawingWasCut());
    EXPECT_GT(app->getFunctionEvaluator().workerCounts().lost, lostBefore);
    const std::vector<Item> items = drawnItems();
    const std::vector<Item> lines = ofType(items, "line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].fill, "red");
    EXPECT_EQ(lines[0].coords.size(), 2 * 4000u);
    EXPECT_EQ(lines[1].fill, "blue");
    EXPECT_EQ(lines[1].coords.size(), 2 * 4000u);
    const std::vector<Item> labels = ofType(items, "text");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].coords, (std::vector<double>{170, -300})); // the fallback height
    expectSineDrawsWhole();
}

TEST_F(TypedTextDrawingTest, LineOfAPartThatIsNoTagListGoesWithTheNextDrawing) {
    const std::string canvas = app->getPlotCanvas()->path();
    draw("x* \"2\"+1");
    const std::vector<Item> lines = ofType(drawnItems(), "line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tags, std::vector<std::string>{"myFunc"});
    EXPECT_EQ(ofType(drawnItems(), "text").at(0).text, "x* \"2\"+1");

    draw("x");
    EXPECT_EQ(drawnItems().size(), 2u);
    EXPECT_EQ(eval("llength [" + canvas + " find all]"), "164"); // 162 axis items and the two
}

} // namespace
