/*
 * Drives a conversion from the choice of files to the report of its findings. Saved choices enter
 * through the constructor, pass between members and controls through UpdateData, and are written
 * back once when the dialog closes. A command collects the paths, reads the optional values,
 * converts, and may convert once more in a way the user picks from the findings. The members hold
 * what that command works with, so the fields must be read before it starts and refreshed after it
 * ends. The plan kept for display belongs to the latest successful run that can be plotted.
 */
#include "kestrova_dlg.h"

#include <iterator>
#include <new>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <system_error>

#include "about_dlg.h"
#include "conversion_texts.h"
#include "desktop.h"
#include "dialog_template.h"
#include "finding_texts.h"
#include "kestrova/kestrova.h"
#include "plan_window.h"
#include "platform.h"
#include "profile_store.h"

namespace {

const QString kOpenSection = QStringLiteral("Open");
const QString kFileEntry = QStringLiteral("File");
const QString kConversionEntry = QStringLiteral("ConversionKey");     // beside the option: the row's key
const QString kConversionNumberEntry = QStringLiteral("Conversion");  // what 1.1.0 stored: the list's index
const QString kLengthEntry = QStringLiteral("Length");                // 0 metres, 1 feet
const QString kFacesEntry = QStringLiteral("Faces");                  // 0 each sight, 1 each target's mean
const QString kControlEntry = QStringLiteral("Control");              // the file of known points
const QString kHeightsEntry = QStringLiteral("Heights");              // "IH,TH"
const QString kCrsEntry = QStringLiteral("Crs");                      // "EPSG:NNNN"

// The stored choice as a conversion: its key, else the number 1.1.0 stored (read
// once: the key is stored from then on); anything unknown is the classic one.
int ConversionChoice(ProfileStore& profile) {
  // 1.1.0's list, in its order; never to change.
  static constexpr const char* kKeysOf110[] = {"classic",      "survey-deg",  "survey-gon", "points-csv",
                                               "points-pnezd", "points-cass", "points-dxf", "levelling"};
  // The key wins over the old number, which is looked at only when no key is stored. A stored
  // number 3 gives "points-csv"; 8 is past the last index, 7, and is ignored.
  QString key = profile.GetProfileString(kOpenSection, kConversionEntry, QString());
  if (key.isEmpty()) {
    const int number = profile.GetProfileInt(kOpenSection, kConversionNumberEntry, 0);
    if (number >= 0 && number < static_cast<int>(std::size(kKeysOf110))) key = QLatin1String(kKeysOf110[number]);
  }
  const kestrova::ConversionInfo* info = kestrova::InfoOfKey(key.toStdString());
  // The result doubles as an index into the dialog's list, so the conversions' values must follow
  // the order in which the list is filled.
  return info ? static_cast<int>(info->conversion) : 0;
}

// Whether a system command is the About item's; the low four bits belong to the system.
bool IsAboutCommand(unsigned nID) { return (nID & 0xFFF0) == IDM_ABOUTBOX; }

void DDX_Text(bool bSaveAndValidate, QWidget* control, QString& value) {
  auto* edit = ControlAs<QLineEdit>(control);
  if (bSaveAndValidate) {
    value = edit->text();
  } else {
    // Setting the text also moves the cursor to the end and drops any selection, so this direction
    // is for showing new values, not for use while the user types.
    edit->setText(value);
    edit->setToolTip(value);  // the whole path, which the field may show only in part
  }
}

void DDX_CBIndex(bool bSaveAndValidate, QWidget* control, int& value) {
  auto* list = ControlAs<QComboBox>(control);
  if (bSaveAndValidate) {
    value = list->currentIndex();
  } else {
    list->setCurrentIndex(value);
  }
}

void DDX_Check(bool bSaveAndValidate, QWidget* control, int& value) {
  auto* check = ControlAs<QCheckBox>(control);
  if (bSaveAndValidate) {
    // Stored as 0 or 1, while the other direction takes any nonzero value as ticked.
    value = check->isChecked() ? 1 : 0;
  } else {
    check->setChecked(value != 0);
  }
}

}  // namespace

