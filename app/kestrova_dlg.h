// The main dialog: the GSI file, the data file, the open-when-done option and
// the convert command.
#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QString>
#include <optional>

#include "kestrova/plan.h"
#include "kestrova/run_summary.h"
#include "resource.h"

class Desktop;
class QMimeData;
class ProfileStore;

// The ".txt" rule: true when the last four characters, with A-Z lowered, are ".txt".
// Whether `path` ends in `extension` (".txt"), in any case.
bool HasExtension(const QString& path, const QString& extension);

// The one local file that a drag carries; nothing for several files, a folder or
// anything that is not a local file.
std::optional<QString> DroppedFile(const QMimeData& data);

class CKestrovaDlg : public QDialog {
  Q_OBJECT
public:
  enum { IDD = IDD_KESTROVA_DIALOG };

  CKestrovaDlg(ProfileStore& profile, Desktop& desktop, QWidget* parent = nullptr);

  // Creates the controls and initialises the dialog (once), then runs it modally.
  int DoModal();
  // Creates the controls and initialises the dialog without running it.
  void Create();

  // The convert command for a GSI file given to the program or dropped on the
  // dialog: every step but the open chooser.
  void OnOpenFile(const QString& gsiPath);

  // true: controls into members; false: members into controls.
  bool UpdateData(bool bSaveAndValidate = true);
  QWidget* GetDlgItem(int nID) const { return m_controls.value(nID); }
  // The menu that carries the About command (the system menu on Windows, the
  // context menu everywhere).
  QMenu& SystemMenu() { return m_systemMenu; }

  QIcon m_hIcon;
  QString m_strGsiPath;
  QString m_strDataPath;
  int m_bOpenWhenDone;
  int m_nConversion;         // a kestrova::Conversion: the list's choice
  int m_nLength;             // 0 metres, 1 feet: the length unit's choice
  int m_nFaces;              // 0 each sight, 1 each target's mean: the two faces' choice
  QString m_strControlPath;  // the file of known points, where one is chosen
  QString m_strHeights;      // "IH,TH" where the file records none, or empty
  QString m_strCrs;          // "EPSG:NNNN" for the layouts that name the coordinates' system, or empty

protected:
  virtual void DoDataExchange(bool bSaveAndValidate);
  virtual bool OnInitDialog();
  void OnSysCommand(unsigned nID);
  void OnBnClickedConvert();
  // Shows the plan of the last points conversion.
  void OnBnClickedPlan();
  void OnDestroy();

  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  // The convert command; the open chooser only when no GSI file is given.
  void RunConvertCommand(const std::optional<QString>& givenGsiPath);

  enum class RunOutcome { Done, NotDone, FileErrorShown };
  // Converts the chosen files, filling `summary` when given; a file that cannot be
  // opened and a file error are shown to the user.
  RunOutcome RunConversion(const kestrova::ConvertOptions& options);
  // Shows what the run found, if anything, and converts again another way (in
  // the file's own units, or the survey conversion, which then stays chosen)
  // when the user asks for it. The outcome of the last run.
  RunOutcome ReportFindings(const kestrova::RunSummary& summary);
  // The options of the conversion chosen in the list, with the length unit chosen.
  kestrova::ConvertOptions OptionsOf(kestrova::Conversion conversion, kestrova::RunSummary* summary) const;
  // Reads the control list and the heights the fields name, for `conversion`;
  // false, with a message, when either cannot be read.
  bool ReadGivenValues(kestrova::Conversion conversion);
  void OnBnClickedChooseControl();
  // The control list's chooser; false when the user chose none.
  bool ChooseControl();
  // The length unit's and the faces' lists are there for the conversions that take them.
  void ShowChoicesOfConversion();

  void BuildMessageMap();
  void ShowSystemMenu(const QPoint& globalPos);

  ProfileStore& m_profile;
  Desktop& m_desktop;
  QHash<int, QWidget*> m_controls;
  QMenu m_systemMenu;
  std::optional<kestrova::Plan> m_plan;                    // of the last points conversion, when it succeeded
  std::shared_ptr<const kestrova::ControlList> m_control;  // read from m_strControlPath
  std::optional<kestrova::GivenHeights> m_heights;         // read from m_strHeights
  std::string m_crs;                                       // the EPSG code's digits read from m_strCrs
  bool m_bCreated = false;
  bool m_bDestroyed = false;
};
