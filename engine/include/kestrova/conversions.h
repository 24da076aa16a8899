// The conversions a run can make, in one table: the command line's options and
// help, the dialog's choices and the texts of the findings are made from it, and
// a new conversion is one more row (and its class). Nothing here throws.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct ConvertOptions;
struct RunSummary;
struct Finding;
enum class WordScaling;

// Which conversion a run makes: the rows of Conversions(), in this order. What is
// stored of a choice is the row's key, never this number.
enum class Conversion {
  Classic,        // each word's number divided by its scale: the documented conversion
  SurveyDegrees,  // the measurements a surveyor computes, angles in degrees
  SurveyGon,      // the same with angles in gon
  PointsCsv,      // points with coordinates and codes: point,E,N,H,code
  PointsPnezd,    // point,N,E,H,code, as Civil 3D's PNEZD point files
  PointsCass,     // point,code,E,N,H, as South CASS's coordinate data files
  PointsDxf,      // an AutoCAD R12 DXF drawing of the points
  PointsGeojson,  // a GeoJSON FeatureCollection of the points, for a GIS
  PointsLandxml,  // LandXML 1.2's CgPoints, for the civil design programs
  Levelling,      // a digital level's height differences and heights
};

// Which line ends a conversion reads.
enum class LineEnds {
  LineFeed,           // LF, a CR before it going with it; any other CR stays in the line
  AnyCarriageReturn,  // LF, CR LF or a lone CR (a Wild T1000's files)
};

// What every conversion is: one object per run, made from its row of the table
// and the run's options, that sees the run begin, each line (without its line
// end) and the run end, appends what it writes to `out`, and counts what it found
// in the summary it was given (if any). The run loop is a template over it, so
// that no line pays for a virtual call. A conversion throws nothing but
// std::bad_alloc. One that must write over its own output once all of it is
// written (a drawing's extents in its header) also has Finish(writeAt), which the
// run loop calls last.
struct ConversionInfo;

// Finish's way to its output: writes bytes at an offset counted from the run's
// first byte; false where the output is a stream and cannot be written over.
using WriteOver = std::function<bool(std::uint64_t offset, std::string_view bytes)>;

template <class T>
concept LineConversion = std::constructible_from<T, const ConversionInfo&, const ConvertOptions&> &&
    requires(T conversion, std::string_view line, std::string& out) {
  conversion.Begin(out);       // a header, a file's prologue
  conversion.Line(line, out);  // the data of one line
  conversion.End(out);         // a file's epilogue, the last counts
};

// The parameter of a conversion, where it has one.
enum class AngleUnit { None, Degrees, Gon };

// The conversion a row is a form of: what its summary counts and finds. The rows
// of one family (the survey in each angle unit, the points in each layout) differ
// in what they write only.
enum class Family { Classic, Survey, Points, Levelling };

// How one run of the engine is set up; kept opaque here.
struct RunLines;
// A layout of the points conversion (its room's own); kept opaque here.
struct PointLayoutDriver;

struct ConversionInfo {
  Conversion conversion;
  Family family;
  const char* key;       // stored for a choice, never changed: "points-dxf"
  const char* name;      // in messages: "classic", "survey (degrees)"
  const char* option;    // on the command line: "--angles"; nullptr for the default
  const char* argument;  // the option's argument that picks this row: "deg"; nullptr for none
  const char* writes;    // a layout's: what it writes, as --help tells it: "point,E,N,H,code"; else nullptr
  AngleUnit angles;
  const char* extension;  // the data file's default extension, with its dot
  LineEnds lineEnds;
  bool takesHeader;      // --header: a first line naming the columns
  bool takesFileUnits;   // --units: the classic scaling by the words' own units
  bool takesLength;      // --length m|ft: the unit of every length written
  bool takesStation;     // --station E,N[,H]: the station before the file's first
  bool takesPlot;        // --plot FILE.svg, and the dialog's plan: the points written, drawn
  bool takesFaces;       // --faces each|mean: a target's sights in both faces written each or as their mean
  bool takesNetwork;     // --control FILE and --orient: set-ups placed and oriented on known points
  bool takesHeights;     // --heights IH,TH: the instrument and reflector heights where the file has none
  bool takesCrs;         // --crs EPSG:NNNN: the coordinates' system, named in the file
  bool takesAttributes;  // --attributes: the points' attributes (72-79) written too
  bool takesTextHeight;  // --text-height H: the size of a drawing's texts
  // Offered when the findings say the classic conversion's numbers are wrong.
  bool offeredForWrongNumbers;
  // What a data line needs, for the finding that none was written.
  const char* dataLineNeeds;
  // Converts every line of a run: the run loop instantiated for this conversion.
  void (*run)(RunLines& lines, const ConversionInfo& info, const ConvertOptions& options);
  // Adds what the conversion itself found to the findings (run_summary.h): each
  // conversion's own, in its room; what the measuring conversions share is added
  // after them.
  void (*findings)(const RunSummary& summary, WordScaling scaling, std::vector<Finding>& findings);
  // The points conversion's layout; nullptr for the other conversions.
  const PointLayoutDriver* layout = nullptr;
};

// Every conversion, in the order of Conversion.
std::span<const ConversionInfo> Conversions() noexcept;
const ConversionInfo& InfoOf(Conversion conversion) noexcept;
// The row of a stored key; nullptr for a key no row has.
const ConversionInfo* InfoOfKey(std::string_view key) noexcept;

}  // namespace kestrova
