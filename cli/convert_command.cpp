#include "convert_command.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kestrova/conversion_run.h"
#include "kestrova/file_error.h"
#include "kestrova/run_summary.h"
#include "option_table.h"
#include "run_report.h"
#include "shown_name.h"
#include "wildcards.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "kestrova-convert";

// A drawing's text height: a plain decimal above 0 and at most 1000 units.
std::optional<double> ParseTextHeight(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0 && value <= 1000)) return std::nullopt;
  return value;
}
constexpr const char* kStandardStream = "-";

// The usage lines and the text of --help around the conversions' options, which
// the table of conversions fills in.
constexpr const char* kUsageIntro = R"(
Converts GSI survey files into comma-separated data files. The classic
conversion writes one line per measured point with its id, horizontal and
vertical angle, slope and horizontal distance, and height difference to the
station, each word's number divided by 100000 with four decimals, CR LF.

  INPUT      a GSI file; "-" reads standard input
  OUTPUT     the data file, created or replaced once the conversion succeeded;
             "-" writes standard output.
             Default: INPUT with its extension replaced by the conversion's
             (".txt"; standard output when INPUT is "-")
  -d DIR     write DIR/<name> with the conversion's extension for each INPUT
             and go on past a failed file
  --units    classic conversion: divide each value by what its own unit
             character names (angles in units 2-4 and lengths in unit 8 by
             100000, mil by 10000, 1/10 mm and 1/10000 ft by 10000, mm and
             1/1000 ft by 1000), and read the point ids of GSI-8 blocks;
             values stay in the file's units. Without it every value is
             divided by 100000.
)";

constexpr const char* kUsageOptions = R"(  --faces-tolerance SECONDS,MM
             with --faces mean: how far a target's sights may disagree, once
             the set-up's collimation and index errors are taken out, and
             still be averaged (default 60,10)
  -q         no warnings
  -v, --summary
             print what each file held (lines, stations, measurements, units)
  --help     show this text
  --version  show the version

A file whose data file is probably not what you want (no data line, units
that the fixed scale gets wrong, GSI-8 blocks, no word 83, bytes after a
Ctrl-Z, CR-only line ends) gets one "FILE: warning: ..." line per finding on
standard error; the exit status stays 0.

)";

// After the list of exit statuses, which kExitStatuses makes.
constexpr const char* kUsageEnd = R"(With several files the status is that of the first file that failed.

Messages are UTF-8 text; a Windows console shows them in its own characters
(UTF-16), whatever its code page. On Windows an INPUT with "*" or "?" in its
name is expanded as Windows programs do (files only, sorted by name).
)";

struct Job {
  fs::path input;
  fs::path output;
  bool unmatched = false;  // a wildcard pattern that names no file
  std::string overlap;     // why the data file must not be written, found before any run
};

struct CommandLine {
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool verbose = false;
  WordScaling scaling = WordScaling::Fixed;
  Conversion conversion = Conversion::Classic;
  bool header = false;
  std::optional<MeasureUnit> length;
  std::optional<GivenStation> station;
  std::optional<fs::path> plot;  // the plan's SVG file
  std::optional<Faces> faces;
  std::optional<FacesTolerance> tolerance;
  std::optional<fs::path> control;  // the control list's file
  std::optional<Orient> orient;
  std::optional<GivenHeights> heights;
  std::optional<std::string> crs;  // the EPSG code's digits
  bool attributes = false;
  std::optional<double> textHeight;
  std::optional<fs::path> folder;  // -d's
  std::vector<Job> jobs;
};

// Arguments and messages are UTF-8 on every system.
fs::path FromUtf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Whether a name is standard input ("-"), or standard output: "-", or any other
// name of the stream (/dev/stdout, /dev/fd/1, a link to one), which is the stream
// itself with all its statuses.
bool IsStandardInput(const fs::path& name) { return name == kStandardStream || StandardStreamNamed(name) == 0; }
bool IsStandardOutput(const fs::path& name) { return name == kStandardStream || StandardStreamNamed(name) == 1; }

