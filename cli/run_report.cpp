/*
 * Turns the findings and counts of a run into English text. A finding is looked up by its kind in
 * one table joined from the lists of run-wide and conversion-specific texts, and the text found
 * there is called with the finding. The summary starts with counts common to all conversions, adds
 * the part of the conversion's family, and ends with notes on unusual file endings.
 */
#include "run_report.h"

#include <cstdio>

#include "findings/room_texts.h"

namespace kestrova::cli {

// Only 1 takes the singular; 0 gives "0 lines".
std::string Lines(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string UnitText(unsigned char unit) {
  // A space or a byte outside printable ASCII would not be seen in a message, so it is written in
  // hex: a space becomes \x20.
  if (unit > ' ' && unit < 127) return std::string(1, static_cast<char>(unit));
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", unit);
  return text;
}

const FindingTable<FindingText>& AllFindingTexts() {
  // Built on the first call and kept for the rest of the program.
  static const FindingTable<FindingText> table{RunFindingTexts,    ClassicFindingTexts, MeasureFindingTexts,
                                               SurveyFindingTexts, PointsFindingTexts,  LevellingFindingTexts};
  return table;
}

std::string DescribeFinding(const Finding& finding, Conversion conversion) {
  // Each kind has one text in the rooms' tables: a test holds them to it.
  const FindingText* const text = AllFindingTexts().Find(finding.kind);
  return text ? text->text(finding, conversion) : "unknown finding";
}

std::string DescribeSummary(const RunSummary& summary) {
  std::string text = std::string(InfoOf(summary.conversion).name) +
                     " conversion: " + Lines(summary.linesRead, "line", "lines") + ", " +
                     Lines(summary.stationLines, "station line", "station lines") + ", " +
                     Lines(summary.measurementLines, "measurement line", "measurement lines") + ", " +
                     Lines(summary.dataLines, "data line", "data lines") + " written, " +
                     std::to_string(summary.droppedWithoutDistance) + " dropped without slope distance";
  // Each family text is appended straight to the sentence, so it has to begin with its own
  // separator.
  switch (InfoOf(summary.conversion).family) {
    case Family::Classic: text += ClassicSummaryText(summary); break;
    case Family::Survey: text += SurveySummaryText(summary); break;
    case Family::Points: text += PointsSummaryText(summary); break;
    case Family::Levelling: text += LevellingSummaryText(summary); break;
  }
  if (summary.stoppedAtCtrlZ) text += "; Ctrl-Z with " + std::to_string(summary.bytesAfterCtrlZ) + " bytes after it";
  if (summary.crWithoutLf) text += "; CR-only line ends";
  return text;
}

}  // namespace kestrova::cli
