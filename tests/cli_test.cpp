/*
 * Hands argument lists to RunWith and compares the status, standard output and error text it gives
 * back with exact expected values. Tests that convert build their inputs in a TempDir first, run
 * the command, then read the data files back byte for byte. Refusal tests also look at what the
 * folder holds afterwards, since a refused run must leave inputs and earlier data as they were.
 * Other tests compare the help text, the two documents in the source tree and the findings' texts
 * with the program's own tables, so a change to an option, status or finding has to be made in the
 * documents too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_failure_cases.h"
#include "convert_command.h"
#include "findings/room_texts.h"
#include "foreign_lock.h"
#include "kestrova/conversions.h"
#include "opened_run.h"
#include "option_table.h"
#include "run_convert.h"
#include "run_report.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using kestrova::test::ReadBytes;
using kestrova::test::TempDir;
using kestrova::test::WriteBytes;
using test::FailureCase;
using test::Outcome;
using test::RunWith;

using kestrova::test::kSample;
// Read once, before any test runs, and shared by the tests that convert kSample; no test changes
// it.
const std::string kExpected = ReadBytes(kestrova::test::kSampleExpected);

// The test creates none of the files its rows name, and no expected text speaks of a file that is
// not there: the arguments alone have to be enough for the refusal.
TEST(KestrovaConvert, BadUsageIsStatus64WithAReason) {
  // Rows that differ in one value mark the edges of a rule. For --text-height, 0 and 1000.5 lie
  // just outside the range, while 1e2 would be 100 and inside it, but is refused for its form. For
  // --faces-tolerance, 30 has one number too few and 0,5 has two of which the first is not above
  // 0. The value -0.5 is taken as the argument of --text-height, not as an unknown option.
  const struct {
    std::vector<std::string> args;
    // Only the middle of the message: the loop puts the program's name before it and the hint
    // about --help after it.
    const char* reason;
  } cases[] = {
      {{}, "no input file"},
      {{"-x", "a.gsi"}, "unknown option -x"},
      {{"a.gsi", "-d"}, "-d needs a folder"},
      {{"-d", "x", "-d", "y", "a.gsi"}, "-d given twice"},
      {{"a.gsi", "b.txt", "c.txt"}, "several input files need -d DIR"},
      {{"-d", "out", "-"}, "-d cannot be used with standard input"},
      {{"-q", "-v", "a.gsi"}, "-q and -v exclude each other"},
      {{"a.gsi", ""}, "empty file name"},
      {{""}, "empty file name"},
      {{"-d", "", "a.gsi"}, "empty folder name after -d"},
      {{"a.gsi", "--angles"}, "--angles needs deg or gon"},
      {{"--angles", "rad", "a.gsi"}, "--angles takes deg or gon, not rad"},
      {{"--header", "a.gsi"}, "--header goes with --angles, --points csv or --levelling"},
      {{"--points", "pnezd", "--header", "a.gsi"}, "--header goes with --angles, --points csv or --levelling"},
      {{"--levelling", "--length", "ft", "a.gsi"}, "--length goes with --angles or --points"},
      {{"--levelling", "--angles", "gon", "a.gsi"}, "--levelling and --angles exclude each other"},
      {{"--station", "1,2", "a.gsi"}, "--station goes with --points"},
      {{"--points", "csv", "--station", "1;2", "a.gsi"}, "--station takes E,N or E,N,H (decimal numbers), not 1;2"},
      {{"--points", "svg", "a.gsi"}, "--points takes csv or pnezd or cass or dxf or geojson or landxml, not svg"},
      {{"--points", "csv", "--crs", "EPSG:31256", "a.gsi"}, "--crs goes with --points geojson or --points landxml"},
      {{"--points", "geojson", "--crs", "31256", "a.gsi"}, "--crs takes EPSG:NNNN (an EPSG code), not 31256"},
      {{"--points", "geojson", "--crs", "EPSG:0123", "a.gsi"}, "--crs takes EPSG:NNNN (an EPSG code), not EPSG:0123"},
      {{"--points", "landxml", "a.gsi", "--crs"}, "--crs needs EPSG:NNNN"},
      {{"--points", "geojson", "--attributes", "a.gsi"}, "--attributes goes with --points csv or --points dxf"},
      {{"--angles", "gon", "--attributes", "a.gsi"}, "--attributes goes with --points csv or --points dxf"},
      {{"--points", "csv", "--text-height", "0.5", "a.gsi"}, "--text-height goes with --points dxf"},
      {{"--points", "dxf", "a.gsi", "--text-height"}, "--text-height needs H"},
      {{"--points", "dxf", "--text-height", "0", "a.gsi"},
       "--text-height takes H (a length above 0, at most 1000), not 0"},
      {{"--points", "dxf", "--text-height", "1e2", "a.gsi"},
       "--text-height takes H (a length above 0, at most 1000), not 1e2"},
      {{"--points", "dxf", "--text-height", "-0.5", "a.gsi"},
       "--text-height takes H (a length above 0, at most 1000), not -0.5"},
      {{"--points", "dxf", "--text-height", "1000.5", "a.gsi"},
       "--text-height takes H (a length above 0, at most 1000), not 1000.5"},
      {{"--points", "dxf", "--text-height", "nan", "a.gsi"},
       "--text-height takes H (a length above 0, at most 1000), not nan"},
      {{"--units", "--angles", "gon", "a.gsi"}, "--units and --angles exclude each other"},
      {{"--length", "ft", "a.gsi"}, "--length goes with --angles or --points"},
      {{"--angles", "gon", "a.gsi", "--length"}, "--length needs m or ft"},
      {{"--angles", "gon", "--length", "yd", "a.gsi"}, "--length takes m or ft, not yd"},
      {{"--plot", "p.svg", "a.gsi"}, "--plot goes with --points"},
      {{"--points", "csv", "a.gsi", "--plot"}, "--plot needs an SVG file"},
      {{"--points", "csv", "--plot", "p.svg", "-d", "out", "a.gsi"}, "--plot takes one GSI file, without -d"},
      {{"--faces", "mean", "a.gsi"}, "--faces goes with --angles or --points"},
      {{"--levelling", "--faces", "each", "a.gsi"}, "--faces goes with --angles or --points"},
      {{"--points", "csv", "--faces", "both", "a.gsi"}, "--faces takes each or mean, not both"},
      {{"--points", "csv", "a.gsi", "--faces"}, "--faces needs each or mean"},
      {{"--angles", "gon", "--faces-tolerance", "30,5", "a.gsi"}, "--faces-tolerance goes with --faces mean"},
      {{"--angles", "gon", "--faces", "mean", "--faces-tolerance", "30", "a.gsi"},
       "--faces-tolerance takes SECONDS,MM (two numbers above 0: seconds of arc, millimetres), not 30"},
      {{"--angles", "gon", "--faces", "mean", "--faces-tolerance", "0,5", "a.gsi"},
       "--faces-tolerance takes SECONDS,MM (two numbers above 0: seconds of arc, millimetres), not 0,5"},
      {{"--angles", "gon", "--control", "known.csv", "a.gsi"}, "--control goes with --points"},
      {{"--orient", "backsight", "a.gsi"}, "--orient goes with --points"},
      {{"--points", "csv", "--orient", "north", "a.gsi"}, "--orient takes backsight or recorded, not north"},
      {{"--points", "csv", "a.gsi", "--control"}, "--control needs a file of known points"},
      {{"--points", "csv", "--heights", "1.5", "a.gsi"},
       "--heights takes IH,TH (two lengths: instrument and reflector height), not 1.5"},
      {{"--levelling", "--heights", "1.5,1.3", "a.gsi"}, "--heights goes with --angles or --points"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunWith(c.args);
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. The reason
    // labels the row, though some rows share the same one.
    EXPECT_EQ(run.status, kExitUsage) << c.reason;
    // The whole error text is compared, so a second message or a missing hint fails as well as a
    // wrong reason.
    EXPECT_EQ(run.err,
              std::string("kestrova-convert: ") + c.reason + "\nTry 'kestrova-convert --help' for more information.\n");
  }
}

// A control list that cannot be read, or is none, stops the run before any data
// file is written, naming the file and the line.
TEST(KestrovaConvert, AControlListIsReadBeforeAnyDataFile) {
  TempDir dir;
  WriteBytes(dir / "site.gsi", ReadBytes(kSample));
  WriteBytes(dir / "known.csv", "id,E,N\nA,1,2\nB,1\n");
  // A list that is not there counts as an input that cannot be opened and gets no hint about
  // --help, unlike a list that opens but has bad content, which ends with the usage status below.
  const Outcome missing =
      RunWith({"--points", "csv", "--control", (dir / "none.csv").string(), (dir / "site.gsi").string()});
  EXPECT_EQ(missing.status, kExitInputNotOpened);
  EXPECT_EQ(missing.err, "kestrova-convert: " + (dir / "none.csv").string() +
                             ": cannot read the control list: No such file or directory\n");
  const Outcome bad =
      RunWith({"--points", "csv", "--control", (dir / "known.csv").string(), (dir / "site.gsi").string()});
  EXPECT_EQ(bad.status, kExitUsage);
  EXPECT_EQ(bad.err, "kestrova-convert: " + (dir / "known.csv").string() +
                         ": line 3: not id,E,N[,H]: B,1\nTry 'kestrova-convert --help' for more information.\n");
  // With --points csv and no output name, site.gsi would become site.csv; the file's absence
  // covers both runs above.
  EXPECT_FALSE(fs::exists(dir / "site.csv"));
  // An empty file holds no point; a line of other bytes is shown without them.
  WriteBytes(dir / "empty.csv", "");
  const Outcome empty =
      RunWith({"--points", "csv", "--control", (dir / "empty.csv").string(), (dir / "site.gsi").string()});
  EXPECT_EQ(empty.status, kExitUsage);
  EXPECT_NE(empty.err.find(": no control point (id,E,N[,H] rows or GSI lines with 81 and 82)\n"), std::string::npos);
  WriteBytes(dir / "bytes.csv", "A,1,2\n\x1b[2J\xff\n");
  const Outcome bytes =
      RunWith({"--points", "csv", "--control", (dir / "bytes.csv").string(), (dir / "site.gsi").string()});
  EXPECT_NE(bytes.err.find(": line 2: not id,E,N[,H]: ?[2J?\n"), std::string::npos) << bytes.err;
}

// The command line's page's table and the manual page's list of exit statuses name the ones the
// program has, in its order (--help lists them from the same table).
TEST(KestrovaConvert, ExitStatusesAgreeWithTheDocuments) {
  // Kept in the table's order: the vectors are compared element by element below, so a document
  // that lists the right statuses in another order fails too.
  std::vector<int> statuses;
  for (const auto& [status, meaning] : kExitStatuses) statuses.push_back(status);
  // The numbers after `prefix` on the lines after `start`, up to a line starting with
  // `end` (a blank line where `end` is empty).
  const auto listed = [](const char* file, const std::string& start, const std::string& prefix,
                         const std::string& end) {
    // A document that cannot be opened gives no lines and so an empty list, which then differs
    // from the program's statuses.
    std::ifstream in(std::filesystem::path(KESTROVA_SOURCE_DIR) / file);
    std::vector<int> numbers;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      // The start is tested before the end because the manual's start line, .SH EXIT STATUS,
      // itself begins with the end mark .SH; the other way round, meeting the heading again would
      // end the list.
      if (line == start) {
        inside = true;
      } else if (inside && (end.empty() ? line.empty() : line.starts_with(end))) {
        break;
      } else if (inside && line.starts_with(prefix) && std::isdigit(static_cast<unsigned char>(line[prefix.size()]))) {
        // Reading begins after the prefix and stops at the first character that is no digit, so a
        // row beginning "| 64 |" gives 64. Lines inside the list without a digit right after the
        // prefix are passed over, and a line that is just the prefix is one of them, since the
        // character at a string's end reads as null.
        numbers.push_back(std::atoi(line.c_str() + prefix.size()));
      }
    }
    return numbers;
  };
  // The empty end mark makes the first blank line close the table; in the manual page below, the
  // next section heading closes the list.
  EXPECT_EQ(listed("docs/command-line.md", "| exit status | meaning |", "| ", ""), statuses);
  EXPECT_EQ(listed("packaging/kestrova-convert.1", ".SH EXIT STATUS", ".B ", ".SH"), statuses);
}

// The command line's page (its usage and option table) and the manual page's
// synopsis and options
// say what the table of conversions and options says: the same usage, and each
// option with the conversions that take it.
TEST(KestrovaConvert, OptionsAgreeWithTheDocuments) {
  const auto read = [](const char* file) {
    std::ifstream in(std::filesystem::path(KESTROVA_SOURCE_DIR) / file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto spaced = [](std::string text) {  // every run of white space one space
    // White space before the first word is dropped, but a run at the end leaves one space: a line
    // break with indentation between two words becomes a single space. That lets texts wrapped at
    // different widths compare equal.
    std::string out;
    for (const char c : text) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        if (!out.empty() && out.back() != ' ') out += ' ';
      } else {
        out += c;
      }
    }
    return out;
  };
  const std::string help = RunWith({"--help"}).out;
  // The 7 skips "Usage: " and the 14 is the length of "INPUT [OUTPUT]", so the piece runs from the
  // program's name to the end of the first usage form. The two cuts below end at the same words or
  // at the matching place in the manual.
  const std::string usage = spaced(help.substr(7, help.find("INPUT [OUTPUT]") + 14 - 7));
  const std::string readme = read("docs/command-line.md");
  const std::string heading = "## Command-line converter\n\n```text\n";
  // Points just past the opening fence, at the first character of the usage itself. The search for
  // the end starts from here, so an earlier mention of the same words in the page is not taken.
  const std::size_t block = readme.find(heading) + heading.size();
  EXPECT_EQ(spaced(readme.substr(block, readme.find("INPUT [OUTPUT]", block) + 14 - block)), usage);
  // The manual's synopsis as it is rendered: each macro's words run together.
  const std::string manual = read("packaging/kestrova-convert.1");
  // The 13 below is the length of the heading with its line end, so reading starts at the first
  // macro line. It stops at the first .br, which leaves any further usage forms out of the
  // comparison.
  std::string synopsis;
  std::istringstream lines(manual.substr(manual.find(".SH SYNOPSIS\n") + 13));
  for (std::string line; std::getline(lines, line) && line != ".br";) {
    std::string words;
    bool quoted = false;
    // Starting after the first space skips the macro's name. A line without a space is taken
    // whole, because npos + 1 wraps round to 0. For example, a line .RB [ \-q | \-v ] gives
    // [-q|-v]: spaces outside quotes only separate the macro's arguments and are not printed.
    for (std::size_t i = line.find(' ') + 1; i < line.size(); ++i) {
      if (line[i] == '"') {
        // The quote marks themselves are not copied; they only switch whether a space is text or a
        // separator.
        quoted = !quoted;
      } else if (line[i] == '\\') {
        // A backslash gives way to the character after it, so the manual's \- becomes the plain
        // hyphen that the help prints.
        words += line[++i];
      } else if (line[i] != ' ' || quoted) {
        words += line[i];
      }
    }
    // Each source line of the manual counts as one word group, with one space between groups, as a
    // line end is rendered in filled text.
    synopsis += (synopsis.empty() ? "" : " ") + words;
  }
  EXPECT_EQ(spaced(synopsis), usage);
  for (const ModifierOption& modifier : ModifierOptions()) {
    SCOPED_TRACE(modifier.option);
    // `before` put before each `c` of `text`.
    const auto escape = [](const std::string& text, char c, char before) {
      // Used for two syntaxes: a bar inside a Markdown table cell has to be written \| or it would
      // end the cell, and the manual page writes each hyphen of an option as \-.
      std::string out;
      for (const char x : text) {
        if (x == c) out += before;
        out += x;
      }
      return out;
    };
    const std::string escaped = escape(UsageOf(modifier), '|', '\\');
    std::vector<std::string> quoted;
    // The list comes from the option's own takes value, so letting an option work with one more
    // conversion changes the row expected of the page.
    for (const std::string& conversion : ConversionsTaking(modifier.takes)) {
      quoted.push_back(std::string("`").append(conversion).append("`"));
    }
    // The leading line end and bar tie the match to the start of a table row, so a mention of the
    // option in running text does not count.
    const std::string row = std::string("\n| `").append(escaped).append("` | with ").append(Listed(quoted));
    const std::size_t at = readme.find(row);
    // ASSERT, because the next check indexes the page from this position.
    ASSERT_NE(at, std::string::npos) << row;
    // The list has to be followed by a colon or by " and ". A row that goes on with a comma and
    // names further conversions therefore fails, even though the expected text is found at its
    // start.
    EXPECT_TRUE(readme[at + row.size()] == ':' || readme.compare(at + row.size(), 5, " and ") == 0) << row;
    const std::string roff = escape(modifier.option, '-', '\\');
    // An option with an argument stands on a .BI line and is followed by a space; one without
    // stands on a .B line and is followed by the line end. The closing character makes the match
    // whole: \-\-faces is not found in \-\-faces\-tolerance.
    EXPECT_TRUE(manual.find(std::string("\n.BI ").append(roff).append(" ")) != std::string::npos ||
                manual.find(std::string("\n.B ").append(roff).append("\n")) != std::string::npos);
  }
}

// The help names every option the command line takes and every exit status.
TEST(KestrovaConvert, HelpAndVersion) {
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kestrova-convert [-q|-v] [--units"));
  // The line end and two spaces before the option require it to begin a line of the option list;
  // being named in the usage line or in another option's description is not enough.
  for (const char* option : {"-d DIR", "--units", "--header", "-q", "-v, --summary", "--help", "--version"}) {
    EXPECT_NE(help.out.find(std::string("\n  ") + option), std::string::npos) << option;
  }
  // Each conversion's option, on a line of its own with its argument, and in the usage line.
  for (const ConversionInfo& info : Conversions()) {
    // A conversion with a null option has nothing to look up in the help.
    if (!info.option) continue;
    // With an argument a space has to follow the option, without one the line has to end there, so
    // an option is not mistaken for a longer one that starts with the same letters.
    const std::size_t at = help.out.find(std::string("\n  ") + info.option + (info.argument ? " " : "\n"));
    ASSERT_NE(at, std::string::npos) << info.option;
    // The match begins at the line end before the option, hence the + 1 on both the start and the
    // search for the line's own end.
    const std::string line = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    if (info.argument) {
      EXPECT_NE(line.find(info.argument), std::string::npos) << line;
    }
    // The usage part of the help runs up to its first blank line; the option has to stand there as
    // well as in the list.
    EXPECT_NE(help.out.substr(0, help.out.find("\n\n")).find(info.option), std::string::npos) << info.option;
  }
  for (const auto& [status, meaning] : cli::kExitStatuses) {
    std::string number = std::to_string(status);
    // Pads the number to a column four wide, as the help prints it: 0 gets three spaces after it
    // and 64 gets two. A status of more than four digits would be cut.
    number.resize(4, ' ');
    // A meaning may run over several lines; the length up to the first line end, or the whole text
    // where there is none, gives what stands beside the number.
    const std::string firstLine(meaning, std::strcspn(meaning, "\n"));
    EXPECT_NE(help.out.find("\n  " + number + firstLine + "\n"), std::string::npos) << status;
  }
  EXPECT_TRUE(help.err.empty());
  const Outcome version = RunWith({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version macro is a string literal joined to its neighbours at compile time. Only the
  // beginning is compared, so further text may follow the licence line.
  EXPECT_TRUE(version.out.starts_with("kestrova-convert " KESTROVA_VERSION_TEXT
                                      "\nCopyright (c) 2026 The Kestrova developers\n"
                                      "License: MIT <https://opensource.org/licenses/MIT>.\n"));
}

// With a single input and no output name the data file goes beside the input. Empty error text
// also shows that the sample gives no warning, which other tests rely on when they compare whole
// messages.
TEST(KestrovaConvert, DefaultOutputReplacesTheExtension) {
  TempDir dir;
  fs::copy_file(kSample, dir / "site.gsi");
  const Outcome run = RunWith({(dir / "site.gsi").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir / "site.txt"), kExpected);

  // A ".txt" input would be its own output: refused, the file stays.
  fs::copy_file(kSample, dir / "raw.txt");
  const Outcome same = RunWith({(dir / "raw.txt").string()});
  EXPECT_EQ(same.status, kExitOutputNotOpened);
  EXPECT_EQ(same.err, "kestrova-convert: " + (dir / "raw.txt").string() +
                          ": cannot create the data file: is the same file as the input\n");
  EXPECT_EQ(ReadBytes(dir / "raw.txt"), ReadBytes(kSample));
}

// Every failure is one line naming the file, what failed and why, with its exit
// status; the engine's tests own what a failed run leaves behind.
TEST(KestrovaConvert, FailuresNameTheFileAndTheReason) {
  TempDir dir;
  const std::string missing = (dir / "missing.gsi").string();
  const std::string sample = kestrova::test::CopyInto(dir.Path(), kSample).string();
  fs::copy_file(kSample, dir / "held.gsi");
  fs::copy_file(kSample, dir / "other.gsi");
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  // Taking an error code instead of an exception lets the test run on a file system without hard
  // links: the case that needs the second name is then left out further down.
  std::error_code noLink;
  fs::create_hard_link(dir / "out.txt", dir / "other-name.txt", noLink);
  // Another run holds held.gsi and out.txt; another program holds other.gsi.
  RunFiles running;
  std::error_code error;
  // The handles stay in running until the test ends, so held.gsi and out.txt are in use during
  // every case below. ASSERT, since without them the expected "in use" messages could not come.
  ASSERT_EQ(OpenRunFiles(dir / "held.gsi", dir / "out.txt", running, error), ConvertDone);
  const kestrova::test::ForeignLock program(dir / "other.gsi");
  std::vector<FailureCase> cases = {
      {{missing, (dir / "new.txt").string()},
       kExitInputNotOpened,
       "kestrova-convert: " + missing + ": cannot open the GSI file: No such file or directory\n"},
      {{sample, (dir / "no/out.txt").string()},
       kExitOutputNotOpened,
       "kestrova-convert: " + (dir / "no/out.txt").string() +
           ": cannot create the data file: No such file or directory\n"},
      {{(dir / "held.gsi").string(), (dir / "new.txt").string()},
       kExitInputNotOpened,
       "kestrova-convert: " + (dir / "held.gsi").string() +
           ": cannot open the GSI file: is in use by another conversion\n"},
      {{(dir / "other.gsi").string(), (dir / "new.txt").string()},
       kExitInputNotOpened,
       "kestrova-convert: " + (dir / "other.gsi").string() +
           ": cannot open the GSI file: is in use by another program\n"},
  };
  if (!noLink) {  // a data file held under another of its names
    // The second name leads to the same file as out.txt, so the hold has to be noticed by the file
    // and not by its name. The message still gives the name that was on the command line.
    cases.push_back({{sample, (dir / "other-name.txt").string()},
                     kExitOutputNotOpened,
                     "kestrova-convert: " + (dir / "other-name.txt").string() +
                         ": cannot create the data file: is in use by another conversion\n"});
  }
  // Cases that depend on the operating system are supplied by a function with one definition per
  // platform, which may return none.
  for (FailureCase& system : test::SystemFailureCases(dir, sample)) cases.push_back(std::move(system));
  for (const auto& c : cases) {
    const Outcome run = RunWith(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  // Three of the cases name new.txt as their output and fail on the input, so none of them may
  // have created it.
  EXPECT_FALSE(fs::exists(dir / "new.txt"));
}

// A folder for the data files that is not there, or is a file, is told once,
// before any file is converted.
TEST(KestrovaConvert, AMissingFolderIsToldOnce) {
  TempDir dir;
  WriteBytes(dir / "a.gsi", ReadBytes(kSample));
  WriteBytes(dir / "b.gsi", ReadBytes(kSample));
  for (const auto& [folder, reason] :
       {std::pair{dir / "missing", "No such file or directory"}, std::pair{dir / "a.gsi", "Not a directory"}}) {
    // Both inputs exist and are readable, so the folder is the only thing wrong. Comparing the
    // whole error text shows that two inputs still give a single message.
    const Outcome run = RunWith({"-d", folder.string(), (dir / "a.gsi").string(), (dir / "b.gsi").string()});
    EXPECT_EQ(run.status, kExitOutputNotOpened);
    EXPECT_EQ(run.err,
              "kestrova-convert: " + folder.string() + ": cannot write the data files there: " + reason + "\n");
  }
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"a.gsi", "b.gsi"}));
}

// Four inputs meet three outcomes: a.gsi and c.GSI are converted, b.gsi is not there, and
// other/a.gsi would also become out/a.txt and is refused because the first a.gsi has that name
// already. The capital extension of c.GSI is replaced just like a small one.
TEST(KestrovaConvert, FolderModeGoesOnPastAFailedFile) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "in/other");
  fs::create_directory(dir / "out");
  fs::copy_file(kSample, dir / "in/a.gsi");
  fs::copy_file(kSample, dir / "in/c.GSI");
  fs::copy_file(kSample, dir / "in/other/a.gsi");
  const std::string missing = (dir / "in/b.gsi").string();
  const Outcome run = RunWith({"-d", (dir / "out").string(), (dir / "in/a.gsi").string(), missing,
                               (dir / "in/c.GSI").string(), (dir / "in/other/a.gsi").string()});
  EXPECT_EQ(run.status, kExitInputNotOpened);  // the first failure decides
  EXPECT_EQ(run.err, "kestrova-convert: " + missing + ": cannot open the GSI file: No such file or directory\n" +
                         "kestrova-convert: " + (dir / "out" / "a.txt").string() + ": cannot create the data file of " +
                         (dir / "in/other/a.gsi").string() + ": it is the data file of " + (dir / "in/a.gsi").string() +
                         " already\n");
  EXPECT_EQ(ReadBytes(dir / "out/a.txt"), kExpected);
  EXPECT_EQ(ReadBytes(dir / "out/c.txt"), kExpected);
}

// Folder mode checks every data file against every GSI file before it converts
// any: GSI data saved as .txt beside a .gsi of the same name is not overwritten.
TEST(KestrovaConvert, FolderModeNeverWritesOverAnotherInput) {
  TempDir dir;
  fs::copy_file(kSample, dir / "p1.gsi");
  WriteBytes(dir / "p1.txt", ReadBytes(kSample));
  // The output folder is the inputs' own folder, so both inputs lead to p1.txt. Each is refused
  // for a different reason: for p1.gsi that file is another input, for p1.txt it is the input
  // itself.
  const Outcome run = RunWith({"-d", dir.Path().string(), (dir / "p1.gsi").string(), (dir / "p1.txt").string()});
  EXPECT_EQ(run.status, kExitOutputNotOpened);
  EXPECT_EQ(run.err, "kestrova-convert: " + (dir / "p1.txt").string() + ": cannot create the data file of " +
                         (dir / "p1.gsi").string() + ": it is also one of the GSI files to convert\n" +
                         "kestrova-convert: " + (dir / "p1.txt").string() +
                         ": cannot create the data file: is the same file as the input\n");
  EXPECT_EQ(ReadBytes(dir / "p1.txt"), ReadBytes(kSample));
  // The exact list also shows that no lock file or half-written file stays behind after the
  // refusal.
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"p1.gsi", "p1.txt"}));
}

// A folder at the name of the run's lock file is named as what it is and where.
TEST(KestrovaConvert, AFolderInTheWayOfTheLockIsNamed) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  // The lock's name is a dot, the data file's name and .kestrova-lock, so this folder blocks
  // out.txt alone and has to follow if that naming changes.
  fs::create_directory(dir / ".out.txt.kestrova-lock");
  const Outcome run = RunWith({(dir / "in.gsi").string(), (dir / "out.txt").string()});
  EXPECT_EQ(run.status, kExitOutputNotOpened);
  EXPECT_EQ(run.err, "kestrova-convert: " + (dir / "out.txt").string() +
                         ": cannot create the data file: a folder is in the way at " +
                         (dir / ".out.txt.kestrova-lock").string() + "\n");
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{".out.txt.kestrova-lock", "in.gsi"}));
}

// The survey conversion on the command line: the header, the angle unit, and
// its findings as warnings.
TEST(KestrovaConvert, ConvertsForSurveyorsOnRequest) {
  TempDir dir;
  // 35 deg 45' 10" DMS, zenith 91 deg 17' 51.0", SD 13.825 m (mm), ih 1.5, th 1.3.
  WriteBytes(dir / "gurob.gsi",
             "*110002+00000000GDEM5415 21.024+0000000003545100 22.024+0000000009117510 "
             "31...0+0000000000013825 87...0+0000000000001300 88...0+0000000000001500 \n");
  const std::string input = (dir / "gurob.gsi").string();
  // The angles can be worked by hand: 35 + 45/60 + 10/3600 = 35.75278 degrees, and divided by 0.9
  // that is 39.72531 gon; 91.2975 degrees is 101.44167 gon in the same way.
  const Outcome gon = RunWith({"--angles", "gon", "--header", input});
  EXPECT_EQ(gon.status, kExitConverted);
  // HD = 13.825 sin 91.2975 deg = 13.82146; dH = 1.5 + 13.825 cos 91.2975 deg - 1.3 = -0.113049
  EXPECT_EQ(ReadBytes(dir / "gurob.txt"),
            "point,Hz [gon],V [gon],SD [m],HD [m],dH [m]\r\n"
            "GDEM5415,39.72531,101.44167,13.8250,13.8215,-0.1130\r\n");
  EXPECT_EQ(gon.err, "kestrova-convert: " + input +
                         ": warning: 1 data line has its horizontal distance computed as SD sin V (no word 32)\n"
                         "kestrova-convert: " +
                         input +
                         ": warning: 1 data line has its height difference computed as ih + SD cos V - th (no word 83 "
                         "with a station height 86)\n");
  // This run replaces the gurob.txt of the run before. Without --header the file begins with the
  // data line, and -q drops the two warnings but not the computed distances.
  const Outcome degrees = RunWith({"-q", "--angles", "deg", input});
  EXPECT_EQ(ReadBytes(dir / "gurob.txt"), "GDEM5415,35.75278,91.29750,13.8250,13.8215,-0.1130\r\n");
  EXPECT_EQ(degrees.err, "");
  // In feet: 13.825 m = 45.35761 ft, 13.82146 m = 45.34599 ft, -0.113049 m = -0.37090 ft.
  EXPECT_EQ(RunWith({"-q", "--angles", "deg", "--length", "ft", "--header", input}).status, kExitConverted);
  EXPECT_EQ(ReadBytes(dir / "gurob.txt"),
            "point,Hz [deg],V [deg],SD [ft],HD [ft],dH [ft]\r\nGDEM5415,35.75278,91.29750,45.3576,45.3460,-0.3709\r\n");
}

// The points conversion on the command line: each layout's extension, the given
// station, and the finding that measurements lack one.
TEST(KestrovaConvert, ConvertsPointsOnRequest) {
  TempDir dir;
  WriteBytes(dir / "site.gsi",
             "*110003+0000000000000003 21.322+0000000005000000 22.322+0000000010000000 31..00+0000000000010000 "
             "87..00+0000000000001300 88..00+0000000000001500\n");
  const std::string input = (dir / "site.gsi").string();
  // The reading is 50 gon, or 45 degrees, with a level sight of 10 m, so east and north each grow
  // by 10 sin 45 = 7.0711 to 107.0711 and 207.0711. The height is 10 + 1.5 - 1.3 = 10.2.
  const Outcome local = RunWith({"-q", "--points", "csv", "--station", "100,200,10", input});
  EXPECT_EQ(local.status, kExitConverted);
  EXPECT_EQ(ReadBytes(dir / "site.csv"), "3,107.0711,207.0711,10.2000,\r\n");
  // The station has no height here, so the points get none and their height field stays empty. The
  // layouts write to different extensions, so all three files can be checked after the loop.
  for (const char* layout : {"pnezd", "cass", "dxf"}) {
    EXPECT_EQ(RunWith({"-q", "--points", layout, "--station", "0,0", input}).status, kExitConverted);
  }
  EXPECT_EQ(ReadBytes(dir / "site.txt"), "3,7.0711,7.0711,,\r\n");
  EXPECT_EQ(ReadBytes(dir / "site.dat"), "3,,7.0711,7.0711,\r\n");
  EXPECT_TRUE(fs::exists(dir / "site.dxf"));

  // The second name "-" sends the data to standard output, where the lack of a station shows as no
  // output at all, not as a point at 0,0.
  const Outcome noStation = RunWith({"--points", "csv", input, "-"});
  EXPECT_EQ(noStation.out, "");
  EXPECT_NE(noStation.err.find("1 measurement before any station: no point; --station E,N[,H] gives them one"),
            std::string::npos)
      << noStation.err;
}

// --plot writes the plan beside the data file, as safely as a data file, and
// never over the GSI file or the data file.
TEST(KestrovaConvert, PlotsThePointsOnRequest) {
  TempDir dir;
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", dir / "site.gsi");
  const std::string input = (dir / "site.gsi").string();
  // The data go to site.dxf, the default name for this layout. The second refusal below needs that
  // file to exist already, so this run has to come first.
  const Outcome plotted = RunWith({"-q", "--points", "dxf", "--plot", (dir / "plan.svg").string(), input});
  EXPECT_EQ(plotted.status, kExitConverted) << plotted.err;
  const std::string svg = ReadBytes(dir / "plan.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<title>S1 (STAKE): E 1000.0000, N 2000.0000, H 100.0000</title>"), std::string::npos);
  const struct {
    std::string plot;
    const char* reason;
  } refused[] = {{input, "is the same file as the input"},
                 {(dir / "site.dxf").string(), "is the data file of this run"}};
  for (const auto& c : refused) {
    // Taken anew for each case and compared after the run: a refused plan must leave the file it
    // names as it was, be it the GSI input or the earlier data file.
    const std::string before = ReadBytes(c.plot);
    const Outcome run = RunWith({"-q", "--points", "dxf", "--plot", c.plot, input});
    EXPECT_EQ(run.status, kExitOutputNotOpened);
    EXPECT_EQ(run.err,
              "kestrova-convert: " + c.plot + ": cannot create the plan: " + c.reason + "; nothing was converted\n");
    EXPECT_EQ(ReadBytes(c.plot), before);
  }
}

TEST(KestrovaConvert, WarnsOfFindingsAndConvertsInTheFileUnitsOnRequest) {
  TempDir dir;
  // Slope distance in mm, no word 83.
  WriteBytes(dir / "mm.gsi",
             "*110002+00000000GDEM5415 21.024+0000000003545100 22.024+0000000009117510 "
             "31...0+0000000000013825 \n");
  const std::string input = (dir / "mm.gsi").string();
  const std::string warnings =
      "kestrova-convert: " + input +
      ": warning: word 31 (slope distance) is in unit 0 (metres to 1 mm) on 1 line: its values are written 100 "
      "times too small; --units converts in the file's own units\n"
      "kestrova-convert: " +
      input +
      ": warning: 1 data line has no word 83 (point elevation): column 6 is minus the "
      "station height\n";
  // The units at the end are counted per word: 21.024 ends in 4 and is listed as 21:4, and 31...0
  // ends in 0 and is listed as 31:0.
  const std::string summary =
      "kestrova-convert: " + input +
      ": summary: classic conversion: 1 line, 0 station lines, 1 measurement line, 1 data line written, 0 dropped "
      "without slope "
      "distance, 0 without point word, 1 without word 83, 0 GSI-8 blocks; units: 21:4 x1, 22:4 x1, 31:0 x1\n";
  // The distance 13825 comes out as 0.1383 in the first three rows and as 13.8250 with --units,
  // which is the factor of 100 the warning speaks of. So --units drops that warning but keeps the
  // one about word 83, -q drops both without changing the data, and -v puts the summary before
  // them.
  const struct {
    std::vector<std::string> options;
    std::string err;
    const char* data;
  } cases[] = {
      {{}, warnings, "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n"},
      {{"-q"}, "", "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n"},
      {{"-v"}, summary + warnings, "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n"},
      {{"--units"},
       "kestrova-convert: " + input +
           ": warning: 1 data line has no word 83 (point elevation): column 6 is minus "
           "the station height\n",
       "GDEM5415,35.4510,91.1751,13.8250,0.0000,0.0000\r\n"},
  };
  // Each run writes mm.txt over the one before, so the file has to be read inside the loop.
  for (const auto& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(input);
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadBytes(dir / "mm.txt"), c.data);
  }
  EXPECT_EQ(RunWith({kestrova::test::CopyInto(dir.Path(), kSample).string(), (dir / "sample.txt").string()}).err, "")
      << "a clean file has no warning";
}

// Each kind of finding has its text in exactly one room, and every text says
// something: a kind added to the engine without one fails here.
TEST(KestrovaConvert, EachFindingHasOneText) {
  const std::vector<FindingText>& texts = AllFindingTexts().Entries();
  // Kinds are taken to be numbered from 0 without gaps up to kFindingKinds - 1; a kind beyond that
  // count would not be visited.
  for (std::size_t kind = 0; kind < kFindingKinds; ++kind) {
    SCOPED_TRACE(kind);
    const Finding finding{static_cast<FindingKind>(kind), 2};
    // A count of 0 means a kind without text and 2 or more means that two entries claim the same
    // kind.
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(), [&](const FindingText& text) { return text.kind == finding.kind; }),
        1);
    const std::string told = DescribeFinding(finding, Conversion::PointsCsv);
    // A count of one does not show that the lookup finds the entry, so the description itself is
    // asked for and must not be the fallback text.
    EXPECT_NE(told, "unknown finding");
    EXPECT_GT(told.size(), 20u) << told;
  }
}

}  // namespace
}  // namespace kestrova::cli