fs::path DefaultOutput(const fs::path& input, Conversion conversion) {
  if (IsStandardInput(input)) return kStandardStream;
  return fs::path(input).replace_extension(InfoOf(conversion).extension);
}

// The conversion that `option` with `argument` picks; nullptr for none.
const ConversionInfo* ConversionOf(std::string_view option, std::string_view argument) {
  for (const ConversionInfo* info : RowsOf(option)) {
    if (info->argument ? argument == info->argument : argument.empty()) return info;
  }
  return nullptr;
}

// The arguments of a conversion's `option` joined by `separator` ("deg|gon"),
// empty when no conversion takes it.
std::string ArgumentsOf(std::string_view option, const char* separator = "|") {
  std::string arguments;
  for (const ConversionInfo* info : RowsOf(option)) {
    if (!info->argument) continue;
    if (!arguments.empty()) arguments += separator;
    arguments += info->argument;
  }
  return arguments;
}

// Fills `command` from the arguments; returns a description of bad usage.
std::optional<std::string> Parse(std::span<const std::string> args, CommandLine& command) {
  std::optional<fs::path> directory;
  std::vector<fs::path> files;
  std::optional<std::string> conversionOption;  // the one that chose the conversion
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.empty()) {
      return "empty file name";
    } else if (optionsEnded || arg == kStandardStream || arg[0] != '-') {
      files.push_back(FromUtf8(arg));
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      command.help = true;
    } else if (arg == "--version") {
      command.version = true;
    } else if (arg == "-q") {
      command.quiet = true;
    } else if (arg == "-v" || arg == "--summary") {
      command.verbose = true;
    } else if (arg == "--units") {
      command.scaling = WordScaling::FileUnits;
    } else if (const ConversionInfo* const flag = ConversionOf(arg, {}); flag && !flag->argument) {
      // A conversion's option without an argument: "--levelling".
      if (conversionOption && *conversionOption != arg)
        return *conversionOption + " and " + arg + " exclude each other";
      conversionOption = arg;
      command.conversion = flag->conversion;
    } else if (const std::string arguments = ArgumentsOf(arg, " or "); !arguments.empty()) {
      if (i + 1 == args.size()) return arg + " needs " + arguments;
      const ConversionInfo* const chosen = ConversionOf(arg, args[++i]);
      if (!chosen) return arg + " takes " + arguments + ", not " + args[i];
      if (conversionOption && *conversionOption != arg)
        return *conversionOption + " and " + arg + " exclude each other";
      conversionOption = arg;
      command.conversion = chosen->conversion;
    } else if (arg == "--header") {
      command.header = true;
    } else if (arg == "--length") {
      if (i + 1 == args.size()) return "--length needs m or ft";
      const std::string& unit = args[++i];
      if (unit != "m" && unit != "ft") return "--length takes m or ft, not " + unit;
      command.length = unit == "m" ? MeasureUnit::Metre : MeasureUnit::Foot;
    } else if (arg == "--station") {
      if (i + 1 == args.size()) return "--station needs E,N or E,N,H";
      command.station = ParseStation(args[++i]);
      if (!command.station) return "--station takes E,N or E,N,H (decimal numbers), not " + args[i];
    } else if (arg == "--faces") {
      if (i + 1 == args.size()) return "--faces needs each or mean";
      const std::string& faces = args[++i];
      if (faces != "each" && faces != "mean") return "--faces takes each or mean, not " + faces;
      command.faces = faces == "mean" ? Faces::Mean : Faces::Each;
    } else if (arg == "--faces-tolerance") {
      if (i + 1 == args.size()) return "--faces-tolerance needs SECONDS,MM";
      command.tolerance = ParseFacesTolerance(args[++i]);
      if (!command.tolerance) {
        return "--faces-tolerance takes SECONDS,MM (two numbers above 0: seconds of arc, millimetres), not " + args[i];
      }
    } else if (arg == "--control") {
      if (i + 1 == args.size() || args[i + 1].empty()) return "--control needs a file of known points";
      if (command.control) return "--control given twice";
      command.control = FromUtf8(args[++i]);
    } else if (arg == "--orient") {
      if (i + 1 == args.size()) return "--orient needs backsight or recorded";
      const std::string& orient = args[++i];
      if (orient != "backsight" && orient != "recorded") return "--orient takes backsight or recorded, not " + orient;
      command.orient = orient == "backsight" ? Orient::Backsight : Orient::Recorded;
    } else if (arg == "--heights") {
      if (i + 1 == args.size()) return "--heights needs IH,TH";
      command.heights = ParseHeights(args[++i]);
      if (!command.heights)
        return "--heights takes IH,TH (two lengths: instrument and reflector height), not " + args[i];
    } else if (arg == "--crs") {
      if (i + 1 == args.size()) return "--crs needs EPSG:NNNN";
      command.crs = ParseEpsgCode(args[++i]);
      if (!command.crs) return "--crs takes EPSG:NNNN (an EPSG code), not " + args[i];
    } else if (arg == "--attributes") {
      command.attributes = true;
    } else if (arg == "--text-height") {
      if (i + 1 == args.size()) return "--text-height needs H";
      command.textHeight = ParseTextHeight(args[++i]);
      if (!command.textHeight) return "--text-height takes H (a length above 0, at most 1000), not " + args[i];
    } else if (arg == "--plot") {
      if (i + 1 == args.size() || args[i + 1].empty()) return "--plot needs an SVG file";
      if (command.plot) return "--plot given twice";
      command.plot = FromUtf8(args[++i]);
    } else if (arg == "-d") {
      if (i + 1 == args.size()) return "-d needs a folder";
      if (directory) return "-d given twice";
      if (args[i + 1].empty()) return "empty folder name after -d";
      directory = FromUtf8(args[++i]);
    } else {
      return "unknown option " + arg;
    }
  }
  if (command.help || command.version) return std::nullopt;
  if (command.quiet && command.verbose) return "-q and -v exclude each other";
  const ConversionInfo& conversion = InfoOf(command.conversion);
  if (command.scaling != WordScaling::Fixed && !conversion.takesFileUnits) {
    return "--units and " + *conversionOption + " exclude each other";
  }
  const std::pair<std::string_view, bool> given[] = {{"--header", command.header},
                                                     {"--length", command.length.has_value()},
                                                     {"--station", command.station.has_value()},
                                                     {"--plot", command.plot.has_value()},
                                                     {"--faces", command.faces.has_value()},
                                                     {"--control", command.control.has_value()},
                                                     {"--orient", command.orient.has_value()},
                                                     {"--heights", command.heights.has_value()},
                                                     {"--crs", command.crs.has_value()},
                                                     {"--attributes", command.attributes},
                                                     {"--text-height", command.textHeight.has_value()}};
  for (const auto& [option, isGiven] : given) {
    const Takes takes = ModifierNamed(option).takes;
    if (isGiven && !(conversion.*takes)) return std::string(option) + " goes with " + OptionsTaking(takes);
  }
  if (command.tolerance && command.faces != Faces::Mean) return "--faces-tolerance goes with --faces mean";
  if (files.empty()) return "no input file";
  if (!directory && files.size() > 2) return "several input files need -d DIR";
  // The inputs: every file with -d, else the first.
  for (std::size_t i = 0; i < (directory ? files.size() : 1); ++i) {
    const fs::path& input = files[i];
    if (directory && IsStandardInput(input)) return "-d cannot be used with standard input";
    const std::vector<fs::path> matches = ExpandWildcards(input);
    if (matches.empty()) {
      command.jobs.push_back({input, {}, true, {}});
      continue;
    }
    for (const fs::path& match : matches) {
      command.jobs.push_back({match,
                              directory           ? *directory / DefaultOutput(match, command.conversion).filename()
                              : files.size() == 2 ? files[1]
                                                  : DefaultOutput(match, command.conversion),
                              false,
                              {}});
    }
  }
  if (!directory && command.jobs.size() > 1) return "several input files need -d DIR";
  command.folder = directory;
  if (command.plot && (directory || command.jobs.size() != 1)) return "--plot takes one GSI file, without -d";
  return std::nullopt;
}

