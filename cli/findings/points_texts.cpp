// The English texts of the points conversion's points and the set-ups it placed.
#include "room_texts.h"

namespace kestrova::cli {
namespace {

// `setUps` holds the placed set-ups kept with their details and `setUpsNotTold` counts the placed
// ones beyond those, so the total needs both: 20 kept and 5 not told make "25 set-ups placed".
// Using the list's size alone would understate a long run.
std::string DescribeNetwork(const NetworkCounts& counts) {
  return "; " + Lines(counts.setUps.size() + counts.setUpsNotTold, "set-up", "set-ups") + " placed, " +
         std::to_string(counts.notPlaced) + " without a station, " + std::to_string(counts.notOriented) +
         " not oriented, " + Lines(counts.sightsNotPlaced, "sight", "sights") + " without a point";
}

// An entry is tied to its finding by the kind it carries. Some texts stand for a total and others
// for a single set-up or station; the latter read `placement` or `closure` and ignore `count`.
const FindingText kTexts[] = {
    {FindingKind::PointsRecorded,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "point was", "points were") +
              " written with the coordinates the instrument recorded";
     }},
    {FindingKind::PointsComputed,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "point was", "points were") + " computed from a station and a measurement";
     }},
    {FindingKind::NoStation,
     [](const Finding& finding, Conversion) -> std::string {
       // First of four texts on measurements that give no point, followed by station unknown, no
       // horizontal angle and no distance. PointsSummaryText lists the same four reasons in the
       // same order after "no point:".
       return Lines(finding.count, "measurement", "measurements") +
              " before any station: no point; --station E,N[,H] gives them one (--station 0,0,0: a local system)";
     }},
    {FindingKind::StationUnknown,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "measurement", "measurements") +
              " under a station without coordinates (84, 85): no point";
     }},
    {FindingKind::NoHorizontalAngle,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "measurement", "measurements") + " without a horizontal angle (21): no point";
     }},
    {FindingKind::NoDistance,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "measurement", "measurements") +
              " without a slope distance above 0 (31), or without both word 32 and a vertical angle: no point";
     }},
    {FindingKind::PointHeightsEmpty,
     [](const Finding& finding, Conversion) -> std::string {
       // A missing height does not cost the point itself, which is why the summary closes its "no
       // point" group with a semicolon before it counts these.
       return Lines(finding.count, "point has", "points have") +
              " no height: no word 83, and no station height (86), instrument height, reflector height or vertical "
              "angle to compute it";
     }},
    {FindingKind::RepeatedPointIds,
     [](const Finding& finding, Conversion) -> std::string {
       // The comparison told here is with the point written just before: ids A, A are a repeat,
       // while the words do not cover A, B, A.
       return Lines(finding.count, "point has", "points have") +
              " the id of the point written before (two faces?): both are written";
     }},
    {FindingKind::TiesRoundedUp,
     [](const Finding& finding, Conversion) -> std::string {
       // Unlike the shared UndecidedValues finding, the coordinate is written, not left empty. The
       // error can go one way only: at three decimals a true 12.3454999 taken for the tie 12.3455
       // is written 12.346 instead of 12.345, but never too low.
       return Lines(finding.count, "computed coordinate lies", "computed coordinates lie") +
              " too near a rounding tie to prove its side: written rounded half up, the last digit may be one too "
              "high";
     }},
    {FindingKind::ExtentsUnknown,
     [](const Finding&, Conversion) -> std::string {
       // Output to a stream cannot be gone back over to correct a header already sent, so the text
       // warns that the extents there do not describe the points. It is one fact about the run and
       // needs no count.
       return "the drawing went to a stream and its header keeps the extents of an empty drawing";
     }},
    {FindingKind::AttributesNotWritten,
     [](const Finding& finding, Conversion conversion) -> std::string {
       // The one entry in this table that reads `conversion`. Where the run's conversion takes
       // --attributes the advice is that option; otherwise the option would be of no use, and the
       // text names the layouts that carry attributes.
       return Lines(finding.count, "point has", "points have") +
              " attributes (words 72-79) that this layout does not write" +
              (InfoOf(conversion).takesAttributes ? ": --attributes writes them"
                                                  : ": the geojson and landxml layouts carry them");
     }},
    {FindingKind::LayersRenamed,
     [](const Finding& finding, Conversion) -> std::string {
       // One count covers both reasons for a new layer name, and the text does not say which
       // applied; finding.text shows the first case.
       return Lines(finding.count, "code is", "codes are") +
              " drawn on a layer of another name: no valid layer name, or one of the drawing's own (first: " +
              finding.text + ")";
     }},
    {FindingKind::PointsPastLayers,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "point has a code", "points have codes") +
              " past the drawing's layers of codes and are drawn on layer POINTS";
     }},
    {FindingKind::LayersNotListed,
     [](const Finding& finding, Conversion) -> std::string {
       return "the drawing went to a stream: " + Lines(finding.count, "layer of a code is", "layers of codes are") +
              " not in its layer table (CAD programs make them as they read)";
     }},
    {FindingKind::SetUpPlaced,
     [](const Finding& finding, Conversion) -> std::string {
       const SetUpPlacement& setUp = finding.placement;
       // The number identifies the set-up even when its station has no name or is occupied more
       // than once. It is also what a later set-up refers to: "set-up 3 (S2): station carried from
       // set-up 1".
       std::string text = "set-up " + std::to_string(setUp.number) + " (" +
                          (setUp.station.empty() ? std::string("before the first station") : setUp.station) + "): ";
       // Each source adds its own words and there is no default. A new source without a case here
       // would leave the text running from the colon straight into the orientation.
       switch (setUp.source) {
         case SetUpPlacement::Source::Recorded: text += "station recorded"; break;
         case SetUpPlacement::Source::Control: text += "station from the control list"; break;
         case SetUpPlacement::Source::Given: text += "station given (--station)"; break;
         case SetUpPlacement::Source::Carried:
           text += "station carried from set-up " + std::to_string(setUp.carriedFrom);
           break;
       }
       // On the instrument's own circle nothing was fitted, so the text ends before the targets,
       // correction and residual. Every other orientation value falls through to "oriented on", so
       // a new kind of orientation needs its own branch before this line.
       if (setUp.orientation == SetUpPlacement::Orientation::Instrument) return text + ", on the instrument's circle";
       return text + ", oriented on " + Lines(setUp.sights, "target", "targets") + ": correction " + setUp.correction +
              ", largest residual " + setUp.largestResidual;
     }},
    {FindingKind::MoreSetUpsPlaced,
     [](const Finding& finding, Conversion) -> std::string {
       return "and " + Lines(finding.count, "more set-up", "more set-ups") + " placed, not told here";
     }},
    {FindingKind::StationClosureTold,
     [](const Finding& finding, Conversion) -> std::string {
       // "times" is fixed in the plural, which relies on at least two determinations: a station
       // placed once has nothing to differ from.
       return "station " + finding.closure.station + " placed " + std::to_string(finding.closure.determinations) +
              " times: up to " + finding.closure.largestDifference + " apart";
     }},
    {FindingKind::MoreClosures,
     [](const Finding& finding, Conversion) -> std::string {
       return "and " + Lines(finding.count, "more station", "more stations") + " placed more than once, not told here";
     }},
    {FindingKind::SetUpsNotPlaced,
     [](const Finding& finding, Conversion) -> std::string {
       // Counts set-ups, where the NoStation and StationUnknown texts count single measurements.
       // finding.text names the first one, to show where coordinates have to be supplied.
       return Lines(finding.count, "set-up has", "set-ups have") +
              " no coordinates for its station (first: " + finding.text +
              "): its sights give no point; --control FILE or --station E,N[,H] gives them";
     }},
    {FindingKind::SetUpsNotOriented,
     [](const Finding& finding, Conversion) -> std::string {
       // Differs from SetUpsNotPlaced in what is lacking: here the direction of the circle, for
       // want of a known point to sight. DescribeNetwork counts the two apart for the same reason,
       // though in both cases the sights give no point.
       return Lines(finding.count, "set-up sights", "set-ups sight") +
              " no point of known coordinates (first: " + finding.text +
              ") and cannot be oriented: its sights give no point";
     }},
    {FindingKind::ResidualsBeyond,
     [](const Finding& finding, Conversion) -> std::string {
       // The tolerance grows with distance: 20 ppm of 500 m is 10 mm, so a backsight over 500 m
       // may be 20 mm off. It is fixed text here, and the closures' text below repeats it, so the
       // two and the checks behind them have to change together.
       return Lines(finding.count, "backsight lands", "backsights land") +
              " beyond 10 mm + 20 ppm of its known place (first, " + finding.text + ")";
     }},
    {FindingKind::ClosuresBeyond,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "station's determinations differ", "stations' determinations differ") +
              " beyond 10 mm + 20 ppm (first, " + finding.text + ")";
     }},
    {FindingKind::HeightsGiven,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "point has its", "points have their") +
              " height computed with an instrument or reflector height given by --heights, not read";
     }},
    {FindingKind::NetworkTooLarge,
     [](const Finding& finding, Conversion) -> std::string {
       // Here `count` is how often the store of sights filled up, not how many set-ups were
       // affected. Placing in parts matters because a set-up can depend on a station that only a
       // later part makes known.
       return "the set-ups held for placing filled the " + std::to_string(NetworkCounts::kSightsHeld) +
              " sights held " + Lines(finding.count, "time", "times") +
              " and were placed in parts: a set-up that only a later part could place is not placed";
     }},
};

}  // namespace