// Looks at the file system as well as the URL: a path that does not exist, or names a folder,
// gives nothing.
std::optional<QString> DroppedFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls[0].isLocalFile()) return std::nullopt;
  const QString path = urls[0].toLocalFile();
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

// Only A-Z are lowered, so the result does not depend on the locale, and `extension` must be given
// in lower case. "SITE.TXT" ends in ".TXT", which becomes ".txt" and matches. A path shorter than
// the extension is compared whole.
bool HasExtension(const QString& path, const QString& extension) {
  QString last = path.right(extension.size());
  for (QChar& c : last) {
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
  }
  return last == extension;
}

// The saved values are read through the parameter `profile`, because m_profile is declared after
// these members and is not bound yet while they are initialised. For the length and the faces
// anything but 1 becomes 0, so both are valid indexes of their two-item lists.
CKestrovaDlg::CKestrovaDlg(ProfileStore& profile, Desktop& desktop, QWidget* parent)
    : QDialog(parent),
      m_hIcon(LoadIcon(IDR_MAINFRAME)),
      m_bOpenWhenDone(profile.GetProfileInt(kOpenSection, kFileEntry, 0)),
      m_nConversion(ConversionChoice(profile)),
      m_nLength(profile.GetProfileInt(kOpenSection, kLengthEntry, 0) == 1 ? 1 : 0),
      m_nFaces(profile.GetProfileInt(kOpenSection, kFacesEntry, 0) == 1 ? 1 : 0),
      m_strControlPath(profile.GetProfileString(kOpenSection, kControlEntry, QString())),
      m_strHeights(profile.GetProfileString(kOpenSection, kHeightsEntry, QString())),
      m_strCrs(profile.GetProfileString(kOpenSection, kCrsEntry, QString())),
      m_profile(profile),
      m_desktop(desktop),
      m_systemMenu(this) {}

// The controls must exist before exec, and Create does nothing if they were already built, so both
// orders of use work.
int CKestrovaDlg::DoModal() {
  Create();
  return exec();
}

void CKestrovaDlg::Create() {
  if (m_bCreated) return;
  // Set before the work starts, so that a nested call returns at once and nothing is built or
  // connected twice.
  m_bCreated = true;
  // GetDlgItem looks controls up in this table and gives null for an unknown number, so nothing
  // below may run before it is filled.
  m_controls = BuildDialog(*this, LoadDialogTemplate(IDD));
  // The path fields show no menu of their own: a right-click anywhere opens the dialog's.
  GetDlgItem(IDC_GSI_PATH)->setContextMenuPolicy(Qt::NoContextMenu);
  GetDlgItem(IDC_DATA_PATH)->setContextMenuPolicy(Qt::NoContextMenu);
  BuildMessageMap();
  setAcceptDrops(true);
  OnInitDialog();
}

// Runs before the lists are filled, so adding items can already trigger ShowChoicesOfConversion.
// That is harmless, as the method only enables and disables controls.
void CKestrovaDlg::BuildMessageMap() {
  connect(ControlAs<QPushButton>(GetDlgItem(IDC_CONVERT)), &QPushButton::clicked, this,
          &CKestrovaDlg::OnBnClickedConvert);
  connect(ControlAs<QComboBox>(GetDlgItem(IDC_CONVERSION)), &QComboBox::currentIndexChanged, this,
          [this] { ShowChoicesOfConversion(); });
  connect(ControlAs<QPushButton>(GetDlgItem(IDC_PLAN)), &QPushButton::clicked, this, &CKestrovaDlg::OnBnClickedPlan);
  connect(ControlAs<QPushButton>(GetDlgItem(IDC_CONTROL_CHOOSE)), &QPushButton::clicked, this,
          &CKestrovaDlg::OnBnClickedChooseControl);
  // One connection serves the whole menu: each action carries its command number as data, and
  // OnSysCommand decides by that number.
  connect(&m_systemMenu, &QMenu::triggered, this, [this](QAction* action) { OnSysCommand(action->data().toUInt()); });
}