// Tells data files apart by their identity, so that any name of a file written
// earlier in the run is known in constant time.
struct FileIdentityHash {
  std::size_t operator()(const FileIdentity& identity) const noexcept {
    return std::hash<std::uint64_t>()(identity.index * 31 + identity.device);
  }
};

// A file as the checks before a run compare it: by identity where it exists, and
// by its full spelling (links resolved as far as they exist) under each folder's
// case rule, which also tells two spellings of one name apart where the file does
// not exist yet, or has a number per spelling (FUSE).
struct FileKey {
  std::optional<FileIdentity> identity;
  fs::path::string_type spelling;

  FileKey(const fs::path& path, SpellingKeys& keys)
      : identity(IdentityOf(path)), spelling(keys.KeyOf(FullPath(path))) {}
  bool operator==(const FileKey& other) const {
    return (identity && other.identity && identity == other.identity) || spelling == other.spelling;
  }
};

// The jobs whose file (the GSI file, or the data file) a key names, found by
// identity or by spelling in constant time.
class FilesOfJobs {
public:
  void Add(const FileKey& key, std::size_t job) {
    if (key.identity) Note(m_byIdentity[*key.identity], job);
    Note(m_bySpelling[key.spelling], job);
  }
  // A job other than `job` whose file the key names; nullopt for none.
  std::optional<std::size_t> Other(const FileKey& key, std::size_t job) const {
    if (key.identity) {
      if (const auto found = m_byIdentity.find(*key.identity); found != m_byIdentity.end()) {
        if (const auto other = OtherThan(found->second, job)) return other;
      }
    }
    if (const auto found = m_bySpelling.find(key.spelling); found != m_bySpelling.end()) {
      return OtherThan(found->second, job);
    }
    return std::nullopt;
  }

private:
  // The first two jobs of a file are enough to name one other than any job.
  using Jobs = std::pair<std::optional<std::size_t>, std::optional<std::size_t>>;
  static void Note(Jobs& jobs, std::size_t job) {
    if (!jobs.first) {
      jobs.first = job;
    } else if (!jobs.second && *jobs.first != job) {
      jobs.second = job;
    }
  }
  static std::optional<std::size_t> OtherThan(const Jobs& jobs, std::size_t job) {
    if (jobs.first && *jobs.first != job) return jobs.first;
    if (jobs.second && *jobs.second != job) return jobs.second;
    return std::nullopt;
  }

