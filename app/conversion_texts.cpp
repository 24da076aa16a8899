/*
 * Turns a conversion into the string ids of its texts with one switch. The result holds ids, not
 * loaded strings, listed in the order in which the struct declares its fields, so two swapped ids
 * still compile.
 */
#include "conversion_texts.h"

#include "resource.h"

ConversionTexts TextsOf(kestrova::Conversion conversion) {
  // There is no default, so a compiler that warns about unhandled enumerators points here when a
  // conversion is added without a case.
  switch (conversion) {
    case kestrova::Conversion::Classic:
      return {IDS_CONVERSION_CLASSIC, 0, IDS_NEEDS_MEASUREMENT_WITH_DISTANCE, IDS_DATA_FILTER};
    case kestrova::Conversion::SurveyDegrees:
      return {IDS_CONVERSION_SURVEY_DEGREES, IDS_CHOICE_SURVEY_DEGREES, IDS_NEEDS_MEASUREMENT_WITH_DISTANCE,
              IDS_DATA_FILTER};
    case kestrova::Conversion::SurveyGon:
      return {IDS_CONVERSION_SURVEY_GON, IDS_CHOICE_SURVEY_GON, IDS_NEEDS_MEASUREMENT_WITH_DISTANCE, IDS_DATA_FILTER};
    case kestrova::Conversion::PointsCsv: return {IDS_CONVERSION_POINTS_CSV, 0, IDS_NEEDS_POINT, IDS_CSV_FILTER};
    case kestrova::Conversion::PointsPnezd: return {IDS_CONVERSION_POINTS_PNEZD, 0, IDS_NEEDS_POINT, IDS_DATA_FILTER};
    case kestrova::Conversion::PointsCass: return {IDS_CONVERSION_POINTS_CASS, 0, IDS_NEEDS_POINT, IDS_CASS_FILTER};
    case kestrova::Conversion::PointsDxf: return {IDS_CONVERSION_POINTS_DXF, 0, IDS_NEEDS_POINT, IDS_DXF_FILTER};
    case kestrova::Conversion::PointsGeojson:
      return {IDS_CONVERSION_POINTS_GEOJSON, 0, IDS_NEEDS_POINT, IDS_GEOJSON_FILTER};
    case kestrova::Conversion::PointsLandxml:
      return {IDS_CONVERSION_POINTS_LANDXML, 0, IDS_NEEDS_POINT, IDS_LANDXML_FILTER};
    case kestrova::Conversion::Levelling: return {IDS_CONVERSION_LEVELLING, 0, IDS_NEEDS_LEVELLING, IDS_CSV_FILTER};
  }
  // Reached only for a value with no case above; all four ids are then 0.
  return {};
}
