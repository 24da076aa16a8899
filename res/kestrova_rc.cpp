// The dialog templates and the string table (dialog units; texts as shown).
#include "kestrova_rc.h"

#include <QCoreApplication>
#include <cassert>

namespace {

// "Kestrova 1.0 版": the name and the major and minor version of the build, which
// the About box puts in for %1.
constexpr const char* kAboutVersion = QT_TRANSLATE_NOOP("DialogTemplate", "Kestrova %1 版");

// Builds the template on the first call and hands out the same object on later ones.
// QT_TRANSLATE_NOOP only marks a text for extraction and yields the source literal, so caption and
// labels are still untranslated here. Whoever shows them has to look them up in the context
// "DialogTemplate".
const DialogTemplate& MainDialogTemplate() {
  // The grid has three columns: labels at x 7 to 47, fields at 49 to 241, buttons and small fields
  // at 244 to 299 of 307. From y 62 on the rows are 17 units apart. The list order is the tab
  // order, so IDC_PLAN comes last although it is drawn at y 46, between the convert button, which
  // ends at 44, and the length list at 62. The labels share IDC_STATIC, so only their names tell
  // them apart.
  static const DialogTemplate dialog{
      IDD_KESTROVA_DIALOG,
      QT_TRANSLATE_NOOP("DialogTemplate", "Kestrova - 仅适用于通过OfficeTools下载的GSI文件转换"),
      {307, 132},
      kMinimizeBox | kAppWindow,
      {
          {IDC_GSI_PATH, "IDC_GSI_PATH", ControlKind::Edit, "", {49, 8, 192, 14}, kReadOnly | kBorder | kTabStop},
          {IDC_STATIC,
           "IDC_GSI_LABEL",
           ControlKind::Static,
           QT_TRANSLATE_NOOP("DialogTemplate", "GSI文件:"),
           {7, 8, 40, 14},
           kCentered | kSunken},
          {IDC_CONVERT,
           "IDC_CONVERT",
           ControlKind::PushButton,
           QT_TRANSLATE_NOOP("DialogTemplate", "转换文件(&C)"),
           {244, 7, 55, 37},
           kTabStop},
          {IDC_DATA_PATH, "IDC_DATA_PATH", ControlKind::Edit, "", {49, 29, 192, 14}, kReadOnly | kBorder | kTabStop},
          {IDC_STATIC,
           "IDC_DATA_LABEL",
           ControlKind::Static,
           QT_TRANSLATE_NOOP("DialogTemplate", "数据文件:"),
           {7, 29, 40, 14},
           kCentered | kSunken},
          {IDC_OPEN_WHEN_DONE,
           "IDC_OPEN_WHEN_DONE",
           ControlKind::CheckBox,
           QT_TRANSLATE_NOOP("DialogTemplate", "转换完成后打开数据文件"),
           {49, 48, 137, 10},
           kTabStop},
          {IDC_STATIC,
           "IDC_CONVERSION_LABEL",
           ControlKind::Static,
           QT_TRANSLATE_NOOP("DialogTemplate", "转换方式:"),
           {7, 62, 40, 14},
           kCentered | kSunken},
          {IDC_CONVERSION, "IDC_CONVERSION", ControlKind::DropDownList, "", {49, 62, 192, 14}, kTabStop},
          {IDC_LENGTH, "IDC_LENGTH", ControlKind::DropDownList, "", {244, 62, 55, 14}, kTabStop},
          {IDC_STATIC,
           "IDC_FACES_LABEL",
           ControlKind::Static,
           QT_TRANSLATE_NOOP("DialogTemplate", "盘位:"),
           {7, 79, 40, 14},
           kCentered | kSunken},
          {IDC_FACES, "IDC_FACES", ControlKind::DropDownList, "", {49, 79, 192, 14}, kTabStop},
          {IDC_STATIC,
           "IDC_CONTROL_LABEL",
           ControlKind::Static,
           QT_TRANSLATE_NOOP("DialogTemplate", "已知点文件:"),
           {7, 96, 40, 14},
           kCentered | kSunken},
          {IDC_CONTROL_PATH, "IDC_CONTROL_PATH", ControlKind::Edit, "", {49, 96, 192, 14}, kBorder | kTabStop},
          {IDC_CONTROL_CHOOSE,
           "IDC_CONTROL_CHOOSE",
           ControlKind::PushButton,
           QT_TRANSLATE_NOOP("DialogTemplate", "选择(&K)..."),
           {244, 96, 55, 14},
           kTabStop},
          {IDC_STATIC,
           "IDC_HEIGHTS_LABEL",
           ControlKind::Static,
           QT_TRANSLATE_NOOP("DialogTemplate", "高度:"),
           {7, 113, 40, 14},
           kCentered | kSunken},
          {IDC_HEIGHTS, "IDC_HEIGHTS", ControlKind::Edit, "", {49, 113, 192, 14}, kBorder | kTabStop},
          {IDC_CRS, "IDC_CRS", ControlKind::Edit, "", {244, 113, 55, 14}, kBorder | kTabStop},
          {IDC_PLAN,
           "IDC_PLAN",
           ControlKind::PushButton,
           QT_TRANSLATE_NOOP("DialogTemplate", "平面图(&P)"),
           {244, 46, 55, 14},
           kTabStop},
      },
  };
  // The reference stays good until static objects are destroyed at exit, so callers may keep it.
  // If filling the control list throws on the first call, the static counts as not yet built and
  // the next call tries again.
  return dialog;
}

// Works like MainDialogTemplate, with no frame styles: no minimize box and no task-bar button of
// its own. The version label still holds %1, which has to be filled in after the text is
// translated, since the translation is looked up by the text with its marker.
const DialogTemplate& AboutBoxTemplate() {
  // The icon control carries IDR_MAINFRAME as its id, the number LoadIcon takes, so its picture
  // can be found from the control alone. OK is the only tab stop. It ends at 178 + 50 = 228, which
  // leaves a margin of 7 in the width of 235.
  static const DialogTemplate dialog{
      IDD_ABOUTBOX,
      QT_TRANSLATE_NOOP("DialogTemplate", "关于 Kestrova"),
      {235, 55},
      0,
      {
          {IDR_MAINFRAME, "IDR_MAINFRAME", ControlKind::Icon, "", {11, 17, 21, 20}, 0},
          {IDC_STATIC, "IDC_VERSION", ControlKind::Static, kAboutVersion, {40, 10, 119, 8}, kNoPrefix},
          {IDOK,
           "IDOK",
           ControlKind::DefaultPushButton,
           QT_TRANSLATE_NOOP("DialogTemplate", "确定"),
           {178, 7, 50, 16},
           kTabStop},
      },
  };
  return dialog;
}

}  // namespace