bool CKestrovaDlg::UpdateData(bool bSaveAndValidate) {
  DoDataExchange(bSaveAndValidate);
  return true;
}

// One list of pairs serves both directions, so a new field needs a single line here. Reading
// overwrites every member listed, including a path that a command has set but not shown yet.
void CKestrovaDlg::DoDataExchange(bool bSaveAndValidate) {
  DDX_Text(bSaveAndValidate, GetDlgItem(IDC_GSI_PATH), m_strGsiPath);
  DDX_Text(bSaveAndValidate, GetDlgItem(IDC_DATA_PATH), m_strDataPath);
  DDX_Check(bSaveAndValidate, GetDlgItem(IDC_OPEN_WHEN_DONE), m_bOpenWhenDone);
  DDX_CBIndex(bSaveAndValidate, GetDlgItem(IDC_CONVERSION), m_nConversion);
  DDX_CBIndex(bSaveAndValidate, GetDlgItem(IDC_LENGTH), m_nLength);
  DDX_CBIndex(bSaveAndValidate, GetDlgItem(IDC_FACES), m_nFaces);
  DDX_Text(bSaveAndValidate, GetDlgItem(IDC_CONTROL_PATH), m_strControlPath);
  DDX_Text(bSaveAndValidate, GetDlgItem(IDC_HEIGHTS), m_strHeights);
  DDX_Text(bSaveAndValidate, GetDlgItem(IDC_CRS), m_strCrs);
}

void CKestrovaDlg::ShowChoicesOfConversion() {
  // Read from the list itself, since m_nConversion keeps the earlier choice until the next
  // UpdateData(true).
  const int conversion = ControlAs<QComboBox>(GetDlgItem(IDC_CONVERSION))->currentIndex();
  // A list without a selection has index -1, which is no conversion.
  if (conversion < 0) return;
  const kestrova::ConversionInfo& info = kestrova::InfoOf(static_cast<kestrova::Conversion>(conversion));
  // A disabled control keeps its content, so the value is there again when the user returns to a
  // conversion that takes it.
  GetDlgItem(IDC_LENGTH)->setEnabled(info.takesLength);
  GetDlgItem(IDC_FACES)->setEnabled(info.takesFaces);
  GetDlgItem(IDC_CONTROL_PATH)->setEnabled(info.takesNetwork);
  GetDlgItem(IDC_CONTROL_CHOOSE)->setEnabled(info.takesNetwork);
  GetDlgItem(IDC_HEIGHTS)->setEnabled(info.takesHeights);
  GetDlgItem(IDC_CRS)->setEnabled(info.takesCrs);
}

// Parses only what the conversion takes, so unreadable text in a disabled field cannot stop a run.
// A blank field counts as not given and is no error. The first value that cannot be read ends the
// method with its message, and the caller must then not convert.
bool CKestrovaDlg::ReadGivenValues(kestrova::Conversion conversion) {
  const kestrova::ConversionInfo& info = kestrova::InfoOf(conversion);
  // Cleared first, so that values read for an earlier run cannot reach this one. Options made
  // before this point may still hold a pointer to the old control list and must not be used
  // afterwards.
  m_control.reset();
  m_heights.reset();
  m_crs.clear();
  if (info.takesCrs && !m_strCrs.trimmed().isEmpty()) {
    const std::optional<std::string> crs = kestrova::ParseEpsgCode(m_strCrs.trimmed().toStdString());
    if (!crs) {
      m_desktop.ShowMessage(this, QMessageBox::Warning, LoadString(IDS_CRS_NOT_READ).arg(m_strCrs));
      return false;
    }
    m_crs = *crs;
  }
  if (info.takesHeights && !m_strHeights.trimmed().isEmpty()) {
    m_heights = kestrova::ParseHeights(m_strHeights.trimmed().toStdString());
    if (!m_heights) {
      m_desktop.ShowMessage(this, QMessageBox::Warning, LoadString(IDS_HEIGHTS_NOT_READ).arg(m_strHeights));
      return false;
    }
  }
  if (!info.takesNetwork || m_strControlPath.trimmed().isEmpty()) return true;
  std::string problem;
  std::error_code error;
  // The list is read in the length unit chosen in the dialog, so the same file gives other
  // coordinates when feet are selected.
  m_control = kestrova::ReadControlList(NativePath(m_strControlPath.trimmed()),
                                        m_nLength == 1 ? kestrova::MeasureUnit::Foot : kestrova::MeasureUnit::Metre,
                                        problem, error);
  if (m_control) return true;
  // A system error, when there is one, gives the reason; otherwise the message names the problem
  // found in the list's content.
  m_desktop.ShowMessage(this, QMessageBox::Warning,
                        LoadString(IDS_CONTROL_NOT_READ)
                            .arg(m_strControlPath, QString::fromStdString(error ? error.message() : problem)));
  return false;
}

