// The points conversion: each point the file holds or its measurements give,
// with easting, northing, height and code, in the layout its row of the
// conversions' table names (layouts/point_layout.h).
//
// A station line (84) is written as a point when 84 and 85 have values. Any
// other line is a point when it has 81 and 82 (the coordinates the instrument
// recorded, H from 83), or when it is a measurement (21) with a slope distance
// above 0 and a current station with easting and northing (station_tracker.h):
// HD is 32, or SD sin V; E = E0 + HD sin Hz, N = N0 + HD cos Hz (Hz the azimuth
// as the instrument oriented it); H is 83, or H0 + ih + SD cos V - th, with Hz and
// V as face I reads them (a face-II sight's Hz less 200 gon, 400 gon less its V:
// faces.h). Under Faces::Mean a target's sights of one set-up in both faces are
// one point, computed from their mean (set_up_sights.h). Every
// length is in the run's unit, 4 decimals, the digits those of the exact value
// rounded half up. A height that cannot be known is empty; a line that gives no
// easting or northing writes nothing and is counted with its reason. Every point
// written also goes to the run's plan when it asks for one (kestrova/plan.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "measure_words.h"
#include "network.h"
#include "point_layout.h"
#include "set_up_sights.h"
#include "station_tracker.h"

namespace kestrova {

class PointsConverter {
public:
  PointsConverter(const ConversionInfo& conversion, const ConvertOptions& options);

  void Begin(std::string& out);
  void Line(std::string_view line, std::string& out);
  void End(std::string& out);
  // After the last line is written: the DXF's extents into its header, through
  // `writeAt`, which writes bytes at an offset of the output (false: it cannot).
  void Finish(const WriteOver& writeAt);

private:
  // A point's code and attributes (point_attributes.h).
  struct Remarks {
    std::string_view code, attributes;
  };
  // A coordinate as written: its text (empty when unknown) and its value.
  struct Coordinate {
    char text[kLongestValue];
    std::size_t size = 0;
    bool known = false;
    std::string_view Text() const { return {text, size}; }
  };

  // Whether a measurement line gives a point: under the current station where
  // `station` (else the network places it later); counts the reason where not.
  bool Computable(const Sight& sight, bool station);
  // The point of a computable sight from `station` on the instrument's circle;
  // false where a coordinate lies too near a rounding tie to tell.
  bool ComputePoint(const Station& station, const Sight& sight, Coordinate& easting, Coordinate& northing,
                    Coordinate& height);
  // The set-ups held for the network, placed, oriented and written.
  void EndNetwork(std::string& out);
  void WriteNetworkSight(const Network::SetUp& setUp, const Network::HeldSight& held, std::string& out);
  void WriteDoubleValue(Coordinate& to, double value);
  // A point written from a held sight's words as the instrument recorded them.
  void WriteRecorded(const Sight& sight, std::string& out);
  // A point of known coordinates (a station line's, the control list's, recorded
  // ones), each written exactly.
  void WriteKnownPoint(const Station& place, std::string_view id, Remarks remarks, bool station, std::string& out);
  // Writes a sight's point: recorded, or computed.
  void WriteSight(const Sight& sight, std::string& out);
  void EndSetUp(std::string& out);
  void WriteExactValue(Coordinate& to, const Fraction& value);
  void WriteComputedValue(Coordinate& to, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2);
  // The current line's code (71) and attributes (72-79, packed in m_lineAttributes).
  Remarks LineRemarks();
  void WritePoint(std::string_view id, Remarks remarks, const Coordinate& easting, const Coordinate& northing,
                  const Coordinate& height, bool station, bool measured, std::string& out);

  std::unique_ptr<PointLayout> m_layout;
  bool m_writesAttributes;  // the layout writes the attributes: else each point's are counted as not written
  RunSummary* m_summary;
  MeasureWords m_words;
  StationTracker m_station;
  SetUpSights m_sights;
  Network m_network;
  bool m_givenUsed = false;                          // a sight was written under --station's station
  bool m_stationSeen = false;                        // a station line or set-up block was read
  std::unordered_set<std::string> m_controlWritten;  // each control point used is written once
  Plan* m_plan;
  std::int64_t m_stationPoint = -1;  // the current station's index in the plan; -1 for none
  std::string m_lastId;              // of the point written last
  std::string m_lineAttributes;      // the line's attributes, packed
  bool m_wrotePoint = false;
};

// What the points conversion found (ConversionInfo::findings).
void AddPointsFindings(const RunSummary& summary, WordScaling scaling, std::vector<Finding>& findings);

}  // namespace kestrova