// Returns a reference, so it has no value to report an unknown number with. Callers must pass one
// of the two dialog numbers.
const DialogTemplate& LoadDialogTemplate(int id) {
  // The check exists only in builds without NDEBUG. With NDEBUG defined, a number other than
  // IDD_ABOUTBOX gets the main dialog from the next line.
  assert(id == IDD_KESTROVA_DIALOG || id == IDD_ABOUTBOX);
  return id == IDD_ABOUTBOX ? AboutBoxTemplate() : MainDialogTemplate();
}

// Maps a number to a literal with static storage, so the pointer stays good for the whole run and
// is not to be freed. The text is also the key of its translation in the context "StringTable":
// changing a character here leaves the string untranslated until the translation files follow.
// Markers such as %1 come back unfilled.
const char* StringSource(int id) {
  // There is no default, so a number without a case drops out of the switch to the null return.
  // The order of the cases doesn't matter, but two constants with the same value would not
  // compile.
  switch (id) {
    // The "&" makes the next letter the access key. It is a Latin letter in brackets because a
    // Chinese character can't serve as one.
    case IDS_ABOUTBOX: return QT_TRANSLATE_NOOP("StringTable", "关于 Kestrova(&A)...");
    case IDS_CAPTION: return QT_TRANSLATE_NOOP("StringTable", "Kestrova");
    // Filters are pairs of description and pattern, each part ended by "|" and the whole by one
    // more "|". This one holds a single pair. Qt's own file dialogs expect "name (*.gsi)" with
    // ";;" between filters, so the text needs converting before it goes to one.
    case IDS_GSI_FILTER: return QT_TRANSLATE_NOOP("StringTable", "GSI文件(*.gsi)|*.gsi||");
    case IDS_GSI_CHOOSER_TITLE: return QT_TRANSLATE_NOOP("StringTable", "打开待转换的GSI数据文件");
    case IDS_DATA_FILTER: return QT_TRANSLATE_NOOP("StringTable", "数据文件(*.txt)|*.txt||");
    case IDS_DATA_CHOOSER_TITLE: return QT_TRANSLATE_NOOP("StringTable", "输入转换后的数据文件名");
    // Filling both markers with a single arg(path, reason) keeps a path that itself contains "%2"
    // intact. With chained arg calls the second would replace the "%2" inside the path.
    case IDS_INPUT_NOT_OPENED: return QT_TRANSLATE_NOOP("StringTable", "无法打开GSI文件：\n%1\n%2");
    case IDS_OUTPUT_NOT_OPENED: return QT_TRANSLATE_NOOP("StringTable", "无法创建数据文件：\n%1\n%2");
    case IDS_REPLACE_QUESTION: return QT_TRANSLATE_NOOP("StringTable", "%1 已存在。\n要替换它吗？");
    // The text says that the conversion is finished, so it fits only once the data file has been
    // written.
    case IDS_VIEWER_NOT_STARTED:
      return QT_TRANSLATE_NOOP("StringTable", "无法启动查看器打开数据文件：\n%1\n数据文件已转换完成。");
    case IDS_OUT_OF_MEMORY:
      return QT_TRANSLATE_NOOP("StringTable", "Out of memory.");  // the framework's own text, in English
    case IDS_COPY: return QT_TRANSLATE_NOOP("StringTable", "复制(&C)");
    case IDS_SELECT_ALL: return QT_TRANSLATE_NOOP("StringTable", "全选(&S)");
    // The findings message is put together from pieces, and the line breaks belong to them. This
    // header and IDS_FINDINGS_DONE end with one, so the next piece starts on a new line, while
    // IDS_FINDINGS_ASK and IDS_FINDINGS_ALSO begin with one. A translation has to keep them.
    case IDS_FINDINGS_HEADER: return QT_TRANSLATE_NOOP("StringTable", "数据文件可能不正确：\n%1\n");
    case IDS_FINDINGS_ASK: return QT_TRANSLATE_NOOP("StringTable", "\n要换一种方式重新转换吗？");
    case IDS_FINDINGS_DONE: return QT_TRANSLATE_NOOP("StringTable", "数据文件已写出：\n%1\n");
    case IDS_FINDINGS_ALSO: return QT_TRANSLATE_NOOP("StringTable", "\n此外：");
    // The choices use different access keys: U, D, G and N here, L for the local system and K for
    // the control file. A new choice needs a letter still free.
    case IDS_CHOICE_FILE_UNITS: return QT_TRANSLATE_NOOP("StringTable", "按文件单位(&U)");
    case IDS_CHOICE_SURVEY_DEGREES: return QT_TRANSLATE_NOOP("StringTable", "测量转换，度(&D)");
    case IDS_CHOICE_SURVEY_GON: return QT_TRANSLATE_NOOP("StringTable", "测量转换，冈(&G)");
    case IDS_CHOICE_NONE: return QT_TRANSLATE_NOOP("StringTable", "否(&N)");
    // The IDS_NEEDS_ texts are phrases without a full stop, made to stand in %2. With 12 lines and
    // IDS_NEEDS_MEASUREMENT_WITH_DISTANCE the sentence ends "12 行中没有带斜距（字 31）的测量（字 21）。".
    case IDS_FINDING_NO_DATA_LINE: return QT_TRANSLATE_NOOP("StringTable", "没有写出数据行：文件的 %1 行中没有%2。");
    case IDS_NEEDS_MEASUREMENT_WITH_DISTANCE: return QT_TRANSLATE_NOOP("StringTable", "带斜距（字 31）的测量（字 21）");
    case IDS_FINDING_WORD_UNIT:
      // The factor comes from the classic conversion's fixed division by 100000. A length of 12345
      // in whole millimetres is 12.345 m but is written as 0.12345, 100 times too small. In tenths
      // of a millimetre it is 1.2345 m, and the factor is 10.
      return QT_TRANSLATE_NOOP("StringTable", "字 %1（%2）的单位为 %3（%4），共 %5 行：其数值写小了 %6 倍。");
    case IDS_FINDING_GSI8_BLOCKS: return QT_TRANSLATE_NOOP("StringTable", "%1 个 GSI-8 数据块：点号写成了 0。");
    // Column 6 is a height difference. With nothing to stand for word 83, a station at 100 leaves
    // -100 there.
    case IDS_FINDING_NO_ELEVATION:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个数据行没有字 83（测点高程）：第 6 列是测站高程的相反数。");
    case IDS_FINDING_CTRL_Z:
      return QT_TRANSLATE_NOOP("StringTable", "Ctrl-Z 字节结束了文件：其后的 %1 个字节没有转换。");
    case IDS_FINDING_CR_ONLY: return QT_TRANSLATE_NOOP("StringTable", "文件只用 CR 作行尾，整个文件被当作一行读取。");
    case IDS_FINDING_COMPUTED_HORIZONTAL:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个数据行没有字 32：平距由斜距和天顶距算出（SD·sin V）。");
    case IDS_FINDING_COMPUTED_HEIGHT:
      // V is the zenith angle, so a level sight has V = 90° and cos V = 0. With ih 1.5, th 1.3, SD
      // 100 and V = 60° the difference is 1.5 + 50 - 1.3 = 50.2. If one of these values is missing
      // too, IDS_FINDING_NO_HEIGHT is the text that fits and the field stays empty.
      return QT_TRANSLATE_NOOP(
          "StringTable",
          "%1 个数据行没有字 83 或测站高程（字 86）：高差由仪器高、斜距、天顶距和棱镜高算出（ih + SD·cos V − th）。");
    case IDS_FINDING_NO_HORIZONTAL:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个数据行既没有字 32 也没有天顶距：平距留空。");
    case IDS_FINDING_NO_HEIGHT:
      return QT_TRANSLATE_NOOP(
          "StringTable", "%1 个数据行无法得到高差（缺少字 83 和测站高程，或缺少天顶距、仪器高或棱镜高）：高差留空。");
    case IDS_FINDING_UNKNOWN_UNIT:
      return QT_TRANSLATE_NOOP("StringTable",
                               "%1 个字的单位字符是 GSI 格式没有定义的（第一个：字 %2，单位 %3）：其数值留空。");
    case IDS_FINDING_METRES_AND_FEET:
      return QT_TRANSLATE_NOOP("StringTable", "文件中的长度既有米也有英尺：全部换算为同一单位写出。");
    case IDS_FINDING_UNDECIDED:
      // A value written to three decimals is undecided when it lies too near a midpoint such as
      // 12.3455. Here the field stays empty, whereas IDS_FINDING_TIES_ROUNDED_UP tells of
      // coordinates that are written all the same, rounded up.
      return QT_TRANSLATE_NOOP("StringTable", "%1 个计算值离舍入的中点太近，无法判定舍入方向：留空。");
    case IDS_FINDING_COMMA_IN_ID:
      // The fields are separated by commas, so a point number such as "A,1" turns a line of six
      // fields into seven.
      return QT_TRANSLATE_NOOP("StringTable", "%1 个数据行的点号含有逗号：这些行多于六个字段。");
    case IDS_CONVERSION_CLASSIC: return QT_TRANSLATE_NOOP("StringTable", "经典转换（字的数值除以 100000）");
    case IDS_CONVERSION_SURVEY_DEGREES: return QT_TRANSLATE_NOOP("StringTable", "测量转换，角度为度");
    case IDS_CONVERSION_SURVEY_GON: return QT_TRANSLATE_NOOP("StringTable", "测量转换，角度为冈");
    case IDS_CSV_FILTER: return QT_TRANSLATE_NOOP("StringTable", "CSV文件(*.csv)|*.csv||");
    case IDS_CASS_FILTER: return QT_TRANSLATE_NOOP("StringTable", "CASS坐标数据文件(*.dat)|*.dat||");
    case IDS_DXF_FILTER: return QT_TRANSLATE_NOOP("StringTable", "DXF图形文件(*.dxf)|*.dxf||");
    case IDS_CHOICE_LOCAL_SYSTEM: return QT_TRANSLATE_NOOP("StringTable", "以本地坐标系重新转换(&L)");
    case IDS_NEEDS_POINT:
      return QT_TRANSLATE_NOOP("StringTable", "带坐标的测站（字 84、85）、坐标（字 81、82）或这种测站下的测量");
    // The point formats differ in column order, which the names spell out. A point P1 with E 500,
    // N 300, H 12 and code T is P1,500,300,12,T here, P1,300,500,12,T as PNEZD and P1,T,500,300,12
    // for CASS, where Y is the easting.
    case IDS_CONVERSION_POINTS_CSV: return QT_TRANSLATE_NOOP("StringTable", "点坐标，CSV（点号,E,N,H,编码）");
    case IDS_CONVERSION_POINTS_PNEZD:
      return QT_TRANSLATE_NOOP("StringTable", "点坐标，Civil 3D PNEZD（点号,N,E,H,编码）");
    case IDS_CONVERSION_POINTS_CASS: return QT_TRANSLATE_NOOP("StringTable", "点坐标，南方 CASS（点名,编码,Y,X,H）");
    case IDS_CONVERSION_POINTS_DXF: return QT_TRANSLATE_NOOP("StringTable", "点坐标，DXF 图形（AutoCAD R12）");
    case IDS_CONVERSION_POINTS_GEOJSON: return QT_TRANSLATE_NOOP("StringTable", "点坐标，GeoJSON（GIS）");
    case IDS_CONVERSION_POINTS_LANDXML: return QT_TRANSLATE_NOOP("StringTable", "点坐标，LandXML 1.2（土木设计软件）");
    case IDS_GEOJSON_FILTER: return QT_TRANSLATE_NOOP("StringTable", "GeoJSON文件(*.geojson)|*.geojson||");
    case IDS_LANDXML_FILTER: return QT_TRANSLATE_NOOP("StringTable", "LandXML文件(*.xml)|*.xml||");
    case IDS_FINDING_POINTS_RECORDED:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个点使用仪器记录的坐标（字 81、82、83）。");
    case IDS_FINDING_POINTS_COMPUTED: return QT_TRANSLATE_NOOP("StringTable", "%1 个点的坐标由测站和测量算出。");
    case IDS_FINDING_NO_STATION:
      return QT_TRANSLATE_NOOP("StringTable",
                               "%1 个测量在第一个测站之前：没有写出点。可以在本地坐标系（测站 0,0,0）中重新转换。");
    case IDS_FINDING_STATION_UNKNOWN:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个测量所在的测站没有坐标（字 84、85）：没有写出点。");
    case IDS_FINDING_NO_HZ: return QT_TRANSLATE_NOOP("StringTable", "%1 个测量没有水平角（字 21）：没有写出点。");
    case IDS_FINDING_NO_DISTANCE:
      return QT_TRANSLATE_NOOP("StringTable",
                               "%1 个测量没有大于 0 的斜距（字 31），或既没有字 32 也没有天顶距：没有写出点。");
    case IDS_FINDING_SET_UPS:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个测站由代码块 41 设站（仪器高为字 43，棱镜高为字 44），没有坐标。");
    case IDS_FINDING_POINT_HEIGHTS:
      return QT_TRANSLATE_NOOP("StringTable",
                               "%1 个点无法得到高程（缺少字 83，且缺少测站高程、仪器高、棱镜高或天顶距）：高程留空。");
    case IDS_FINDING_REPEATED_IDS:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个点与前一个点同名（盘左盘右？）：两个都已写出。");
    case IDS_FINDING_TIES_ROUNDED_UP:
      return QT_TRANSLATE_NOOP("StringTable",
                               "%1 个计算坐标离舍入的中点太近，无法证明舍入方向：按四舍五入写出，末位可能大 1。");
    case IDS_FINDING_EXTENTS:
      // The extents stand in the header, ahead of the points they depend on, and a stream can't be
      // wound back to fill them in. IDS_FINDING_LAYERS_NOT_LISTED reports the same limit for the
      // layer table.
      return QT_TRANSLATE_NOOP("StringTable", "图形写到了数据流：文件头中的范围是空图形的范围。");
    case IDS_FINDING_ATTRIBUTES_NOT_WRITTEN:
      return QT_TRANSLATE_NOOP("StringTable",
                               "带属性（字 72–79）的点，此格式不写出其属性（GeoJSON 和 LandXML 格式写出）：%1 个。");
    case IDS_FINDING_LAYERS_RENAMED:
      return QT_TRANSLATE_NOOP(
          "StringTable", "%1 个编码画在名称不同的图层上：编码不是有效的图层名，或与图形自有的图层同名（第一个：%2）。");
    case IDS_FINDING_POINTS_PAST_LAYERS:
      return QT_TRANSLATE_NOOP("StringTable", "编码超出图形所容纳的编码图层，画在图层 POINTS 上的点：%1 个。");
    case IDS_FINDING_LAYERS_NOT_LISTED:
      return QT_TRANSLATE_NOOP("StringTable", "图形写到了数据流：%1 个编码图层不在图层表中（CAD 程序读入时会创建）。");
    case IDS_LENGTH_METRES: return QT_TRANSLATE_NOOP("StringTable", "长度：米");
    case IDS_LENGTH_FEET: return QT_TRANSLATE_NOOP("StringTable", "长度：英尺");
    case IDS_NEEDS_LEVELLING:
      return QT_TRANSLATE_NOOP("StringTable", "带后视和前视（字 331、332）的水准路线（字 41 “?”）");
    case IDS_CONVERSION_LEVELLING: return QT_TRANSLATE_NOOP("StringTable", "水准测量（高差和高程）");
    case IDS_PLAN_TITLE: return QT_TRANSLATE_NOOP("StringTable", "平面图 - %1");
    case IDS_PLAN_SHOW_IDS: return QT_TRANSLATE_NOOP("StringTable", "显示点号(&I)");
    case IDS_PLAN_SHOW_LINES: return QT_TRANSLATE_NOOP("StringTable", "显示测站连线(&L)");
    case IDS_PLAN_FIT: return QT_TRANSLATE_NOOP("StringTable", "适合窗口(&F)");
    case IDS_PLAN_HINT:
      return QT_TRANSLATE_NOOP("StringTable", "滚轮缩放，拖动平移；键盘：+ - 缩放，方向键平移，F 适合窗口");
    case IDS_PLAN_POINT: return QT_TRANSLATE_NOOP("StringTable", "点 %1  编码 %2  E %3  N %4  H %5 (%6)");
    case IDS_PLAN_STATION: return QT_TRANSLATE_NOOP("StringTable", "测站 %1  编码 %2  E %3  N %4  H %5 (%6)");
    case IDS_PLAN_EXTENTS: return QT_TRANSLATE_NOOP("StringTable", "E %1 至 %2，N %3 至 %4 (%5)");
    case IDS_FINDING_LEVELLING_LINE:
      // The unit 米 is part of the text, so the length and the sight difference must be given in
      // metres whatever unit the data file uses. The same holds for IDS_LEVELLING_POINT, whose
      // form, a name with its height, suits %3 and %4.
      return QT_TRANSLATE_NOOP("StringTable", "水准路线（%1）：%2 站，从 %3 到 %4，总长 %5 米，视距差 %6 米。");
    case IDS_LEVELLING_POINT: return QT_TRANSLATE_NOOP("StringTable", "%1（%2 米）");
    case IDS_LEVELLING_POINT_UNKNOWN: return QT_TRANSLATE_NOOP("StringTable", "%1（高程未知）");
    case IDS_FINDING_HEIGHT_MISMATCH:
      return QT_TRANSLATE_NOOP("StringTable",
                               "%1 站的高程与仪器记录的高程相差超过 0.00001 米（第一个，点名：记录值 / 计算值：%2）。");
    case IDS_FINDING_READINGS_OUTSIDE:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个读数不在测站中（在水准路线之前，或缺少后视或前视）：没有计算。");
    case IDS_FINDING_NO_START_HEIGHT:
      return QT_TRANSLATE_NOOP("StringTable", "%1 条水准路线没有起始高程（第一个读数之前的字 83）：高程留空。");
    case IDS_FINDING_CUT_SHORT:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个 BFFB 测站缺少第二组读数：按第一组计算。");
    case IDS_CONTROL_FILTER:
      // Two pairs: the first joins three patterns with ";", the second admits every file. The "||"
      // comes only after the last pair.
      return QT_TRANSLATE_NOOP("StringTable", "已知点文件(*.csv;*.txt;*.gsi)|*.csv;*.txt;*.gsi|所有文件(*.*)|*.*||");
    case IDS_CONTROL_CHOOSER_TITLE: return QT_TRANSLATE_NOOP("StringTable", "打开已知点文件");
    case IDS_CHOICE_CONTROL: return QT_TRANSLATE_NOOP("StringTable", "用已知点文件重新转换(&K)...");
    case IDS_CONTROL_NOT_READ: return QT_TRANSLATE_NOOP("StringTable", "无法读取已知点文件 %1：%2");
    case IDS_HEIGHTS_NOT_READ:
      // The comma separates the two heights, so it can't also be the decimal sign: 1.5,1.3 is an
      // instrument height of 1.5 and a prism height of 1.3. The markers in the other texts stand
      // for values, but %1 here repeats what was typed.
      return QT_TRANSLATE_NOOP("StringTable", "高度应为“仪器高,棱镜高”（两个长度，如 1.5,1.3），而不是 %1");
    case IDS_HEIGHTS_HINT: return QT_TRANSLATE_NOOP("StringTable", "仪器高,棱镜高（文件中没有时使用）");
    case IDS_CRS_HINT: return QT_TRANSLATE_NOOP("StringTable", "坐标系 EPSG:");
    case IDS_CRS_NOT_READ: return QT_TRANSLATE_NOOP("StringTable", "坐标系应为 EPSG 代码（如 EPSG:4547），而不是 %1");
    case IDS_FACES_EACH: return QT_TRANSLATE_NOOP("StringTable", "盘左盘右逐个写出");
    case IDS_FACES_MEAN: return QT_TRANSLATE_NOOP("StringTable", "同一目标的盘左盘右取平均");
    case IDS_FINDING_SET_UP_FACES:
      // The compiler joins the two literals into one text, and the joined text is the translation
      // key. A change to either half therefore affects the whole string.
      return QT_TRANSLATE_NOOP("StringTable",
                               "测站 %1：%2 个目标有盘左盘右，视准差 c %3（最大 %4），指标差 i %5（最大 %6），"
                               "盘左盘右斜距最多相差 %7。");
    case IDS_FACES_FIRST_SET_UP: return QT_TRANSLATE_NOOP("StringTable", "（第一个测站之前）");
    case IDS_FACES_TO_ADJUST: return QT_TRANSLATE_NOOP("StringTable", "仪器可能需要校正。");
    case IDS_FINDING_MORE_FACE_SET_UPS:
      return QT_TRANSLATE_NOOP("StringTable", "还有 %1 个有盘左盘右目标的测站，此处不一一列出。");
    case IDS_FINDING_TO_ADJUST:
      // The limit of 60″ is spelled out in the text, so a change of the limit has to be made here
      // and in the translations too.
      return QT_TRANSLATE_NOOP("StringTable", "%1 个测站的平均视准差或指标差超过 60″：仪器可能需要校正。");
    case IDS_FINDING_FACES_REDUCED:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个目标写为其 %2 个盘左盘右观测的平均值。");
    case IDS_FINDING_ONE_FACE: return QT_TRANSLATE_NOOP("StringTable", "%1 个目标只有一个盘位：按观测值写出。");
    case IDS_FINDING_FACES_DISAGREE:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个目标的各次观测相差超过限差：逐个写出（第一个，%2）。");
    case IDS_FINDING_SET_UPS_SPLIT: return QT_TRANSLATE_NOOP("StringTable", "%1 个测站的观测超过 %2 个：分段取平均。");
    // %3 and %4 take clauses, which is why the IDS_PLACED_ and IDS_ORIENTED_ texts have no full
    // stop. For a station from the file set by its circle they read "测站坐标取自文件，按仪器度盘定向".
    // IDS_PLACED_CARRIED and IDS_ORIENTED_BACKSIGHTS have markers of their own, to be filled
    // before they are put in.
    case IDS_FINDING_SET_UP_PLACED: return QT_TRANSLATE_NOOP("StringTable", "测站 %1（%2）：%3，%4。");
    case IDS_PLACED_RECORDED: return QT_TRANSLATE_NOOP("StringTable", "测站坐标取自文件");
    case IDS_PLACED_CONTROL: return QT_TRANSLATE_NOOP("StringTable", "测站坐标取自已知点文件");
    case IDS_PLACED_GIVEN: return QT_TRANSLATE_NOOP("StringTable", "测站坐标为给定值");
    case IDS_PLACED_CARRIED: return QT_TRANSLATE_NOOP("StringTable", "测站坐标由测站 %1 的观测推算");
    case IDS_ORIENTED_INSTRUMENT: return QT_TRANSLATE_NOOP("StringTable", "按仪器度盘定向");
    case IDS_ORIENTED_BACKSIGHTS:
      return QT_TRANSLATE_NOOP("StringTable", "按 %1 个已知点定向，定向改正 %2，最大残差 %3");
    case IDS_FINDING_MORE_SET_UPS_PLACED:
      return QT_TRANSLATE_NOOP("StringTable", "还有 %1 个测站已设站，此处不一一列出。");
    case IDS_FINDING_CLOSURE: return QT_TRANSLATE_NOOP("StringTable", "测站 %1 被确定 %2 次：最多相差 %3。");
    case IDS_FINDING_MORE_CLOSURES:
      return QT_TRANSLATE_NOOP("StringTable", "还有 %1 个测站被多次确定，此处不一一列出。");
    case IDS_FINDING_NOT_PLACED:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个测站没有测站坐标（第一个：%2）：其观测没有写出点。");
    case IDS_FINDING_NOT_ORIENTED:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个测站没有照准已知点（第一个：%2），无法定向：其观测没有写出点。");
    case IDS_FINDING_RESIDUALS:
      // The limit grows with distance: at 100 m it is 10 mm + 2 mm = 12 mm, at 500 m 10 mm + 10 mm
      // = 20 mm. IDS_FINDING_CLOSURES_BEYOND states the same limit, so the two texts have to
      // change together.
      return QT_TRANSLATE_NOOP("StringTable", "%1 个后视点偏离已知位置超过 10 毫米 + 20 ppm（第一个，%2）。");
    case IDS_FINDING_CLOSURES_BEYOND:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个测站的多次确定相差超过 10 毫米 + 20 ppm（第一个，%2）。");
    case IDS_FINDING_HEIGHTS_GIVEN:
      return QT_TRANSLATE_NOOP("StringTable", "%1 个点的高程使用了给定的仪器高或棱镜高，而非文件中的值。");
    case IDS_FINDING_NETWORK_TOO_LARGE:
      return QT_TRANSLATE_NOOP("StringTable",
                               "待设站的观测 %1 次达到 %2 个的上限，分段设站：只有后面的观测才能确定的测站没有设站。");
    case IDS_FINDING_MORE_LEVELLING_LINES:
      return QT_TRANSLATE_NOOP("StringTable", "还有 %1 条水准路线，此处不一一列出。");
    // The word names are bare nouns that fit the brackets after a word number, as in "字 31（斜距）" of
    // IDS_FINDING_WORD_UNIT. The IDS_UNIT_ names below fit its second pair of brackets in the same
    // way.
    case IDS_WORD_HORIZONTAL_ANGLE: return QT_TRANSLATE_NOOP("StringTable", "水平角");
    case IDS_WORD_VERTICAL_ANGLE: return QT_TRANSLATE_NOOP("StringTable", "竖直角");
    case IDS_WORD_SLOPE_DISTANCE: return QT_TRANSLATE_NOOP("StringTable", "斜距");
    case IDS_WORD_HORIZONTAL_DISTANCE: return QT_TRANSLATE_NOOP("StringTable", "平距");
    case IDS_WORD_POINT_ELEVATION: return QT_TRANSLATE_NOOP("StringTable", "测点高程");
    case IDS_WORD_STATION_ELEVATION: return QT_TRANSLATE_NOOP("StringTable", "测站高程");
    case IDS_UNIT_MIL: return QT_TRANSLATE_NOOP("StringTable", "密位");
    case IDS_UNIT_METRES_MM: return QT_TRANSLATE_NOOP("StringTable", "米，至 1 毫米");
    case IDS_UNIT_FEET_THOUSANDTH: return QT_TRANSLATE_NOOP("StringTable", "英尺，至 1/1000 英尺");
    case IDS_UNIT_METRES_TENTH_MM: return QT_TRANSLATE_NOOP("StringTable", "米，至 0.1 毫米");
    case IDS_UNIT_FEET_TEN_THOUSANDTH: return QT_TRANSLATE_NOOP("StringTable", "英尺，至 1/10000 英尺");
  }
  // Null, not an empty text, marks a number outside the table, and LoadString tests for it.
  return nullptr;
}

// Translates on each call, so the result follows the translators installed at that moment. A
// string fetched before a change of language keeps its old text.
QString LoadString(int id) {
  const char* source = StringSource(id);
  // Without a matching translation, translate returns the Chinese source. It reads the bytes as
  // UTF-8, so the literals must be compiled as UTF-8. An unknown number gives an empty string
  // without a lookup.
  return source ? QCoreApplication::translate("StringTable", source) : QString();
}

// The ":/" path names a picture built into the program through Qt's resource system, so no file is
// needed beside it. Other numbers give a null icon and no assertion, unlike LoadDialogTemplate.
QIcon LoadIcon(int id) { return id == IDR_MAINFRAME ? QIcon(QStringLiteral(":/kestrova.png")) : QIcon(); }