void CKestrovaDlg::OnBnClickedChooseControl() { ChooseControl(); }

bool CKestrovaDlg::ChooseControl() {
  const std::optional<QString> path = m_desktop.ChooseOpenFile(
      this, FileChooser{LoadString(IDS_CONTROL_FILTER), LoadString(IDS_CONTROL_CHOOSER_TITLE)});
  if (!path) return false;
  // The field alone: the others may show what the command has not shown yet.
  m_strControlPath = QDir::toNativeSeparators(*path);
  ControlAs<QLineEdit>(GetDlgItem(IDC_CONTROL_PATH))->setText(m_strControlPath);
  return true;
}

// Builds the options from the members, so ReadGivenValues must have run for the current command.
// `summary` may be null, and then nothing is collected for a report.
kestrova::ConvertOptions CKestrovaDlg::OptionsOf(kestrova::Conversion conversion, kestrova::RunSummary* summary) const {
  kestrova::ConvertOptions options;
  options.summary = summary;
  options.conversion = conversion;
  options.length = m_nLength == 1 ? kestrova::MeasureUnit::Foot : kestrova::MeasureUnit::Metre;
  options.faces = m_nFaces == 1 ? kestrova::Faces::Mean : kestrova::Faces::Each;
  // Only borrowed: m_control keeps the list alive and must not be reset while these options are in
  // use.
  options.control = m_control.get();
  options.heights = m_heights;
  options.crs = m_crs;
  return options;
}

bool CKestrovaDlg::OnInitDialog() {
  auto* conversions = ControlAs<QComboBox>(GetDlgItem(IDC_CONVERSION));
  // The items go in in the order of Conversions(), since the rest of the dialog casts the list's
  // index directly to a conversion.
  for (const kestrova::ConversionInfo& info : kestrova::Conversions()) {
    conversions->addItem(LoadString(TextsOf(info.conversion).listItem));
  }
  auto* lengths = ControlAs<QComboBox>(GetDlgItem(IDC_LENGTH));
  // The order fixes the meaning of the stored number: index 0 is metres and 1 is feet. The faces'
  // list below works the same way.
  lengths->addItem(LoadString(IDS_LENGTH_METRES));
  lengths->addItem(LoadString(IDS_LENGTH_FEET));
  auto* faces = ControlAs<QComboBox>(GetDlgItem(IDC_FACES));
  faces->addItem(LoadString(IDS_FACES_EACH));
  faces->addItem(LoadString(IDS_FACES_MEAN));
  ControlAs<QLineEdit>(GetDlgItem(IDC_HEIGHTS))->setPlaceholderText(LoadString(IDS_HEIGHTS_HINT));
  ControlAs<QLineEdit>(GetDlgItem(IDC_CRS))->setPlaceholderText(LoadString(IDS_CRS_HINT));
  // Only now do the lists have items, so the saved indexes can be selected. The enabled states
  // follow from that selection and come after it.
  UpdateData(false);
  ShowChoicesOfConversion();
  GetDlgItem(IDC_PLAN)->setEnabled(false);  // until a points conversion is done

  const QString strAboutMenu = LoadString(IDS_ABOUTBOX);
  // Without this text no About item is added, the menu stays empty, and ShowSystemMenu shows
  // nothing.
  if (!strAboutMenu.isEmpty()) {
    QAction* about = m_systemMenu.addAction(strAboutMenu);
    about->setData(IDM_ABOUTBOX);
    AppendToSystemMenu(*this, strAboutMenu, IDM_ABOUTBOX);
  }

  setWindowIcon(m_hIcon);
  GetDlgItem(IDC_GSI_PATH)->setFocus();
  return true;
}