  std::unordered_map<FileIdentity, Jobs, FileIdentityHash> m_byIdentity;
  std::unordered_map<fs::path::string_type, Jobs> m_bySpelling;
};

// Before anything is converted: a data file that is also a GSI file of this run,
// or the data file of an earlier input, would destroy data or be overwritten at
// once. Such a job gets the reason it is refused, naming the other file. Each
// file is looked up once, so that a folder of many jobs takes no longer per job.
void FindOverlaps(std::vector<Job>& jobs) {
  if (jobs.size() < 2) return;  // a job's own GSI file is the run's to refuse
  SpellingKeys keys;
  std::vector<std::optional<FileKey>> outputs;
  FilesOfJobs inputs;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    const bool convertible = !job.unmatched && !IsStandardInput(job.input);
    std::optional<FileKey> input;
    if (convertible) input.emplace(job.input, keys);
    if (input) inputs.Add(*input, i);
    outputs.push_back(convertible && !IsStandardOutput(job.output) ? std::optional<FileKey>(FileKey(job.output, keys))
                                                                   : std::nullopt);
    // Its own GSI file as its data file is refused by the run itself.
    if (outputs.back() && input && *outputs.back() == *input) outputs.back().reset();
  }
  FilesOfJobs written;  // the data files of the jobs before, that will be written
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!outputs[i]) continue;
    if (inputs.Other(*outputs[i], i)) {
      jobs[i].overlap = "it is also one of the GSI files to convert";
    } else if (const auto earlier = written.Other(*outputs[i], i)) {
      jobs[i].overlap = "it is the data file of " + Shown(jobs[*earlier].input) + " already";
    } else {
      written.Add(*outputs[i], i);
    }
  }
}

