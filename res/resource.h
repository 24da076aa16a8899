// Resource numbers of the dialog application.
#pragma once

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_KESTROVA_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;

// The string table: every text the dialogs show.
inline constexpr int IDS_CAPTION = 200;  // of message boxes
inline constexpr int IDS_GSI_FILTER = 201;
inline constexpr int IDS_GSI_CHOOSER_TITLE = 202;
inline constexpr int IDS_DATA_FILTER = 203;
inline constexpr int IDS_DATA_CHOOSER_TITLE = 204;
inline constexpr int IDS_INPUT_NOT_OPENED = 210;    // %1 path, %2 reason
inline constexpr int IDS_OUTPUT_NOT_OPENED = 211;   // %1 path, %2 reason
inline constexpr int IDS_REPLACE_QUESTION = 212;    // %1 path
inline constexpr int IDS_VIEWER_NOT_STARTED = 213;  // %1 path
inline constexpr int IDS_OUT_OF_MEMORY = 214;
inline constexpr int IDS_COPY = 220;
inline constexpr int IDS_SELECT_ALL = 221;
inline constexpr int IDS_FINDINGS_HEADER = 300;  // %1 data file
inline constexpr int IDS_FINDINGS_ASK = 301;
inline constexpr int IDS_CHOICE_FILE_UNITS = 302;  // the buttons of the findings' question
inline constexpr int IDS_CHOICE_SURVEY_DEGREES = 303;
inline constexpr int IDS_CHOICE_SURVEY_GON = 304;
inline constexpr int IDS_CHOICE_NONE = 305;
inline constexpr int IDS_FINDING_NO_DATA_LINE = 310;  // %1 lines, %2 what a data line needs (conversion_texts.cpp)
inline constexpr int IDS_FINDING_WORD_UNIT = 311;  // %1 word, %2 its meaning, %3 unit, %4 its name, %5 lines, %6 factor
inline constexpr int IDS_FINDING_GSI8_BLOCKS = 312;   // %1 blocks
inline constexpr int IDS_FINDING_NO_ELEVATION = 313;  // %1 lines
inline constexpr int IDS_FINDING_CTRL_Z = 314;        // %1 bytes
inline constexpr int IDS_FINDING_CR_ONLY = 315;
inline constexpr int IDS_FINDING_COMPUTED_HORIZONTAL = 316;  // %1 lines
inline constexpr int IDS_FINDING_COMPUTED_HEIGHT = 317;      // %1 lines
inline constexpr int IDS_FINDING_NO_HORIZONTAL = 318;        // %1 lines
inline constexpr int IDS_FINDING_NO_HEIGHT = 319;            // %1 lines
inline constexpr int IDS_WORD_HORIZONTAL_ANGLE = 320;        // the counted words, in SummaryWord order
inline constexpr int IDS_WORD_VERTICAL_ANGLE = 321;
inline constexpr int IDS_WORD_SLOPE_DISTANCE = 322;
inline constexpr int IDS_WORD_HORIZONTAL_DISTANCE = 323;
inline constexpr int IDS_WORD_POINT_ELEVATION = 324;
inline constexpr int IDS_WORD_STATION_ELEVATION = 325;
inline constexpr int IDS_UNIT_MIL = 330;
inline constexpr int IDS_UNIT_METRES_MM = 331;
inline constexpr int IDS_UNIT_FEET_THOUSANDTH = 332;
inline constexpr int IDS_UNIT_METRES_TENTH_MM = 333;
inline constexpr int IDS_UNIT_FEET_TEN_THOUSANDTH = 334;
inline constexpr int IDS_FINDING_UNKNOWN_UNIT = 340;  // %1 words, %2 first word, %3 its unit
inline constexpr int IDS_FINDING_METRES_AND_FEET = 341;
inline constexpr int IDS_FINDING_COMMA_IN_ID = 342;              // %1 lines
inline constexpr int IDS_NEEDS_MEASUREMENT_WITH_DISTANCE = 343;  // what a data line needs
inline constexpr int IDS_FINDING_UNDECIDED = 344;                // %1 values
inline constexpr int IDS_CONVERSION_CLASSIC = 350;               // the conversions in the list (conversion_texts.cpp)
inline constexpr int IDS_CONVERSION_SURVEY_DEGREES = 351;
inline constexpr int IDS_CONVERSION_SURVEY_GON = 352;
inline constexpr int IDS_CSV_FILTER = 205;
inline constexpr int IDS_CASS_FILTER = 206;
inline constexpr int IDS_DXF_FILTER = 207;
inline constexpr int IDS_CHOICE_LOCAL_SYSTEM = 306;
inline constexpr int IDS_NEEDS_POINT = 345;  // what a points data line needs
inline constexpr int IDS_CONVERSION_POINTS_CSV = 353;
inline constexpr int IDS_CONVERSION_POINTS_PNEZD = 354;
inline constexpr int IDS_CONVERSION_POINTS_CASS = 355;
inline constexpr int IDS_CONVERSION_POINTS_DXF = 356;
inline constexpr int IDS_FINDING_POINTS_RECORDED = 360;  // %1 points
inline constexpr int IDS_FINDING_POINTS_COMPUTED = 361;
inline constexpr int IDS_FINDING_NO_STATION = 362;
inline constexpr int IDS_FINDING_STATION_UNKNOWN = 363;
inline constexpr int IDS_FINDING_NO_HZ = 364;
inline constexpr int IDS_FINDING_NO_DISTANCE = 365;
inline constexpr int IDS_FINDING_SET_UPS = 366;
inline constexpr int IDS_FINDING_POINT_HEIGHTS = 367;
inline constexpr int IDS_FINDING_REPEATED_IDS = 368;
inline constexpr int IDS_FINDING_EXTENTS = 369;
inline constexpr int IDS_LENGTH_METRES = 370;  // the length units
inline constexpr int IDS_LENGTH_FEET = 371;

inline constexpr int IDC_GSI_PATH = 1000;
inline constexpr int IDC_CONVERT = 1001;
inline constexpr int IDC_DATA_PATH = 1002;
inline constexpr int IDC_OPEN_WHEN_DONE = 1003;
inline constexpr int IDC_CONVERSION = 1004;
inline constexpr int IDC_LENGTH = 1005;

inline constexpr int IDC_STATIC = -1;  // a control nothing refers to
inline constexpr int IDOK = 1;

// System command of the About item; the low four bits belong to the system.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