void CKestrovaDlg::OnSysCommand(unsigned nID) {
  if (IsAboutCommand(nID)) {
    CAboutDlg dlgAbout(this);
    dlgAbout.DoModal();
  }
}

void CKestrovaDlg::OnBnClickedConvert() { RunConvertCommand(std::nullopt); }

void CKestrovaDlg::OnOpenFile(const QString& gsiPath) { RunConvertCommand(gsiPath); }

// Cancelling the open chooser leaves everything as it was. Cancelling the save chooser still shows
// the new GSI path, because the method goes on to the last UpdateData.
void CKestrovaDlg::RunConvertCommand(const std::optional<QString>& givenGsiPath) {
  UpdateData(true);
  // Kept so that a file error can put back the members to match the fields, which are not
  // refreshed in that case.
  const QString shownGsiPath = m_strGsiPath, shownDataPath = m_strDataPath;

  const std::optional<QString> gsiPath =
      givenGsiPath
          ? givenGsiPath
          : m_desktop.ChooseOpenFile(this, FileChooser{LoadString(IDS_GSI_FILTER), LoadString(IDS_GSI_CHOOSER_TITLE)});
  if (!gsiPath) return;
  // Paths are kept as the system writes them (backslashes on Windows): the fields,
  // their tooltips, every message and the viewer get that one form.
  m_strGsiPath = QDir::toNativeSeparators(*gsiPath);

  const auto conversion = static_cast<kestrova::Conversion>(m_nConversion);
  if (const std::optional<QString> dataPath = m_desktop.ChooseSaveFile(
          this, FileChooser{LoadString(TextsOf(conversion).dataFilter), LoadString(IDS_DATA_CHOOSER_TITLE)})) {
    m_strDataPath = QDir::toNativeSeparators(*dataPath);
    // Stays true when the name already has the extension, as no second question is needed then.
    // "site.dat" with the extension ".txt" becomes "site.dat.txt", and only that new name is
    // checked here.
    bool replaceConfirmed = true;
    const QString extension = QString::fromLatin1(kestrova::InfoOf(conversion).extension);
    if (!HasExtension(m_strDataPath, extension)) {
      m_strDataPath += extension;
      // The chooser asked about the name as typed, not about this one.
      if (QFileInfo::exists(m_strDataPath)) {
        replaceConfirmed = m_desktop.AskYesNo(this, LoadString(IDS_REPLACE_QUESTION).arg(m_strDataPath));
      }
    }
    // The order matters: after a "no" to replacing the file, the optional values are not read and
    // no message about them appears.
    if (replaceConfirmed && ReadGivenValues(conversion)) {
      kestrova::RunSummary summary;
      RunOutcome outcome = RunConversion(OptionsOf(conversion, &summary));
      // The report may convert again, so its outcome replaces the first one, and the viewer below
      // opens the file only if the last run succeeded.
      if (outcome == RunOutcome::Done) outcome = ReportFindings(summary);
      // A file error ends the command as the framework's exception does: the fields
      // keep the paths they showed.
      if (outcome == RunOutcome::FileErrorShown) {
        m_strGsiPath = shownGsiPath;
        m_strDataPath = shownDataPath;
        return;
      }
      // The tick is tested before the call, so the viewer is started only when asked for. A failed
      // start is reported but leaves the conversion done.
      if (outcome == RunOutcome::Done && m_bOpenWhenDone && !m_desktop.OpenInViewer(m_strDataPath)) {
        m_desktop.ShowMessage(this, QMessageBox::Warning, LoadString(IDS_VIEWER_NOT_STARTED).arg(m_strDataPath));
      }
    }
  }

  // Shows the paths and also a conversion that ReportFindings may have selected.
  UpdateData(false);
}