class Converter {
public:
  Converter(const CommandLine& command, const ControlList* control, std::ostream& err, unsigned closedStreams)
      : m_command(command), m_control(control), m_err(err), m_closedStreams(closedStreams) {}

  int Convert(const Job& job) {
    try {
      return ConvertJob(job);
    } catch (const std::bad_alloc&) {
      // The data file (and the plan) was not replaced; the message is built with what
      // memory is left.
      try {
        return Fail(kExitReadWriteFailed, job.input, "cannot convert the GSI file",
                    std::make_error_code(std::errc::not_enough_memory).message() +
                        (m_command.plot ? "; neither the data file nor the plan was replaced" : ""));
      } catch (const std::bad_alloc&) {
        m_err << kProgram << ": cannot convert a GSI file: out of memory\n";
        return kExitReadWriteFailed;
      }
    }
  }

private:
  int ConvertJob(const Job& job) {
    if (job.unmatched)
      return Fail(kExitInputNotOpened, job.input, "cannot open the GSI file", "no file matches this name");
    const Endpoint input = IsStandardInput(job.input) ? Endpoint::StandardInput() : Endpoint::File(job.input);
    const Endpoint output = IsStandardOutput(job.output) ? Endpoint::StandardOutput() : Endpoint::File(job.output);
    if (input.standardStream && (m_closedStreams & kStandardInput)) {
      return FailPlain(kExitInputNotOpened, "cannot open the GSI file: standard input is closed");
    }
    if (output.standardStream && (m_closedStreams & kStandardOutput)) {
      return FailPlain(kExitOutputNotOpened, "cannot write the data file: standard output is closed");
    }
    if (!job.overlap.empty()) {
      return Fail(kExitOutputNotOpened, output.path, ("cannot create the data file of " + Shown(job.input)).c_str(),
                  job.overlap);
    }
    if (!output.standardStream && WrittenEarlier(output.path)) {
      return Fail(kExitOutputNotOpened, output.path, "cannot create the data file",
                  std::make_error_code(std::errc::file_exists).message() + " (written for an earlier input)");
    }
    RunSummary summary;
    std::optional<PlanFile> plan;
    if (m_command.plot) plan = PlanFile{*m_command.plot, false};
    std::error_code error;
    fs::path errorAt;
    bool plotFailed = false;  // after the data file was put in place
    try {
      switch (
          ConvertRun(input, output,
                     {m_command.scaling, &summary, m_command.conversion, m_command.header,
                      m_command.length.value_or(MeasureUnit::Metre), m_command.station, nullptr,
                      m_command.faces.value_or(Faces::Each), m_command.tolerance.value_or(FacesTolerance{}), m_control,
                      m_command.orient.value_or(Orient::Default), m_command.heights,
                      m_command.crs.value_or(std::string()), m_command.attributes, m_command.textHeight.value_or(0.5)},
                     &error, &errorAt, plan ? &*plan : nullptr)) {
        case ConvertInputNotOpened:
          return Fail(kExitInputNotOpened, input.path, "cannot open the GSI file", error.message());
        case ConvertOutputNotOpened:
          return Fail(kExitOutputNotOpened, output.path,
                      output.standardStream ? "cannot write the data file" : "cannot create the data file",
                      errorAt.empty() ? error.message() : error.message() + " at " + Shown(errorAt));
        case ConvertPlanNotOpened:
          return Fail(kExitOutputNotOpened, plan->path, "cannot create the plan",
                      (errorAt.empty() ? error.message() : error.message() + " at " + Shown(errorAt)) +
                          "; nothing was converted");
        case ConvertDone: break;
      }
    } catch (const FileError& failure) {
      // A reader of standard output that goes away wants no more: no message.
      if (failure.Side() == FileSide::Output && output.standardStream &&
          failure.Reason() == std::make_error_code(std::errc::broken_pipe).message()) {
        return kExitReaderGone;
      }
      switch (failure.Side()) {
        case FileSide::Input:
          return Fail(kExitReadWriteFailed, failure.Path(), "cannot read the GSI file", failure.Reason());
        case FileSide::Output:
          return Fail(kExitReadWriteFailed, failure.Path(), "cannot write the data file", failure.Reason());
        case FileSide::Plan:
          return Fail(kExitReadWriteFailed, failure.Path(), "cannot write the plan",
                      failure.Reason() + (output.standardStream ? "; the plan was not replaced"
                                                                : "; neither the data file nor the plan was replaced"));
        case FileSide::PlanAfterData:
          plotFailed = true;
          try {
            Fail(kExitPlanNotWritten, failure.Path(), "cannot write the plan",
                 failure.Reason() + (output.standardStream ? "; the data lines were written to standard output"
                                                           : "; the data file " + Shown(output.path) + " is in place"));
          } catch (const std::bad_alloc&) {
            m_err << kProgram << ": a GSI file was converted, but its plan could not take its place\n";
          }
          break;
      }
    }
    // The data file is in place: nothing after this may report the file as not converted.
    try {
      if (!output.standardStream) {
        if (const auto written = IdentityOf(output.path)) m_outputs.insert(*written);
      }
      Report(input.path, summary);
    } catch (const std::bad_alloc&) {
      m_err << kProgram << ": a GSI file was converted, but its warnings could not be listed: out of memory\n";
    }
    return plotFailed ? kExitPlanNotWritten : kExitConverted;
  }

