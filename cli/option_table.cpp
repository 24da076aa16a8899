/*
 * Builds the usage, help and option lists of the command line from two sources: the conversions'
 * table, whose rows may share one option, and the modifier table here, whose entries each point at
 * the bool column that says which rows take them. Rows are first gathered by option, then either
 * listed for messages or grouped for the usage. The usage text carries a glue byte between words
 * that belong together, so it has to pass through FilledUsage, which wraps it and then turns the
 * glue into spaces.
 */
#include "option_table.h"

#include <algorithm>

namespace kestrova::cli {
namespace {

// The order here is the order of the bracketed options in the usage. ConversionsUsage also
// compares rows over this whole table, so a new entry can split rows that shared one usage entry
// until then.
constexpr ModifierOption kModifiers[] = {
    {"--header", nullptr, &ConversionInfo::takesHeader, "a first line naming the columns and units."},
    {"--length", "m|ft", &ConversionInfo::takesLength,
     "every length in metres (the default) or in feet, a foot being 0.3048 m."},
    {"--station", "E,N[,H]", &ConversionInfo::takesStation,
     "the station of the measurements before the file's first station line (--station 0,0,0: a local system)."},
    {"--plot", "FILE.svg", &ConversionInfo::takesPlot,
     "also the plan of the points as an SVG drawing, from the same reading of the GSI file (one GSI file only, not "
     "with -d)."},
    {"--faces", "each|mean", &ConversionInfo::takesFaces,
     "each sight written on its own (the default; a face-II sight placed by face I's Hz - 200 gon and 400 gon - V), "
     "or the sights of one target within a set-up in both faces written once, as their mean."},
    {"--control", "FILE", &ConversionInfo::takesNetwork,
     "known points, as id,E,N[,H] rows (a header line allowed) or GSI coordinate lines (11 with 81, 82, 83), in the "
     "run's length unit. A set-up the file does not coordinate takes its station from them, or from what earlier "
     "set-ups measured of it; each control point used is written once, as given."},
    {"--orient", "backsight|recorded", &ConversionInfo::takesNetwork,
     "orient every set-up on its sights to known points, recorded stations too; or none (Hz the azimuth). Default: a "
     "station line keeps its circle, any other set-up is oriented on its backsights."},
    {"--heights", "IH,TH", &ConversionInfo::takesHeights,
     "the instrument and reflector heights where the file records none."},
    {"--crs", "EPSG:NNNN", &ConversionInfo::takesCrs,
     "the coordinate system the coordinates are in, as its EPSG code, named in the file for GIS programs (GDAL and "
     "QGIS resolve it); the coordinates are written as they are."},
    {"--attributes", nullptr, &ConversionInfo::takesAttributes,
     "the points' attributes (words 72-79) too: in csv a column each after the code, in dxf texts under the point's "
     "labels on its layer (geojson and landxml always carry them)."},
    {"--text-height", "H", &ConversionInfo::takesTextHeight,
     "the height of the drawing's texts (ids, codes, heights, attributes) in its length unit; default 0.5."},
};

// Between the words of one option in the usage, so that no line breaks there.
constexpr const char* kGlue = "\x01";

struct ConversionHelp {
  const char* option;
  const char* help;
};

// A "%s" in a help text is a marker that HelpOf replaces with the option's rows; it is not a
// printf format.
constexpr ConversionHelp kConversionHelp[] = {
    {"--angles",
     "the survey conversion: angles in degrees or gon (5 decimals), lengths in metres or feet (--length, 4 "
     "decimals), read in every unit the file names; the horizontal distance from SD and V where word 32 is missing, "
     "the height difference from ih + SD cos V - th where word 83 or the station's 86 is; a value that cannot be "
     "known is an empty field. GSI-8 and GSI-16 words, LF, CR LF or CR line ends."},
    {"--points",
     "the points conversion: id, easting, northing, height and code of each point, in the layout named: %s. "
     "Coordinates the instrument recorded (81, 82, 83) as they are; others computed from the station (84, 85, 86, or "
     "--station) and the measurement: E = E0 + HD sin Hz, N = N0 + HD cos Hz, H = H0 + ih + SD cos V - th."},
    {"--levelling",
     "the levelling conversion: a digital level's lines (a code block 41 \"?...\" and its method BF, BFFB, aBF, "
     "aBFFB), one row per set-up and intermediate sight: from,to,back distance,fore distance,dh,height; the start "
     "height from the 83 before the first reading, the instrument's own heights checked."},
};

}  // namespace

std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last item is joined with " or ", the earlier ones with a comma: one item stands alone,
    // two give "a or b", three give "a, b or c". An empty list gives an empty text.
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

std::span<const ModifierOption> ModifierOptions() noexcept { return kModifiers; }

const ModifierOption& ModifierNamed(std::string_view option) {
  return *std::find_if(std::begin(kModifiers), std::end(kModifiers),
                       [option](const ModifierOption& modifier) { return option == modifier.option; });
}

std::string UsageOf(const ModifierOption& modifier) {
  std::string usage(modifier.option);
  // A plain space, unlike the glue in ConversionsUsage, so this text can be shown without
  // FilledUsage.
  if (modifier.argument) usage.append(" ").append(modifier.argument);
  return usage;
}

// The pointers refer to the elements of the conversions' table itself, so they are good only as
// long as that table is.
std::vector<const ConversionInfo*> RowsOf(std::string_view option) {
  std::vector<const ConversionInfo*> rows;
  for (const ConversionInfo& info : Conversions()) {
    // A row may have no option. The null test has to come first, because comparing a string_view
    // with a null char pointer would read through it.
    if (info.option && option == info.option) rows.push_back(&info);
  }
  return rows;
}

std::vector<std::string_view> ConversionOptions() {
  std::vector<std::string_view> options;
  for (const ConversionInfo& info : Conversions()) {
    // Several rows can carry the same option; keeping only its first appearance preserves the
    // table's order. The comparison is by characters, not by pointer.
    if (info.option && std::find(options.begin(), options.end(), info.option) == options.end()) {
      options.push_back(info.option);
    }
  }
  return options;
}

std::string OptionsTaking(Takes takes) { return Listed(ConversionsTaking(takes)); }

// Counts, for each option, how many of its rows take the modifier. None leaves the option out, all
// name it alone, and some name just those rows with their arguments: if one of three --points rows
// takes it, the item is "--points" and that row's argument.
std::vector<std::string> ConversionsTaking(Takes takes) {
  std::vector<std::string> items;
  for (const std::string_view option : ConversionOptions()) {
    const std::vector<const ConversionInfo*> rows = RowsOf(option);
    const auto taking =
        std::count_if(rows.begin(), rows.end(), [takes](const ConversionInfo* row) { return row->*takes; });
    if (taking == 0) continue;
    if (static_cast<std::size_t>(taking) == rows.size()) {
      items.emplace_back(option);
      continue;
    }
    for (const ConversionInfo* row : rows) {
      // Reached only when an option's rows disagree, so such rows need an argument to tell them
      // apart; append reads it as a C string and it must not be null.
      if (row->*takes) items.push_back(std::string(option).append(" ").append(row->argument));
    }
  }
  return items;
}

std::string ConversionsUsage() {
  std::string usage;
  for (const std::string_view option : ConversionOptions()) {
    // Rows that take the same options share one entry: "--points pnezd|cass|dxf".
    std::vector<std::vector<const ConversionInfo*>> groups;
    // Two rows match only if they agree on every modifier, those that neither takes included.
    const auto takesSame = [](const ConversionInfo* a, const ConversionInfo* b) {
      return std::all_of(std::begin(kModifiers), std::end(kModifiers),
                         [&](const ModifierOption& modifier) { return a->*modifier.takes == b->*modifier.takes; });
    };
    for (const ConversionInfo* row : RowsOf(option)) {
      // Comparing with the first row is enough, as a row joins a group only by matching it. Groups
      // start with one row, so g[0] exists.
      const auto group =
          std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return takesSame(g[0], row); });
      if (group == groups.end()) {
        groups.push_back({row});
      } else {
        group->push_back(row);
      }
    }
    for (const auto& group : groups) {
      // The spaces around the bar are ordinary ones, so a line may break between entries.
      usage.append(" | ").append(option);
      for (std::size_t i = 0; i < group.size(); ++i) {
        // The glue ties the option to its first argument and bars join the others, leaving no
        // space inside for a line break.
        if (group[i]->argument) usage.append(i == 0 ? kGlue : "|").append(group[i]->argument);
      }
      for (const ModifierOption& modifier : kModifiers) {
        // The first row speaks for the whole group, whose rows all take the same modifiers.
        if (!(group[0]->*modifier.takes)) continue;
        usage.append(" [").append(modifier.option);
        if (modifier.argument) usage.append(kGlue).append(modifier.argument);
        usage.append("]");
      }
    }
  }
  return usage;
}