// Turns each way a run can fail into a message and an outcome. Files that cannot be opened give
// NotDone, which lets the command finish normally; exceptions give FileErrorShown, which makes it
// restore the old paths.
CKestrovaDlg::RunOutcome CKestrovaDlg::RunConversion(const kestrova::ConvertOptions& givenOptions) {
  // The plan of the data file as this run leaves it: kept from the conversion
  // itself, so that showing it never converts again.
  m_plan.reset();
  GetDlgItem(IDC_PLAN)->setEnabled(false);
  kestrova::Plan plan;
  kestrova::ConvertOptions options = givenOptions;
  // The pointer leads to the local plan, so an incomplete one never reaches m_plan if the
  // conversion throws. It is also the sign, tested at the end, that this conversion has a plan.
  if (kestrova::InfoOf(options.conversion).takesPlot) options.plan = &plan;
  std::error_code openError;
  kestrova::ConvertResult result;
  try {
    result = kestrova::ConvertFile(NativePath(m_strGsiPath), NativePath(m_strDataPath), options, &openError);
  } catch (const kestrova::FileError& error) {
    // Reported like the framework reports file errors, with the system's reason below.
    m_desktop.ShowMessage(this, QMessageBox::Critical,
                          QString::fromUtf8(error.what()) + '\n' + QString::fromStdString(error.Reason()));
    return RunOutcome::FileErrorShown;
  } catch (const std::bad_alloc&) {
    // The framework's own text for a memory failure; the data file is as it was.
    m_desktop.ShowMessage(this, QMessageBox::Critical, LoadString(IDS_OUT_OF_MEMORY));
    return RunOutcome::FileErrorShown;
  }
  // Built for both messages below, which name different files but take the reason from the same
  // error code.
  const QString reason = QString::fromStdString(openError.message());
  if (result == kestrova::ConvertInputNotOpened) {
    m_desktop.ShowMessage(this, QMessageBox::Warning, LoadString(IDS_INPUT_NOT_OPENED).arg(m_strGsiPath, reason));
    return RunOutcome::NotDone;
  }
  if (result == kestrova::ConvertOutputNotOpened) {
    m_desktop.ShowMessage(this, QMessageBox::Warning, LoadString(IDS_OUTPUT_NOT_OPENED).arg(m_strDataPath, reason));
    return RunOutcome::NotDone;
  }
  if (options.plan) {
    // `options.plan` still points to the emptied local plan after the move, so nothing may read
    // through it from here on.
    m_plan = std::move(plan);
    GetDlgItem(IDC_PLAN)->setEnabled(true);
  }
  return RunOutcome::Done;
}

void CKestrovaDlg::OnBnClickedPlan() {
  if (!m_plan) return;
  // The window is modal and works on the stored plan, so no new conversion can be started from the
  // dialog while it is open.
  PlanWindow window(*m_plan, QFileInfo(m_strDataPath).fileName(), m_profile, this);
  window.exec();
}

