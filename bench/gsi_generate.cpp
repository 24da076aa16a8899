// Writes a realistic GSI-16 file of about the given size to standard output:
// a job header, stations (words 84-88), measurement blocks with the words of a
// total station (21, 22, 31, 32, 81-83, 87) and code blocks, lines ending in CR LF.
// With --levelling, a digital level's file instead: lines of BFFB set-ups (a code
// block 41 "?...2", a start height 83, readings 331, 332, 336, 335 with their
// staff distances 32).
//
//   kestrova-gsi-generate [--levelling] MEGABYTES [SEED]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

#include "bench_args.h"

namespace {

void AppendWord(std::string& line, const char* info, long long value) {
  char word[32];
  std::snprintf(word, sizeof word, "%s%c%016lld ", info, value < 0 ? '-' : '+', value < 0 ? -value : value);
  line += word;
}

// A text word: `head` is the word index and its four information characters,
// the sixteen data characters are right-aligned and padded with "0".
void AppendTextWord(std::string& line, const std::string& head, const std::string& text) {
  line += head;
  line += '+';
  line.append(16 - text.size(), '0');
  line += text;
  line += ' ';
}

// The first word of a block: index 11 or 41 with the block number.
std::string BlockHead(const char* index, unsigned block) {
  char head[16];
  std::snprintf(head, sizeof head, "*%s%04u", index, block % 10000);
  return head;
}

// The generator stops at the first block boundary past the target size.
bool Done(std::uint64_t written, std::uint64_t target) { return written >= target; }

// A level's lines of BFFB set-ups, each line from a benchmark of known height.
template <class Uniform, class Emit>
void WriteLevelLines(std::string& line, unsigned& block, std::uint64_t& written, std::uint64_t target, Uniform uniform,
                     Emit emit) {
  for (unsigned run = 1; !Done(written, target); ++run) {
    AppendTextWord(line, BlockHead("41", block), "?..............2");
    emit();
    const std::string benchmark = "BM" + std::to_string(run);
    AppendTextWord(line, BlockHead("11", block), benchmark);
    AppendWord(line, "83..08", uniform(1000000, 50000000));
    emit();
    std::string back = benchmark;
    const long long setUps = uniform(10, 60);
    for (long long setUp = 1; setUp <= setUps && !Done(written, target); ++setUp) {
      const std::string fore = std::to_string(run * 1000 + setUp);
      const long long backReading = uniform(50000, 300000), foreReading = uniform(50000, 300000);
      const long long backDistance = uniform(500000, 3000000), foreDistance = uniform(500000, 3000000);
      for (const auto& [id, word, reading, distance] :
           {std::tuple{back, "331.08", backReading, backDistance},
            std::tuple{fore, "332.08", foreReading, foreDistance},
            std::tuple{fore, "336.08", foreReading + uniform(-3, 3), foreDistance},
            std::tuple{back, "335.08", backReading + uniform(-3, 3), backDistance}}) {
        AppendTextWord(line, BlockHead("11", block), id);
        AppendWord(line, "32...8", distance);
        AppendWord(line, word, reading);
        emit();
      }
      back = fore;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: kestrova-gsi-generate [--levelling] MEGABYTES [SEED]\n"
      "writes a GSI-16 survey (or a level's lines) of about MEGABYTES million bytes to standard output";
  using kestrova::bench::Usage;
  using kestrova::bench::WholeNumber;
  if (kestrova::bench::AsksForHelp(argc, argv)) return Usage(kUsage);
  const bool levelling = argc > 1 && std::string_view(argv[1]) == "--levelling";
  if (levelling) {
    --argc;
    ++argv;
  }
  if (argc < 2 || argc > 3) return Usage(kUsage, "kestrova-gsi-generate: one size and at most one seed");
  const std::optional<std::uint64_t> megabytes = WholeNumber(argv[1]);
  if (!megabytes || *megabytes > 1000000) return Usage(kUsage, "kestrova-gsi-generate: MEGABYTES is a whole number");
  const std::optional<std::uint64_t> seed = argc > 2 ? WholeNumber(argv[2]) : std::optional<std::uint64_t>(1);
  if (!seed) return Usage(kUsage, "kestrova-gsi-generate: SEED is a whole number");
  const std::uint64_t target = *megabytes * 1000 * 1000;
  std::mt19937_64 random(*seed);
  auto uniform = [&](long long low, long long high) {
    return std::uniform_int_distribution<long long>(low, high)(random);
  };

  std::string line;
  std::uint64_t written = 0;
  unsigned block = 1;
  auto emit = [&] {
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    written += line.size();
    line.clear();
    ++block;
  };

  if (levelling) {
    WriteLevelLines(line, block, written, target, uniform, emit);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  AppendTextWord(line, BlockHead("41", block), "JOB2026");
  AppendTextWord(line, "42....", "SITE" + std::to_string(uniform(1, 99)));
  emit();
  for (unsigned station = 1; !Done(written, target); ++station) {
    AppendTextWord(line, BlockHead("11", block), "ST" + std::to_string(station));
    AppendWord(line, "84..18", uniform(100000000, 900000000));
    AppendWord(line, "85..18", uniform(100000000, 900000000));
    AppendWord(line, "86..18", uniform(1000000, 50000000));
    AppendWord(line, "87..18", uniform(0, 20000));
    AppendWord(line, "88..18", uniform(14000, 18000));
    emit();
    const long long points = uniform(20, 200);
    for (long long point = 1; point <= points && !Done(written, target); ++point) {
      if (uniform(0, 30) == 0) {
        AppendTextWord(line, BlockHead("41", block), std::to_string(uniform(1, 99)));
        AppendTextWord(line, "42....", "TREE" + std::to_string(uniform(1, 9999)));
        emit();
      }
      AppendTextWord(line, BlockHead("11", block), std::to_string(station * 1000 + point));
      AppendWord(line, "21.324", uniform(0, 35959599));
      AppendWord(line, "22.324", uniform(4500000, 13500000));
      const long long slope = uniform(0, 30) == 0 ? 0 : uniform(500, 50000000);
      AppendWord(line, "31..08", slope);
      AppendWord(line, "32..08", slope - uniform(0, slope / 10 + 1));
      AppendWord(line, "81..08", uniform(100000000, 900000000));
      AppendWord(line, "82..08", uniform(100000000, 900000000));
      AppendWord(line, "83..08", uniform(-5000000, 50000000));
      AppendWord(line, "87..10", uniform(0, 20000));
      emit();
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