std::string HelpOf(std::string_view option) {
  for (const ConversionHelp& help : kConversionHelp) {
    if (option != help.option) continue;
    // "%s": the rows the option picks, each with what it writes.
    std::string text = help.help;
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
      std::vector<std::string> rows;
      for (const ConversionInfo* row : RowsOf(option)) {
        rows.push_back(std::string(row->argument).append(" (").append(row->writes).append(")"));
      }
      // Replaces the two characters of the marker, and only its first occurrence.
      text.replace(at, 2, Listed(rows));
    }
    return text;
  }
  return "";
}

// Wrapping comes before the glue is replaced: in the other order Filled would see spaces and could
// break between an option and its argument. Glue and space are one byte each, so the columns
// Filled counted still hold.
std::string FilledUsage(std::string_view first, std::string_view text, std::size_t indent) {
  std::string filled = Filled(first, text, indent);
  std::replace(filled.begin(), filled.end(), kGlue[0], ' ');
  return filled;
}

// Greedy filling: a word goes on the current line if it fits with its space, else it starts a new
// one. With first "ab: ", text "cd efgh ij", indent 2 and width 10, "cd" ends at column 6; "efgh"
// would reach 11 and moves down, ending at 6; "ij" reaches 9 and stays. Runs of spaces shrink to
// one, and widths are counted in bytes.
std::string Filled(std::string_view first, std::string_view text, std::size_t indent, std::size_t width) {
  std::string out(first);
  std::size_t column = first.size();
  // The first word follows `first` directly, with neither a space nor a width check, so `first`
  // has to bring its own trailing space.
  bool lineEmpty = true;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
       at = text.find_first_not_of(' ', at)) {
    // The last word has no space after it: find then gives npos, which min cuts to the end of the
    // text.
    const std::size_t stop = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, stop - at);
    // A word that ends exactly at the width still fits. One longer than a whole line is not split
    // but runs past the width on its own line.
    if (!lineEmpty && column + 1 + word.size() > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
    at = stop;
  }
  return out + '\n';
}

}  // namespace kestrova::cli