// Handles the findings from the mildest case to the one with most choices, and each branch
// returns. A second run is started through RunConversion and not through the command, with no
// summary in the options made by OptionsOf, so the user is asked at most once for each command.
CKestrovaDlg::RunOutcome CKestrovaDlg::ReportFindings(const kestrova::RunSummary& summary) {
  const std::vector<kestrova::Finding> findings = kestrova::FindingsOf(summary, kestrova::WordScaling::Fixed);
  if (findings.empty()) return RunOutcome::Done;
  const QString dataPath = m_strDataPath;
  if (OnlyInformation(findings)) {
    // Done, and what was done: no warning, whose icon should mean something.
    m_desktop.ShowMessage(this, QMessageBox::Information, FindingsInformation(findings, summary.conversion, dataPath));
    return RunOutcome::Done;
  }
  if (kestrova::InfoOf(summary.conversion).takesStation &&
      (HasFinding(findings, kestrova::FindingKind::NoStation) ||
       HasFinding(findings, kestrova::FindingKind::SetUpsNotPlaced))) {
    // Measurements without a station: again, in a local system with its station at
    // 0,0,0, or with a file of known points.
    const int chosen = m_desktop.WarnAndChoose(
        this, FindingsWarning(findings, summary.conversion, dataPath, true),
        {LoadString(IDS_CHOICE_LOCAL_SYSTEM), LoadString(IDS_CHOICE_CONTROL), LoadString(IDS_CHOICE_NONE)});
    // The answers are indexes into the list just passed: 0 is the local system, 1 the file of
    // known points. Any other answer keeps the first run's data file, so the outcome stays Done.
    if (chosen == 1) {
      if (!ChooseControl()) return RunOutcome::Done;
      if (!ReadGivenValues(summary.conversion)) return RunOutcome::NotDone;
      // The options are made only after ReadGivenValues, which replaces the control list they
      // point to.
      return RunConversion(OptionsOf(summary.conversion, nullptr));
    }
    if (chosen != 0) return RunOutcome::Done;
    kestrova::ConvertOptions local = OptionsOf(summary.conversion, nullptr);
    // Set on this copy alone, so the origin at 0,0,0 holds for this run and is not remembered for
    // the next.
    local.station = kestrova::ParseStation("0,0,0");
    return RunConversion(local);
  }
  // Other conversions, and classic runs whose numbers are not wrong, get a plain warning without
  // choices.
  if (summary.conversion != kestrova::Conversion::Classic || !ClassicNumbersAreWrong(findings)) {
    m_desktop.ShowMessage(this, QMessageBox::Warning, FindingsWarning(findings, summary.conversion, dataPath, false));
    return RunOutcome::Done;
  }
  // The other ways: the file's own units where they mend the findings, and the
  // conversions that compute from the words in their own units.
  QStringList choices;
  // `choices` and `ways` grow in step, so an answer is an index into both. When the file's units
  // are not offered, the first offered conversion moves to index 0.
  std::vector<kestrova::ConvertOptions> ways;
  if (kestrova::FileUnitsWouldHelp(findings)) {
    choices << LoadString(IDS_CHOICE_FILE_UNITS);
    kestrova::ConvertOptions fileUnits;
    fileUnits.scaling = kestrova::WordScaling::FileUnits;
    ways.push_back(fileUnits);
  }
  for (const kestrova::ConversionInfo& info : kestrova::Conversions()) {
    if (!info.offeredForWrongNumbers) continue;
    choices << LoadString(TextsOf(info.conversion).choice);
    ways.push_back(OptionsOf(info.conversion, nullptr));
  }
  // Added last and without an entry in `ways`. With three ways the answers run from 0 to 3, and 3
  // is caught by the range check below.
  choices << LoadString(IDS_CHOICE_NONE);
  const int chosen =
      m_desktop.WarnAndChoose(this, FindingsWarning(findings, summary.conversion, dataPath, true), choices);
  if (chosen < 0 || chosen >= static_cast<int>(ways.size())) return RunOutcome::Done;
  // The findings were shown once: the second run needs no summary. A survey
  // conversion chosen here stays the choice.
  if (ways[chosen].conversion != kestrova::Conversion::Classic)
    m_nConversion = static_cast<int>(ways[chosen].conversion);
  return RunConversion(ways[chosen]);
}

