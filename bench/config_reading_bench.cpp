// Reading the launcher's configuration: an ordinary file of many entries, and the shape that once
// made reading quadratic, one "Cmd" start tag followed by end tag after end tag. Both are reported
// in bytes per second; the second must not fall far behind the first.
#include "app.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// 10,000 entries of about 160 bytes each, with attributes, entities and both fields.
std::string ordinaryConfiguration() {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Launch>\n";
    for (int entry = 0; entry < 10000; ++entry) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "  <App name=\"tool %05d\"><Cmd>/opt/tools/bin/tool-%05d &amp;&amp; "
                      "echo done</Cmd><Args>--input &quot;/home/user/data/file-%05d.txt&quot; "
                      "--level 3</Args></App>\n",
                      entry, entry, entry);
        text += line;
    }
    return text + "</Launch>\n";
}

// About 1.2 MB: 200,000 end tags that each end the same "Cmd" element again.
std::string repeatedEndTags() {
    std::string text = "<R><App><Cmd>";
    for (int tag = 0; tag < 200000; ++tag) {
        text += "</Cmd>";
    }
    return text;
}

void readConfiguration(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(kerrow::readEntries(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void readOrdinaryEntries(benchmark::State& state) {
    readConfiguration(state, ordinaryConfiguration());
}
BENCHMARK(readOrdinaryEntries)->Unit(benchmark::kMillisecond);

void readRepeatedEndTags(benchmark::State& state) {
    readConfiguration(state, repeatedEndTags());
}
BENCHMARK(readRepeatedEndTags)->Unit(benchmark::kMillisecond);

} // namespace
