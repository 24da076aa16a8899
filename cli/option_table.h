// The command line's options beside the conversions' table: which conversion
// each option goes with, its usage and its help all come from here, so that the
// usage line, --help and the refusals ("--header goes with ...") never disagree
// with what a conversion takes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestrova/conversions.h"

namespace kestrova::cli {

// A column of the conversions' table that says whether a conversion takes an
// option.
using Takes = bool ConversionInfo::*;

// An option that a conversion takes or not: "--length m|ft".
struct ModifierOption {
  const char* option;    // "--length"
  const char* argument;  // its argument in the usage, "m|ft"; nullptr for none
  Takes takes;
  const char* help;  // what it does, after "with --angles or --points: " (one paragraph)
};
std::span<const ModifierOption> ModifierOptions() noexcept;
// "--length m|ft".
std::string UsageOf(const ModifierOption& modifier);
// The one of ModifierOptions() named `option`, which must be one.
const ModifierOption& ModifierNamed(std::string_view option);

// The conversions that take what `takes` names, as a user picks them: a
// conversion's option alone where each of its rows takes it, else the rows that
// do with their arguments, "--angles, --points csv or --levelling".
std::string OptionsTaking(Takes takes);
// The same conversions one by one: {"--angles", "--points csv", "--levelling"}.
std::vector<std::string> ConversionsTaking(Takes takes);
// "a, b or c".
std::string Listed(const std::vector<std::string>& items);

// The conversions' options in the order of the table, each once: "--angles".
std::vector<std::string_view> ConversionOptions();
// The rows of the table that `option` picks one of, in the table's order.
std::vector<const ConversionInfo*> RowsOf(std::string_view option);

// The usage of the conversions: " | --angles deg|gon [--header] ... | --levelling
// [--header]", the rows of one option grouped by the options they take; each
// option's words held together for FilledUsage.
std::string ConversionsUsage();
// The help of a conversion's option (--angles, --points, --levelling), the rows
// it picks named with what each writes where the help lists them.
std::string HelpOf(std::string_view option);

// `text` filled into lines of at most `width` characters, the first behind
// `first`, the others behind `indent` spaces; each line ends in '\n'.
std::string Filled(std::string_view first, std::string_view text, std::size_t indent, std::size_t width = 77);
// Filled for a usage made with ConversionsUsage: no line breaks within an option.
std::string FilledUsage(std::string_view first, std::string_view text, std::size_t indent);

}  // namespace kestrova::cli