  // Whether this run wrote the data file already, under this or another name
  // (letter case on Windows, links).
  bool WrittenEarlier(const fs::path& output) const {
    const auto identity = IdentityOf(output);
    return identity && m_outputs.contains(*identity);
  }

  void Report(const fs::path& input, const RunSummary& summary) {
    if (m_command.verbose)
      m_err << kProgram << ": " << Shown(input) << ": summary: " << DescribeSummary(summary) << '\n';
    if (m_command.quiet) return;
    for (const Finding& finding : FindingsOf(summary, m_command.scaling)) {
      m_err << kProgram << ": " << Shown(input) << ": warning: " << DescribeFinding(finding, summary.conversion)
            << '\n';
    }
  }

  // One line per failure: "kestrova-convert: FILE: what failed: why".
  int Fail(int status, const fs::path& path, const char* what, const std::string& reason) {
    m_err << kProgram << ": " << Shown(path) << ": " << what << ": " << reason << '\n';
    return status;
  }
  // A failure of a stream, which its text names: "kestrova-convert: what failed".
  int FailPlain(int status, const char* what) {
    m_err << kProgram << ": " << what << '\n';
    return status;
  }

  const CommandLine& m_command;
  const ControlList* m_control;
  std::ostream& m_err;
  unsigned m_closedStreams;
  // Data files of this run, so that none is overwritten by a later input.
  std::unordered_set<FileIdentity, FileIdentityHash> m_outputs;
};

// Under the version, as the GNU tools print it.
constexpr char kLicence[] =
    "Copyright (c) 2026 The Kestrova developers\n"
    "License: MIT <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Lines of `text` behind a first line of `first` and `indent` for the others.
void AppendIndented(std::string& text, std::string first, const char* lines, std::size_t indent) {
  text += first;
  for (const char* line = lines;;) {
    const char* const end = std::strchr(line, '\n');
    text.append(line, end ? end : line + std::strlen(line)).push_back('\n');
    if (!end) break;
    line = end + 1;
    text.append(indent, ' ');
  }
}