std::span<const FindingText> PointsFindingTexts() { return kTexts; }

// The order of the pieces matters, since each brings its own leading separator: the shared
// measuring counts go on with a comma, the network and the faces open groups with a semicolon. Two
// numbers of set-ups appear and need not agree: those from code blocks 41 and those placed. Zero
// counts are printed as well, so the line keeps the same shape from run to run.
std::string PointsSummaryText(const RunSummary& summary) {
  const PointsCounts& counts = summary.points;
  return ", " + std::to_string(counts.recorded) + " points recorded, " + std::to_string(counts.computed) +
         " computed, " + Lines(counts.stations, "station written as a point", "stations written as points") +
         "; no point: " + std::to_string(counts.noStation) + " without station, " +
         std::to_string(counts.stationUnknown) + " under a station without coordinates, " +
         std::to_string(counts.noHorizontal) + " without Hz, " + std::to_string(counts.noDistance) +
         " without distance; " + std::to_string(counts.noHeight) + " without height, " +
         std::to_string(counts.repeatedIds) + " repeated ids, " + std::to_string(counts.tiesRoundedUp) +
         " coordinates rounded up from a tie" + MeasureSummaryText(summary.measures) +
         DescribeNetwork(summary.network) + FacesSummaryText(summary.faces);
}

}  // namespace kestrova::cli
