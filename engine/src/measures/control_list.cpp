/*
 * Reads a user's control points from CSV rows or GSI lines into a map from id to station.
 * ReadControlList loads the whole file and hands its text to ParseControlList, which splits it
 * into lines, takes the format from the first one that is not blank and adds a point for each row.
 * A file that cannot be read is told through `error`, bad content through `problem`; both give a
 * null list.
 */
#include "control_list.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "given_number.h"
#include "measure_words.h"

namespace kestrova {
namespace {

// The lines of `text`, at LF, CR LF or a lone CR.
template <class Each>
void ForEachLine(std::string_view text, Each&& each) {
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    // Blank lines are numbered too, so the numbers in messages match those of an editor. A line
    // end at the very end of the text adds no further line.
    each(text.substr(0, end), ++number);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a line is a GSI block: a word's index, its information and a sign.
bool IsGsiLine(std::string_view line) {
  if (!line.empty() && line[0] == '*') return true;
  // Two digits of index and four characters of information put the sign at position 6, as in
  // 81..10+00012345.
  return line.size() > 7 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9' &&
         (line[6] == '+' || line[6] == '-');
}

bool SameLength(const std::optional<Fraction>& a, const std::optional<Fraction>& b) {
  // Two missing heights are the same; a missing one and a given one are not.
  return a.has_value() == b.has_value() && (!a || Compare(*a, *b) == 0);
}

std::string LineText(std::size_t number) { return "line " + std::to_string(number) + ": "; }

// A line as a message shows it: its first 80 bytes, each that is no printable
// ASCII character as "?", so that no control character reaches a terminal.
std::string Excerpt(std::string_view line) {
  std::string shown(line.substr(0, 80));
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return shown;
}

}  // namespace

std::shared_ptr<const ControlList> ParseControlList(std::string_view text, MeasureUnit length, std::string& problem) {
  auto list = std::make_shared<ControlList>();
  bool gsi = false, first = true;
  MeasureWords words(false, length);
  const auto add = [&](std::string_view id, Station station, std::size_t number) {
    // emplace keeps the point given first. A repeat with equal coordinates is accepted, one with
    // others is a problem. Both callers pass an easting and a northing, so these can be
    // dereferenced.
    const auto [place, added] = list->points.emplace(std::string(id), station);
    const Station& known = place->second;
    if (!added && (Compare(*known.easting, *station.easting) != 0 || Compare(*known.northing, *station.northing) != 0 ||
                   !SameLength(known.height, station.height))) {
      problem = LineText(number) + "point " + Excerpt(id) + " is given twice with other coordinates";
    }
  };
  ForEachLine(text, [&](std::string_view raw, std::size_t number) {
    // ForEachLine cannot be stopped, so the lines after a problem are skipped here and the message
    // names the first bad line.
    if (!problem.empty()) return;
    const std::string_view line = Trimmed(raw);
    if (line.empty()) return;
    // The first line that is not blank settles the format for the whole text.
    if (first) gsi = IsGsiLine(line);
    const bool header = first && !gsi;
    first = false;
    if (gsi) {
      // A coordinate line: 11 with 81 and 82; other blocks hold no point.
      words.Read(line);
      const std::optional<Fraction> easting = words.LengthOf(word::kEasting);
      const std::optional<Fraction> northing = words.LengthOf(word::kNorthing);
      if (!easting || !northing) return;
      add(words.PointId(), {easting, northing, words.LengthOf(word::kPointHeight)}, number);
      return;
    }
    std::string_view fields[5];
    std::size_t count = 0;
    // Five fields are enough to see that a row is too long: a fifth one makes the count fail the
    // test below.
    for (std::size_t start = 0; count < 5;) {
      const std::size_t comma = line.find(',', start);
      fields[count++] = Trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    std::optional<GivenStation::Number> numbers[3];
    bool valid = (count == 3 || count == 4) && !fields[0].empty();
    // An empty field is no number, so "P1,10,20," with its trailing comma is refused, while
    // "P1,10,20" is a point without a height.
    for (std::size_t i = 1; valid && i < count; ++i) valid = (numbers[i - 1] = NumberOf(fields[i])).has_value();
    if (!valid) {
      if (header) return;  // a first line that is no row names the columns
      problem = LineText(number) + "not id,E,N[,H]: " + Excerpt(line);
      return;
    }
    add(fields[0],
        {FractionOf(*numbers[0]), FractionOf(*numbers[1]),
         numbers[2] ? std::optional<Fraction>(FractionOf(*numbers[2])) : std::nullopt},
        number);
  });
  if (problem.empty() && list->points.empty())
    problem = "no control point (id,E,N[,H] rows or GSI lines with 81 and 82)";
  if (!problem.empty()) return nullptr;
  return list;
}

std::shared_ptr<const ControlList> ReadControlList(const std::filesystem::path& path, MeasureUnit length,
                                                   std::string& problem, std::error_code& error) {
  std::string text;
  bool read = false;
  // Cleared so that an error left by an earlier call is not reported as this one's. EIO stands in
  // when the failure sets no errno.
  errno = 0;
  try {
    std::ifstream in(path, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    read = in.is_open() && !in.bad();
  } catch (const std::ios_base::failure&) {
    // A read that fails (a folder) may throw from the stream buffer.
  }
  if (!read) {
    error = std::error_code(errno ? errno : EIO, std::generic_category());
    return nullptr;
  }
  return ParseControlList(text, length, problem);
}

}  // namespace kestrova