std::string UsageText() {
  std::string options;  // the conversions' and their options' paragraphs
  for (const std::string_view option : ConversionOptions()) {
    const std::string arguments = ArgumentsOf(option);
    options.append("  ").append(option);
    if (!arguments.empty()) options.append(" ").append(arguments);
    options.append("\n").append(Filled(std::string(13, ' '), HelpOf(option), 13));
  }
  for (const ModifierOption& modifier : ModifierOptions()) {
    const std::string help =
        std::string("with ").append(OptionsTaking(modifier.takes)).append(": ").append(modifier.help);
    options.append("  ").append(UsageOf(modifier)).append("\n").append(Filled(std::string(13, ' '), help, 13));
  }
  const std::string command = std::string(kProgram).append(" [-q|-v] [--units").append(ConversionsUsage()).append("]");
  std::string text = FilledUsage("Usage: ", std::string(command).append(" INPUT [OUTPUT]"), 9);
  text += FilledUsage("       ", std::string(command).append(" -d DIR INPUT..."), 9);
  text += std::string(kUsageIntro) + options + kUsageOptions + "Exit status:\n";
  for (const auto& [status, meaning] : kExitStatuses) {
    std::string number = std::to_string(status);
    number.resize(4, ' ');
    AppendIndented(text, "  " + number, meaning, 6);
  }
  return text + kUsageEnd;
}

// Help and version texts fail like the GNU tools when they cannot be written,
// also to a standard output that was closed when the program started.
int Print(std::ostream& out, std::ostream& err, std::string_view text, unsigned closedStreams) {
  errno = 0;
  if (!(closedStreams & kStandardOutput)) out << text << std::flush;
  if (out && !(closedStreams & kStandardOutput)) return kExitConverted;
  const int cause = closedStreams & kStandardOutput ? EBADF : errno ? errno : EIO;
  err << kProgram << ": standard output: cannot write: " << std::generic_category().message(cause) << '\n';
  return kExitReadWriteFailed;
}

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err, unsigned closedStreams) {
  CommandLine command;
  if (const auto problem = Parse(args, command)) {
    err << kProgram << ": " << *problem << "\nTry '" << kProgram << " --help' for more information.\n";
    return kExitUsage;
  }
  if (command.help) return Print(out, err, UsageText(), closedStreams);
  if (command.version)
    return Print(out, err, std::string(kProgram) + " " + KESTROVA_VERSION + "\n" + kLicence, closedStreams);
  // The control list, read once and whole before any data file is written.
  std::shared_ptr<const ControlList> control;
  if (command.control) {
    std::string problem;
    std::error_code error;
    control = ReadControlList(*command.control, command.length.value_or(MeasureUnit::Metre), problem, error);
    if (error) {
      err << kProgram << ": " << Shown(*command.control) << ": cannot read the control list: " << error.message()
          << '\n';
      return kExitInputNotOpened;
    }
    if (!control) {
      err << kProgram << ": " << Shown(*command.control) << ": " << problem << "\nTry '" << kProgram
          << " --help' for more information.\n";
      return kExitUsage;
    }
  }
  // A folder for the data files that is not there fails once, before any file.
  if (command.folder) {
    std::error_code error;
    const fs::file_status folder = fs::status(*command.folder, error);
    if (!fs::is_directory(folder)) {
      const std::error_code reason = fs::exists(folder) ? std::make_error_code(std::errc::not_a_directory)
                                                        : std::make_error_code(std::errc::no_such_file_or_directory);
      err << kProgram << ": " << Shown(*command.folder) << ": cannot write the data files there: " << reason.message()
          << '\n';
      return kExitOutputNotOpened;
    }
  }
  FindOverlaps(command.jobs);
  Converter converter(command, control.get(), err, closedStreams);
  int status = kExitConverted;
  for (const Job& job : command.jobs) {
    const int jobStatus = converter.Convert(job);
    if (status == kExitConverted) status = jobStatus;
  }
  return status;
}

}  // namespace

int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err, unsigned closedStreams) {
  try {
    return Run(args, out, err, closedStreams);
  } catch (const std::bad_alloc&) {
    // Only before the first conversion: each one catches its own.
    err << kProgram << ": out of memory\n";
    return kExitOutOfMemory;
  }
}

}  // namespace kestrova::cli
