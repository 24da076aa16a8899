#include "conversion_texts.h"

#include "resource.h"

ConversionTexts TextsOf(kestrova::Conversion conversion) {
  switch (conversion) {
    case kestrova::Conversion::Classic: return {IDS_CONVERSION_CLASSIC, 0, IDS_NEEDS_MEASUREMENT_WITH_DISTANCE};
    case kestrova::Conversion::SurveyDegrees:
      return {IDS_CONVERSION_SURVEY_DEGREES, IDS_CHOICE_SURVEY_DEGREES, IDS_NEEDS_MEASUREMENT_WITH_DISTANCE};
    case kestrova::Conversion::SurveyGon:
      return {IDS_CONVERSION_SURVEY_GON, IDS_CHOICE_SURVEY_GON, IDS_NEEDS_MEASUREMENT_WITH_DISTANCE};
  }
  return {};
}
