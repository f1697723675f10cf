// The Help button's browser lookup on a large desktop: many listed ids that are not installed,
// hundreds of desktop entries in nested folders, and folders linked into themselves.
#include "browser.h"

#include "testsupport/xdg_fixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// 2,000 ids that no folder installs, listed before the installed browser; the given number of
// desktop entries in 10 sub-folders of each of two applications folders.
void writeLargeDesktop(const testsupport::XdgFolders& xdg, int entriesPerFolder) {
    std::string defaults = "[Default Applications]\ntext/html=";
    for (int i = 0; i < 2000; ++i) {
        defaults += "unknown-" + std::to_string(i) + ".desktop;";
    }
    xdg.write("config/mimeapps.list", defaults + "vendor-web.desktop\n");
    for (const char* folder : {"share1", "share2"}) {
        for (int i = 0; i < entriesPerFolder; ++i) {
            xdg.writeDesktopEntry(
                folder, "group" + std::to_string(i % 10) + "/app" + std::to_string(i) + ".desktop",
                "/usr/bin/app %u");
        }
    }
    xdg.writeDesktopEntry("share2", "vendor/web.desktop", "/usr/bin/web %u");
}

// Every sub-folder also links back to its applications folder and to itself.
void addSymlinkLoops(const testsupport::XdgFolders& xdg) {
    for (const char* folder : {"share1", "share2"}) {
        fs::path applications = xdg.root() / folder / "applications";
        for (int i = 0; i < 10; ++i) {
            fs::path group = applications / ("group" + std::to_string(i));
            fs::create_directory_symlink(applications, group / "up");
            fs::create_directory_symlink(group, group / "self");
        }
    }
}

void lookUpBrowser(benchmark::State& state, bool withLoops) {
    testsupport::XdgFolders xdg;
    writeLargeDesktop(xdg, static_cast<int>(state.range(0)));
    if (withLoops) {
        addSymlinkLoops(xdg);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavrelo::findDefaultBrowser());
    }
}

void browserLookupUnknownIds(benchmark::State& state) {
    lookUpBrowser(state, false);
}
BENCHMARK(browserLookupUnknownIds)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void browserLookupSymlinkLoops(benchmark::State& state) {
    lookUpBrowser(state, true);
}
BENCHMARK(browserLookupSymlinkLoops)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