void CKestrovaDlg::OnDestroy() {
  // The controls hold the latest choices, so they are read before anything is stored. The GSI and
  // data paths are read too but not saved.
  UpdateData(true);
  m_profile.WriteProfileInt(kOpenSection, kFileEntry, m_bOpenWhenDone);
  // The key is stored instead of the index, so a saved choice still fits if the list's order
  // changes.
  m_profile.WriteProfileString(kOpenSection, kConversionEntry,
                               QLatin1String(kestrova::InfoOf(static_cast<kestrova::Conversion>(m_nConversion)).key));
  m_profile.WriteProfileInt(kOpenSection, kLengthEntry, m_nLength);
  m_profile.WriteProfileInt(kOpenSection, kFacesEntry, m_nFaces);
  m_profile.WriteProfileString(kOpenSection, kControlEntry, m_strControlPath);
  m_profile.WriteProfileString(kOpenSection, kHeightsEntry, m_strHeights);
  m_profile.WriteProfileString(kOpenSection, kCrsEntry, m_strCrs);
}

// Every way out (close box, Esc, Enter) ends here while the controls still exist.
void CKestrovaDlg::done(int result) {
  // Saves once even if this is called again, and not at all for a dialog whose controls were never
  // created, as reading them would fail.
  if (!m_bDestroyed && m_bCreated) {
    m_bDestroyed = true;
    OnDestroy();
  }
  QDialog::done(result);
}

void CKestrovaDlg::keyPressEvent(QKeyEvent* event) {
  // The keyboard's way to the menu: the menu key or Shift+F10.
  if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    // Built by hand with the keyboard as its reason, so that contextMenuEvent goes by the focused
    // field and not by the mouse position.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
    contextMenuEvent(&menuEvent);
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter carries the keypad modifier, which is masked out so that both keys act
  // alike. With Ctrl, Shift or Alt the key goes to QDialog.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Enter clicks the focused push button; anywhere else it is the OK command.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      // Closes the dialog through done, which saves the choices. Leaving this to QDialog would
      // click the default button instead.
      accept();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void CKestrovaDlg::contextMenuEvent(QContextMenuEvent* event) {
  // A keyboard request opens the menu at the dialog's centre, whatever position the event carries.
  const QPoint pos = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
  // On a path field: its Copy and Select All, then the About item.
  auto* field =
      qobject_cast<QLineEdit*>(event->reason() == QContextMenuEvent::Mouse ? childAt(event->pos()) : focusWidget());
  // Only the two path fields get this menu; for anything else found here the system menu is shown.
  if (field && (field == GetDlgItem(IDC_GSI_PATH) || field == GetDlgItem(IDC_DATA_PATH))) {
    QMenu menu(this);
    QAction* copy = menu.addAction(LoadString(IDS_COPY), field, &QLineEdit::copy);
    copy->setEnabled(field->hasSelectedText());
    menu.addAction(LoadString(IDS_SELECT_ALL), field, &QLineEdit::selectAll)->setEnabled(!field->text().isEmpty());
    if (!m_systemMenu.isEmpty()) {
      menu.addSeparator();
      // The same actions are reused, not copied, so they keep their command numbers and the
      // connection made in BuildMessageMap.
      menu.addActions(m_systemMenu.actions());
    }
    menu.exec(pos);
    return;
  }
  ShowSystemMenu(pos);
}

void CKestrovaDlg::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that is not accepted here brings no drop, so the user sees at once that it does not
  // fit.
  if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
}

void CKestrovaDlg::dropEvent(QDropEvent* event) {
  // Checked again, since the file may have gone between the drag's entry and the drop.
  if (const std::optional<QString> path = DroppedFile(*event->mimeData())) {
    // Accepted before the command starts, because the command opens modal dialogs and returns only
    // after they close.
    event->acceptProposedAction();
    OnOpenFile(*path);
  }
}

void CKestrovaDlg::ShowSystemMenu(const QPoint& globalPos) {
  if (!m_systemMenu.isEmpty()) m_systemMenu.exec(globalPos);
}

bool CKestrovaDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  // The About item of the system menu; every other command goes to the system.
  if (const std::optional<unsigned> command = SystemMenuCommand(eventType, message);
      command && IsAboutCommand(*command)) {
    // Returning true with a result of 0 marks the message as handled, so neither Qt nor the system
    // acts on it again.
    OnSysCommand(*command);
    *result = 0;
    return true;
  }
  return QDialog::nativeEvent(eventType, message, result);
}
