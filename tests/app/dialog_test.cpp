// The real dialogs, driven through their widgets, with a fake desktop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "command_line.h"
#include "conversion_texts.h"
#include "desktop.h"
#include "dialog_template.h"
#include "display_language.h"
#include "finding_texts.h"
#include "findings/room_texts.h"
#include "kestrova_app.h"
#include "kestrova_dlg.h"
#include "plan_view.h"
#include "plan_window.h"
#include "platform.h"
#include "qt_translations.h"
#include "stored_setting.h"
#include "task_bar.h"
#include "temp_dir.h"
#include "test_files.h"

// Failures show texts, not bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

namespace fs = std::filesystem;
using kestrova::test::ReadBytes;
using kestrova::test::TempDir;
using kestrova::test::WriteBytes;

using kestrova::test::kSample;
// Read once while the program's statics are set up, before main runs; the tests compare whole data
// files with it byte for byte, line ends included.
const std::string kExpected = ReadBytes(kestrova::test::kSampleExpected);

// The narrow string is taken as UTF-8, which the Chinese file names further down depend on. The
// separators stay as the path object writes them, so the result can be compared with paths in the
// system's own form.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The defaulted comparison lets a test compare the whole list of messages in one go, icon as well
// as text, and gtest finds the friend PrintTo by argument-dependent lookup to print a list that
// differs.
struct Message {
  QMessageBox::Icon icon;
  QString text;
  bool operator==(const Message&) const = default;
  friend void PrintTo(const Message& message, std::ostream* out) {
    *out << "{icon " << message.icon << ", \"" << message.text.toStdString() << "\"}";
  }
};

// Answers the choosers and questions from a script and records every call.
class FakeDesktop : public Desktop {
public:
  std::optional<QString> openAnswer;
  std::optional<QString> controlAnswer;  // the open chooser's answer for a file of known points
  std::optional<QString> saveAnswer;
  bool replaceAnswer = false;
  int choice = 0;  // the findings' question: the index of the button chosen
  bool viewerStarts = true;
  std::function<void()> afterSaveChooser;  // runs once the save chooser has answered

  // Open and save choosers share this list in the order of the calls. After one full command index
  // 0 is the open chooser and index 1 the save chooser, and a size of 1 means that the second
  // question was not reached.
  std::vector<FileChooser> choosers;
  QStringList questions;
  QStringList warnings;            // warnings that asked a question
  QList<QStringList> choiceLists;  // their buttons
  std::vector<Message> messages;
  QStringList viewed;

  std::optional<QString> ChooseOpenFile(QWidget*, const FileChooser& chooser) override {
    choosers.push_back(chooser);
    return chooser.title == LoadString(IDS_CONTROL_CHOOSER_TITLE) ? controlAnswer : openAnswer;
  }
  std::optional<QString> ChooseSaveFile(QWidget*, const FileChooser& chooser) override {
    choosers.push_back(chooser);
    if (afterSaveChooser) QTimer::singleShot(0, afterSaveChooser);
    return saveAnswer;
  }
  void ShowMessage(QWidget*, QMessageBox::Icon icon, const QString& text) override { messages.push_back({icon, text}); }
  bool AskYesNo(QWidget*, const QString& text) override {
    questions << text;
    return replaceAnswer;
  }
  int WarnAndChoose(QWidget*, const QString& text, const QStringList& choices) override {
    warnings << text;
    choiceLists << choices;
    return choice;
  }
  bool OpenInViewer(const QString& path) override {
    viewed << path;
    return viewerStarts;
  }
};

// How long a window may take to show or become active: long enough for a Wine
// server busy with a parallel test run. The waits end as soon as it is there.
constexpr int kWindowWait = 30000;

// Runs `check` on the next modal dialog or popup once it shows, then closes it.
// One that does not show within kWindowWait is a failure, and whatever window is
// open then is closed, so that a failing test ends instead of waiting for CTest.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> check) {
  // The timer has no parent and outlives this function, which returns before the window shows. It
  // deletes itself through deleteLater, because deleting it directly would destroy the lambda that
  // is still running.
  auto* poll = new QTimer;
  // Shared, because the lambda holds its captures by value and as constants: the copy of the
  // pointer leads to the one clock started here.
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  // `find` and `check` are copied into the lambda, but whatever they captured by reference is not.
  // Such variables have to live until the window has shown and been closed.
  QObject::connect(poll, &QTimer::timeout, [=] {
    QWidget* widget = find();
    if (!widget && waited->elapsed() < kWindowWait) return;
    // Stopped before anything else happens: `check` and close() may run events, and a timer still
    // going would enter this lambda a second time for the same window.
    poll->stop();
    poll->deleteLater();
    if (!widget) {
      ADD_FAILURE() << "the window did not show";
      // A popup is looked for first, as it can lie over a modal dialog and holds the input while
      // it is open.
      if (QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::activeModalWidget()) {
        open->close();
      }
      return;
    }
    check(widget);
    // Closing ends the nested event loop of a modal dialog or menu, so the call that opened it
    // returns and the test goes on.
    widget->close();
  });
  // With an interval of 0 the timer fires whenever the event loop has nothing else to do. It
  // therefore also runs inside the nested loop of the very dialog it waits for.
  poll->start(0);
}

// Gives each test its own folder, scripted desktop and program object. Order of declaration
// matters for the members: `app` is constructed from `desktop` and so must come after it, and it
// is destroyed before it. Dialogs are locals of the tests and are gone before either.
class DialogTest : public ::testing::Test {
protected:
  DialogTest() : app(desktop) {
    // Tests of one process store under the same program name. Without this a test would start with
    // the option, conversion or length unit that an earlier one left, and the checks for the
    // defaults would depend on the order of the tests.
    ForgetStoredSetting();
    app.SetRegistryKey(CKestrovaApp::kRegistryKey);
  }

  // A dialog as the program shows it: created, initialised and active.
  std::unique_ptr<CKestrovaDlg> Open() {
    // Create builds the controls, so it comes before show and before any GetDlgItem. The wait for
    // activation matters to tests that send keys or ask for the focus widget, since Qt gives focus
    // only in the active window. The check is an EXPECT because ASSERT macros cannot be used in a
    // function that returns a value.
    auto dlg = std::make_unique<CKestrovaDlg>(app, desktop);
    dlg->Create();
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get(), kWindowWait));
    return dlg;
  }

  // Reads the text of the widget, not the dialog's member, so a test also notices a path that was
  // set but not passed on to its field.
  static QString Shown(CKestrovaDlg& dlg, int id) { return ControlAs<QLineEdit>(dlg.GetDlgItem(id))->text(); }
  static QCheckBox* Option(CKestrovaDlg& dlg) { return ControlAs<QCheckBox>(dlg.GetDlgItem(IDC_OPEN_WHEN_DONE)); }
  // Presses the button as a user would. The fake desktop answers at once, so the whole command,
  // from the choosers to the messages, is over when this returns and its results can be checked on
  // the next line. A disabled button would ignore the click.
  static void Convert(CKestrovaDlg& dlg) { QTest::mouseClick(dlg.GetDlgItem(IDC_CONVERT), Qt::LeftButton); }
  // Shows earlier paths, as after an earlier command.
  static void ShowPaths(CKestrovaDlg& dlg, const QString& gsi, const QString& data) {
    dlg.m_strGsiPath = gsi;
    dlg.m_strDataPath = data;
    // With false the values go from the dialog's members to its controls. Without the call the
    // fields would go on showing what they showed before.
    dlg.UpdateData(false);
  }

  TempDir dir;
  FakeDesktop desktop;
  CKestrovaApp app;
};

TEST_F(DialogTest, MainDialogFollowsItsTemplate) {
  auto dlg = Open();
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kestrova - 仅适用于通过OfficeTools下载的GSI文件转换"));
  EXPECT_EQ(dlg->findChild<QLabel*>("IDC_GSI_LABEL")->text(), QStringLiteral("GSI文件:"));
  EXPECT_EQ(dlg->findChild<QLabel*>("IDC_DATA_LABEL")->text(), QStringLiteral("数据文件:"));
  EXPECT_EQ(Option(*dlg)->text(), QStringLiteral("转换完成后打开数据文件"));
  EXPECT_EQ(dlg->findChild<QLabel*>("IDC_CONVERSION_LABEL")->text(), QStringLiteral("转换方式:"));
  auto* conversions = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION));
  // One item for each conversion of the engine's table, in its order, each with a text of its own.
  const auto table = kestrova::Conversions();
  ASSERT_EQ(conversions->count(), static_cast<int>(table.size()));
  QStringList items;
  for (int i = 0; i < conversions->count(); ++i) {
    EXPECT_EQ(conversions->itemText(i), LoadString(TextsOf(table[i].conversion).listItem)) << i;
    // Every part of a row's texts: the chooser's filter of its extension, what a data line needs.
    EXPECT_NE(LoadString(TextsOf(table[i].conversion).dataFilter).indexOf(QStringLiteral("*") + table[i].extension), -1)
        << table[i].key;
    EXPECT_FALSE(LoadString(TextsOf(table[i].conversion).dataLineNeeds).isEmpty()) << table[i].key;
    if (!items.contains(conversions->itemText(i))) items << conversions->itemText(i);
  }
  EXPECT_EQ(items.size(), conversions->count()) << "no two items alike";
  EXPECT_EQ(conversions->itemText(0), QStringLiteral("经典转换（字的数值除以 100000）"));
  EXPECT_EQ(conversions->currentIndex(), 0) << "the classic conversion until another is chosen";
  EXPECT_TRUE(ControlAs<QLineEdit>(dlg->GetDlgItem(IDC_GSI_PATH))->isReadOnly());
  EXPECT_TRUE(ControlAs<QLineEdit>(dlg->GetDlgItem(IDC_DATA_PATH))->isReadOnly());
  const auto buttons = dlg->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 3) << "no OK or Cancel button";
  EXPECT_EQ(ControlAs<QPushButton>(dlg->GetDlgItem(IDC_CONVERT))->text(), QStringLiteral("转换文件(&C)"));
  EXPECT_EQ(ControlAs<QPushButton>(dlg->GetDlgItem(IDC_PLAN))->text(), QStringLiteral("平面图(&P)"));
  EXPECT_FALSE(dlg->GetDlgItem(IDC_PLAN)->isEnabled()) << "no plan before a points conversion";
  EXPECT_FALSE(dlg->isSizeGripEnabled());
  EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
  EXPECT_TRUE(dlg->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(HasTaskBarButton(*dlg)) << "the main dialog is a window of its own";

  // Proportions of the template (dialog units), within a pixel of rounding.
  const struct {
    int id;
    QRect units;
  } controls[] = {
      {IDC_GSI_PATH, {49, 8, 192, 14}},        {IDC_CONVERT, {244, 7, 55, 37}},
      {IDC_DATA_PATH, {49, 29, 192, 14}},      {IDC_OPEN_WHEN_DONE, {49, 48, 137, 10}},
      {IDC_CONVERSION, {49, 62, 192, 14}},     {IDC_PLAN, {244, 46, 55, 14}},
      {IDC_FACES, {49, 79, 192, 14}},          {IDC_CONTROL_PATH, {49, 96, 192, 14}},
      {IDC_CONTROL_CHOOSE, {244, 96, 55, 14}}, {IDC_HEIGHTS, {49, 113, 192, 14}},
      {IDC_CRS, {244, 113, 55, 14}},
  };
  const double perUnitX = dlg->width() / 307.0;
  const double perUnitY = dlg->height() / 132.0;
  for (const auto& c : controls) {
    const QRect rect = dlg->GetDlgItem(c.id)->geometry();
    EXPECT_NEAR(rect.x(), c.units.x() * perUnitX, 2.0) << c.id;
    EXPECT_NEAR(rect.width(), c.units.width() * perUnitX, 2.0) << c.id;
    EXPECT_NEAR(rect.y(), c.units.y() * perUnitY, 2.0) << c.id;
    EXPECT_NEAR(rect.height(), c.units.height() * perUnitY, 2.0) << c.id;
  }
}

// The key goes to whichever widget has the focus, so one wrong step shifts the rest of the walk.
// The fifth Tab comes back to the start. The plan button and the length unit are not visited,
// because both are disabled until a points conversion is chosen or done.
TEST_F(DialogTest, TabVisitsTheControlsInTemplateOrder) {
  auto dlg = Open();
  EXPECT_EQ(QApplication::focusWidget(), dlg->GetDlgItem(IDC_GSI_PATH));
  for (int id : {IDC_CONVERT, IDC_DATA_PATH, IDC_OPEN_WHEN_DONE, IDC_CONVERSION, IDC_GSI_PATH}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg->GetDlgItem(id)) << id;
  }
}

TEST_F(DialogTest, ConvertAsksForBothFilesWithTheirTitles) {
  auto dlg = Open();
  fs::copy_file(kSample, dir / "site.gsi");
  desktop.openAnswer = Q(dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "site.txt");
  Convert(*dlg);
  ASSERT_EQ(desktop.choosers.size(), 2u);
  EXPECT_EQ(desktop.choosers[0].filter, QStringLiteral("GSI文件(*.gsi)|*.gsi||"));
  EXPECT_EQ(desktop.choosers[0].title, QStringLiteral("打开待转换的GSI数据文件"));
  EXPECT_EQ(desktop.choosers[1].filter, QStringLiteral("数据文件(*.txt)|*.txt||"));
  EXPECT_EQ(desktop.choosers[1].title, QStringLiteral("输入转换后的数据文件名"));
  // The program keeps filters as a description and a pattern divided by bars, with two bars at the
  // end. Qt wants only the description with its pattern in brackets, so what follows the first bar
  // is dropped.
  EXPECT_EQ(QtNameFilters(desktop.choosers[0].filter), QStringLiteral("GSI文件(*.gsi)"));
  EXPECT_EQ(ReadBytes(dir / "site.txt"), kExpected);
  EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), Q(dir / "site.gsi"));
  EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), Q(dir / "site.txt"));
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_TRUE(desktop.warnings.isEmpty()) << "a file without findings shows no box";
}

TEST_F(DialogTest, CancelledChoosers) {
  auto dlg = Open();
  ShowPaths(*dlg, "old.gsi", "old.txt");
  fs::copy_file(kSample, dir / "new.gsi");

  // Cancel at the GSI file: nothing changes, the data file is not asked for.
  Convert(*dlg);
  EXPECT_EQ(desktop.choosers.size(), 1u);
  EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), "old.gsi");
  EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), "old.txt");

  // Cancel at the data file: the new GSI path shows, the old data path stays, nothing converts.
  desktop.openAnswer = Q(dir / "new.gsi");
  Convert(*dlg);
  // The records add up over both commands: one chooser from the first, then an open and a save
  // chooser from the second.
  EXPECT_EQ(desktop.choosers.size(), 3u);
  EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), Q(dir / "new.gsi"));
  EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), "old.txt");
  // Counts the folder's entries. The one left is new.gsi, so the cancelled command created neither
  // a data file nor a temporary one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// Each kind of finding has its dialog text in exactly one room, and it says
// something beyond the list's bullet.
TEST(FindingTexts, EachFindingHasOneText) {
  const std::vector<FindingText>& texts = AllFindingTexts().Entries();
  for (std::size_t kind = 0; kind < kestrova::kFindingKinds; ++kind) {
    SCOPED_TRACE(kind);
    const kestrova::Finding finding{static_cast<kestrova::FindingKind>(kind), 2};
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(), [&](const FindingText& text) { return text.kind == finding.kind; }),
        1);
    const QString told = FindingsWarning({finding}, kestrova::Conversion::PointsCsv, "out.csv", false);
    EXPECT_GT(told.section(QStringLiteral("\u2022 "), 1).size(), 5) << told.toStdString();
  }
}

// The program answers --help and --version instead of taking them for a GSI
// file; "/?" is the help on Windows and a file's name elsewhere.
TEST(CommandLine, AnswersHelpAndVersionOnly) {
  const auto answer = [](std::initializer_list<const char*> words) {
    QStringList arguments{QStringLiteral("kestrova")};
    for (const char* word : words) arguments << QString::fromUtf8(word);
    return CommandLineAnswer(arguments);
  };
  ASSERT_TRUE(answer({"--help"}));
  EXPECT_TRUE(answer({"--help"})->startsWith(QStringLiteral("Usage: kestrova [--lang LANGUAGE] [GSI-FILE]\n")));
  EXPECT_EQ(answer({"-h"}), answer({"--help"}));
  EXPECT_EQ(answer({"--version"}), QStringLiteral("kestrova " KESTROVA_VERSION_TEXT "\n"));
  EXPECT_EQ(answer({"/?"}),
            QStringLiteral(KESTROVA_TEST_PLATFORM) == QLatin1String("windows") ? answer({"--help"}) : std::nullopt);
  for (const auto& words : {std::initializer_list<const char*>{}, {"site.gsi"}, {"--help", "site.gsi"}, {"--lang"}}) {
    EXPECT_FALSE(answer(words));
  }
}

// Only the end of the text counts, dot included: the bare name ".txt" has the extension, while
// "txt" and a name with a space after it do not. The last path has a character outside ASCII where
// the x would be and must not pass for one.
TEST(HasExtension, LowersOnlyAToZ) {
  const struct {
    const char* path;
    bool txt;
  } cases[] = {
      {"out.txt", true},  {"OUT.TXT", true}, {"x.TxT", true}, {".txt", true},    {"out", false},
      {"out.dat", false}, {"txt", false},    {"", false},     {"a.txt ", false}, {"a.t\xc3\x97t", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasExtension(QString::fromUtf8(c.path), ".txt"), c.txt) << c.path;
  EXPECT_TRUE(HasExtension("site.DXF", ".dxf"));
  EXPECT_FALSE(HasExtension("site.dx", ".dxf"));
}

// The extension is added unless the name already ends in it in some mix of cases, and it is added
// to the end rather than put in place of another: "out.dat" becomes "out.dat.txt". Names that
// already have it keep their spelling.
TEST_F(DialogTest, TxtRuleNamesTheDataFile) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"out", "out.txt"},       {"out.dat", "out.dat.txt"},     {"OUT.TXT", "OUT.TXT"},
      {"数据.Txt", "数据.Txt"}, {"a.txt.bak", "a.txt.bak.txt"},
  };
  auto dlg = Open();
  fs::copy_file(kSample, dir / "in.gsi");
  desktop.openAnswer = Q(dir / "in.gsi");
  for (const auto& c : cases) {
    desktop.saveAnswer = Q(dir / c.chosen);
    Convert(*dlg);
    EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), Q(dir / c.written)) << c.chosen;
    EXPECT_EQ(ReadBytes(dir / c.written), kExpected) << c.chosen;
  }
  // The question belongs to names the program has extended and that exist already. The extended
  // names here (out.txt, out.dat.txt and a.txt.bak.txt) are new when they are written, so nothing
  // is asked.
  EXPECT_TRUE(desktop.questions.isEmpty());
}

TEST_F(DialogTest, ViewerStartsOnlyWhenDoneAndWanted) {
  fs::copy_file(kSample, dir / "in.gsi");
  desktop.openAnswer = Q(dir / "in.gsi");
  desktop.saveAnswer = Q(dir / "out");
  auto dlg = Open();
  Convert(*dlg);
  EXPECT_TRUE(desktop.viewed.isEmpty());

  QTest::mouseClick(Option(*dlg), Qt::LeftButton);
  // The first command has already written out.txt, and the chosen name "out" is extended to it
  // again. Without a yes to the question the second command would stop before converting, and the
  // viewer would not start.
  desktop.replaceAnswer = true;
  Convert(*dlg);
  EXPECT_EQ(desktop.viewed, QStringList{Q(dir / "out.txt")});
}

// Qt's choosers answer with "/" on every system: the dialog shows and passes the
// system's own form (backslashes on Windows) in its fields, tooltips, messages
// and the viewer's argument.
TEST_F(DialogTest, PathsAreShownAsTheSystemWritesThem) {
  fs::copy_file(kSample, dir / "in.gsi");
  // Turns the path into the form Qt's choosers return. On Linux this changes nothing, so there the
  // test shows only that the paths pass through unharmed.
  desktop.openAnswer = QDir::fromNativeSeparators(Q(dir / "in.gsi"));
  desktop.saveAnswer = QDir::fromNativeSeparators(Q(dir / "out"));
  // A viewer that fails brings up a message with the data file's path in it, which is how the test
  // gets to see the form of the path in messages.
  desktop.viewerStarts = false;
  auto dlg = Open();
  QTest::mouseClick(Option(*dlg), Qt::LeftButton);
  Convert(*dlg);
  const QString gsi = QDir::toNativeSeparators(Q(dir / "in.gsi"));
  const QString data = QDir::toNativeSeparators(Q(dir / "out.txt"));
  EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), gsi);
  EXPECT_EQ(dlg->GetDlgItem(IDC_GSI_PATH)->toolTip(), gsi);
  EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), data);
  EXPECT_EQ(dlg->GetDlgItem(IDC_DATA_PATH)->toolTip(), data);
  EXPECT_EQ(desktop.viewed, QStringList{data});
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_TRUE(desktop.messages[0].text.contains(data)) << desktop.messages[0].text.toStdString();
}

TEST_F(DialogTest, FindingsAreShownAndOtherWaysOffered) {
  // Slope distance in mm, no word 83.
  WriteBytes(dir / "mm.gsi",
             "*110002+00000000GDEM5415 21.024+0000000003545100 22.024+0000000009117510 "
             "31...0+0000000000013825 \n");
  const QString warning = QStringLiteral(
                              "数据文件可能不正确：\n%1\n\n"
                              "• 字 31（斜距）的单位为 0（米，至 1 毫米），共 1 行：其数值写小了 100 倍。\n"
                              "• 1 个数据行没有字 83（测点高程）：第 6 列是测站高程的相反数。\n\n"
                              "要换一种方式重新转换吗？")
                              .arg(Q(dir / "out.txt"));
  const QStringList choices{QStringLiteral("按文件单位(&U)"), QStringLiteral("测量转换，度(&D)"),
                            QStringLiteral("测量转换，冈(&G)"), QStringLiteral("否(&N)")};
  const struct {
    // Word 31 holds 13825 in millimetres, or 13.8250 m. The classic conversion divides by 100000
    // and writes 0.1383, a hundred times too small; choice 3 keeps that. Choice 0 writes 13.8250
    // and leaves the angles alone. Choice 2 turns 35.4510, read as 35°45'10" or 35.75278 degrees,
    // into 39.72531 gon by dividing by 0.9, and adds the horizontal distance 13.8215.
    int choice;
    const char* data;
    int conversion;  // chosen afterwards
  } cases[] = {
      {0, "GDEM5415,35.4510,91.1751,13.8250,0.0000,0.0000\r\n", 0},
      {3, "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n", 0},
      {2, "GDEM5415,39.72531,101.44167,13.8250,13.8215,\r\n", 2},
  };
  for (const auto& c : cases) {
    auto dlg = Open();
    Option(*dlg)->setChecked(true);  // whatever an earlier dialog stored
    // Assigning a new value resets answers and records together, while the object stays the one
    // that the program and the dialog were given. The answers must be set after this line, or they
    // are lost.
    desktop = FakeDesktop();
    desktop.openAnswer = Q(dir / "mm.gsi");
    desktop.saveAnswer = Q(dir / "out.txt");
    desktop.choice = c.choice;
    Convert(*dlg);
    EXPECT_EQ(desktop.warnings, QStringList{warning});
    EXPECT_EQ(desktop.choiceLists, QList<QStringList>{choices});
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), c.data);
    EXPECT_EQ(desktop.viewed, QStringList{Q(dir / "out.txt")}) << "the viewer comes after the box";
    EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), Q(dir / "out.txt"));
    EXPECT_EQ(ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))->currentIndex(), c.conversion)
        << "a survey conversion chosen from the findings is the one in effect";
  }

  // Findings that the file's units cannot mend offer the survey conversion alone.
  auto dlg = Open();
  desktop = FakeDesktop();
  // Word 31 has unit 8 and the value 1234567, which is 12.34567 m and also what dividing by 100000
  // gives. The file's units would change nothing, so that button is not offered. With no zenith
  // angle and no word 83 the gon conversion leaves those fields, the horizontal distance and the
  // height difference empty.
  WriteBytes(dir / "no83.gsi", "*110002+0000000000000007 21.322+0000000012345678 31..08+0000000001234567 \r\n");
  desktop.openAnswer = Q(dir / "no83.gsi");
  desktop.saveAnswer = Q(dir / "out.txt");
  // Without the button for the file's units the others move up by one: 0 is degrees, 1 is gon and
  // 2 is no.
  desktop.choice = 1;  // gon
  Convert(*dlg);
  EXPECT_EQ(desktop.choiceLists, QList<QStringList>{choices.mid(1)});
  EXPECT_TRUE(desktop.messages.empty());
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "7,123.45678,,12.3457,,\r\n");

  // The survey conversion's own findings are only shown.
  desktop = FakeDesktop();
  desktop.openAnswer = Q(dir / "no83.gsi");
  desktop.saveAnswer = Q(dir / "out.txt");
  // The dialog is still the one from above, and choosing gon there made it the conversion in
  // effect. This command therefore runs the survey conversion directly, and its findings come as a
  // message without buttons instead of a question.
  Convert(*dlg);
  EXPECT_TRUE(desktop.warnings.isEmpty());
  EXPECT_EQ(
      desktop.messages,
      (std::vector<Message>{
          {QMessageBox::Warning,
           QStringLiteral("数据文件可能不正确：\n%1\n\n"
                          "• 1 个数据行既没有字 32 也没有天顶距：平距留空。\n"
                          "• 1 个数据行无法得到高差（缺少字 83 和测站高程，或缺少天顶距、仪器高或棱镜高）：高差留空。")
               .arg(Q(dir / "out.txt"))}}));

  // A file without data lines is told what the conversion in effect needs.
  desktop = FakeDesktop();
  // A line with a station's words only: it has neither a direction nor a slope distance, so the
  // conversion succeeds but has no data line to write.
  WriteBytes(dir / "station.gsi", "*110001+0000000000000001 84..18+0000000000000000 \r\n");
  desktop.openAnswer = Q(dir / "station.gsi");
  desktop.saveAnswer = Q(dir / "out.txt");
  Convert(*dlg);
  EXPECT_EQ(desktop.messages,
            (std::vector<Message>{{QMessageBox::Warning,
                                   QStringLiteral("数据文件可能不正确：\n%1\n\n"
                                                  "• 没有写出数据行：文件的 1 行中没有带斜距（字 31）的测量（字 21）。")
                                       .arg(Q(dir / "out.txt"))}}));
}

// The conversion chosen in the list is the one a convert command uses, and it is
// remembered for the user beside the option.
TEST_F(DialogTest, TheConversionChosenIsUsedAndRemembered) {
  fs::copy_file(kSample, dir / "in.gsi");
  {
    auto dlg = Open();
    auto* conversions = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION));
    conversions->setFocus();
    QTest::keyClick(conversions, Qt::Key_Down);  // the classic conversion, then degrees
    QTest::keyClick(conversions, Qt::Key_Down);  // and gon
    EXPECT_EQ(conversions->currentIndex(), 2);
    desktop.openAnswer = Q(dir / "in.gsi");
    desktop.saveAnswer = Q(dir / "out.txt");
    Convert(*dlg);
    const std::string data = ReadBytes(dir / "out.txt");
    EXPECT_EQ(data.substr(0, data.find('\n') + 1), "101,0.00000,100.00000,45.1234,45.1234,0.0000\r\n");
    dlg->close();
  }
  EXPECT_EQ(StoredOpenText(L"ConversionKey"), L"survey-gon");
  auto again = Open();
  EXPECT_EQ(ControlAs<QComboBox>(again->GetDlgItem(IDC_CONVERSION))->currentIndex(), 2);
}

// What 1.1.0 stored of the choice, the list's index, is read once as the
// conversion it stood for; the stable key is stored from then on.
TEST_F(DialogTest, AChoiceStoredBy110IsReadAsItsConversion) {
  const struct {
    int stored;
    kestrova::Conversion conversion;
  } cases[] = {{0, kestrova::Conversion::Classic},     {1, kestrova::Conversion::SurveyDegrees},
               {2, kestrova::Conversion::SurveyGon},   {3, kestrova::Conversion::PointsCsv},
               {4, kestrova::Conversion::PointsPnezd}, {5, kestrova::Conversion::PointsCass},
               {6, kestrova::Conversion::PointsDxf},   {7, kestrova::Conversion::Levelling},
               {99, kestrova::Conversion::Classic},    {-1, kestrova::Conversion::Classic}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreOpenValue(L"Conversion", c.stored);
    {
      auto dlg = Open();
      EXPECT_EQ(ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))->currentIndex(), static_cast<int>(c.conversion));
      dlg->close();
    }
    EXPECT_EQ(StoredOpenText(L"ConversionKey"), QString::fromLatin1(kestrova::InfoOf(c.conversion).key).toStdWString());
  }
}

// The points conversion: its layout's extension and filter, the length unit
// chosen beside it (remembered), and measurements without a station converted
// again in a local system when the user says so.
TEST_F(DialogTest, PointsTakeTheirLayoutsExtensionAndALocalSystemOnRequest) {
  WriteBytes(dir / "site.gsi",
             "*110003+0000000000000003 21.322+0000000005000000 22.322+0000000010000000 31..00+0000000000010000\n");
  {
    auto dlg = Open();
    auto* conversions = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION));
    auto* lengths = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_LENGTH));
    EXPECT_FALSE(lengths->isEnabled()) << "the classic conversion takes no length unit";
    conversions->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
    EXPECT_TRUE(lengths->isEnabled());
    lengths->setCurrentIndex(1);  // feet
    desktop.openAnswer = Q(dir / "site.gsi");
    desktop.saveAnswer = Q(dir / "points");
    desktop.choice = 0;  // again, in a local system
    Convert(*dlg);
    EXPECT_EQ(desktop.choosers.back().filter, QStringLiteral("CSV文件(*.csv)|*.csv||"));
    ASSERT_EQ(desktop.choiceLists.size(), 1);
    EXPECT_EQ(desktop.choiceLists[0],
              (QStringList{QStringLiteral("以本地坐标系重新转换(&L)"), QStringLiteral("用已知点文件重新转换(&K)..."),
                           QStringLiteral("否(&N)")}));
    EXPECT_NE(desktop.warnings[0].indexOf(QStringLiteral("1 个测量在第一个测站之前：没有写出点。")), -1);
    // 10 m at 45 degrees from (0, 0): 7.0710678 m = 23.1990 ft.
    EXPECT_EQ(ReadBytes(dir / "points.csv"), "3,23.1990,23.1990,,\r\n");
    dlg->close();
  }
  EXPECT_EQ(StoredOpenValue(L"Length"), 1);
  EXPECT_EQ(StoredOpenText(L"ConversionKey"), L"points-csv");
}

// A file the points conversion finds nothing to warn of: station S1 at 1000,
// 2000, 100 with ih 1.5 and th 1.3, and point 3 computed from it.
constexpr const char* kCleanPoints =
    "*110001+00000000000000S1 84..00+0000000001000000 85..00+0000000002000000 "
    "86..00+0000000000100000 88..00+0000000000001500 87..00+0000000000001300\n"
    "*110002+0000000000000003 21.322+0000000005000000 22.322+0000000010000000 31..00+0000000000010000\n";

// A conversion that found nothing to warn of says it is done, with what it did,
// as information: the warning's icon is kept for what may be wrong.
TEST_F(DialogTest, DoneIsInformationNotAWarning) {
  WriteBytes(dir / "site.gsi", kCleanPoints);
  auto dlg = Open();
  ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))
      ->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
  desktop.openAnswer = Q(dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "points");
  Convert(*dlg);
  EXPECT_EQ(ReadBytes(dir / "points.csv"), "S1,1000.0000,2000.0000,100.0000,\r\n3,1007.0711,2007.0711,100.2000,\r\n");
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].icon, QMessageBox::Information);
  const QString& told = desktop.messages[0].text;
  EXPECT_TRUE(told.startsWith(QStringLiteral("数据文件已写出：\n") + Q(dir / "points.csv"))) << told.toStdString();
  EXPECT_NE(told.indexOf(QStringLiteral("1 个点的坐标由测站和测量算出。")), -1) << told.toStdString();
  EXPECT_TRUE(desktop.warnings.empty());
  dlg->close();
}

// The faces' choice beside the conversions that take it (remembered): each
// target's mean, and the set-up's errors among the findings.
TEST_F(DialogTest, FacesChoiceReducesEachTargetAndTellsTheErrors) {
  // Station S1 at 1000, 2000; point 3 in face I (Hz 50 gon, V 100 gon, 10 m) and in
  // face II 0.002 gon off in Hz: c = 0.001 gon.
  WriteBytes(dir / "site.gsi",
             "*110001+00000000000000S1 84..00+0000000001000000 85..00+0000000002000000\n"
             "*110002+0000000000000003 21.322+0000000005000000 22.322+0000000010000000 31..00+0000000000010000\n"
             "*110003+0000000000000003 21.322+0000000025000200 22.322+0000000030000000 31..00+0000000000010000\n");
  {
    auto dlg = Open();
    auto* conversions = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION));
    auto* faces = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_FACES));
    ASSERT_EQ(faces->count(), 2);
    EXPECT_EQ(faces->itemText(1), QStringLiteral("同一目标的盘左盘右取平均"));
    EXPECT_FALSE(faces->isEnabled()) << "the classic conversion has no faces";
    conversions->setCurrentIndex(static_cast<int>(kestrova::Conversion::Levelling));
    EXPECT_FALSE(faces->isEnabled());
    conversions->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
    EXPECT_TRUE(faces->isEnabled());
    faces->setCurrentIndex(1);
    desktop.openAnswer = Q(dir / "site.gsi");
    desktop.saveAnswer = Q(dir / "points");
    Convert(*dlg);
    // The mean direction 50.001 gon: E = N = 1000 + 10 sin 45.0009 deg.
    EXPECT_EQ(ReadBytes(dir / "points.csv"), "S1,1000.0000,2000.0000,,\r\n3,1007.0712,2007.0710,,\r\n");
    ASSERT_EQ(desktop.messages.size(), 1u);
    const QString& findings = desktop.messages[0].text;
    EXPECT_NE(findings.indexOf(QStringLiteral("测站 S1：1 个目标有盘左盘右，视准差 c 0.00100 gon")), -1)
        << findings.toStdString();
    EXPECT_NE(findings.indexOf(QStringLiteral("1 个目标写为其 2 个盘左盘右观测的平均值。")), -1);
    // The points have no height: a warning, and what was done after it.
    EXPECT_EQ(desktop.messages[0].icon, QMessageBox::Warning);
    const qsizetype also = findings.indexOf(QStringLiteral("\n此外："));
    ASSERT_NE(also, -1) << findings.toStdString();
    EXPECT_LT(findings.indexOf(QStringLiteral("无法得到高程")), also);
    EXPECT_GT(findings.indexOf(QStringLiteral("1 个目标写为其 2 个盘左盘右观测的平均值。")), also);
    dlg->close();
  }
  EXPECT_EQ(StoredOpenValue(L"Faces"), 1);
  auto again = Open();
  EXPECT_EQ(ControlAs<QComboBox>(again->GetDlgItem(IDC_FACES))->currentIndex(), 1);
}

// A set-up the file does not coordinate: the question offers a file of known
// points, which places and orients it; the file and the heights are remembered.
TEST_F(DialogTest, KnownPointsPlaceTheSetUpsTheFileDoesNotCoordinate) {
  // Set-up A (ih 1.5 m), B seen at Hz 10 gon (due north), P at 110 gon, 50 m: due east.
  WriteBytes(dir / "site.gsi",
             "*410001+0000000000000002 42....+000000000000000A 43....+0000000000001500\n"
             "*110002+000000000000000B 21.322+0000000001000000 22.322+0000000010000000 31..00+0000000000100000\n"
             "*110003+000000000000000P 21.322+0000000011000000 22.322+0000000010000000 31..00+0000000000050000\n");
  WriteBytes(dir / "known.csv", "A,1000,2000,100\nB,1000,2100\n");
  {
    auto dlg = Open();
    ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))
        ->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
    EXPECT_TRUE(dlg->GetDlgItem(IDC_CONTROL_CHOOSE)->isEnabled());
    ControlAs<QLineEdit>(dlg->GetDlgItem(IDC_HEIGHTS))->setText(QStringLiteral("1.5,1.3"));
    desktop.openAnswer = Q(dir / "site.gsi");
    desktop.saveAnswer = Q(dir / "points");
    desktop.controlAnswer = Q(dir / "known.csv");
    desktop.choice = 1;  // again, with known points
    Convert(*dlg);
    ASSERT_EQ(desktop.choiceLists.size(), 1);
    EXPECT_NE(desktop.warnings[0].indexOf(QStringLiteral("1 个测站没有测站坐标（第一个：A）")), -1);
    EXPECT_EQ(desktop.choosers.back().title, QStringLiteral("打开已知点文件"));
    EXPECT_EQ(ControlAs<QLineEdit>(dlg->GetDlgItem(IDC_CONTROL_PATH))->text(), Q(dir / "known.csv"));
    // H = 100 + 1.5 + 50 cos 100 gon - 1.3, the heights given.
    EXPECT_EQ(ReadBytes(dir / "points.csv"),
              "A,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n");
    dlg->close();
  }
  auto again = Open();
  EXPECT_EQ(ControlAs<QLineEdit>(again->GetDlgItem(IDC_CONTROL_PATH))->text(), Q(dir / "known.csv"));
  EXPECT_EQ(ControlAs<QLineEdit>(again->GetDlgItem(IDC_HEIGHTS))->text(), QStringLiteral("1.5,1.3"));
  // Heights that are none are refused before converting.
  ControlAs<QComboBox>(again->GetDlgItem(IDC_CONVERSION))
      ->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
  ControlAs<QLineEdit>(again->GetDlgItem(IDC_HEIGHTS))->setText(QStringLiteral("1.5"));
  desktop = FakeDesktop();
  desktop.openAnswer = Q(dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "again");
  Convert(*again);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_TRUE(desktop.messages[0].text.endsWith(QStringLiteral("而不是 1.5")));
  EXPECT_FALSE(fs::exists(dir / "again.csv"));
}

// The coordinates' system beside the layouts that name it (remembered): written
// into the GeoJSON; one that is no EPSG code refused before converting.
TEST_F(DialogTest, TheSystemIsNamedByTheLayoutsThatCarryIt) {
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", dir / "site.gsi");
  {
    auto dlg = Open();
    auto* conversions = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION));
    conversions->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
    EXPECT_FALSE(dlg->GetDlgItem(IDC_CRS)->isEnabled()) << "csv names no system";
    conversions->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsGeojson));
    EXPECT_TRUE(dlg->GetDlgItem(IDC_CRS)->isEnabled());
    ControlAs<QLineEdit>(dlg->GetDlgItem(IDC_CRS))->setText(QStringLiteral("EPSG:31256"));
    desktop.openAnswer = Q(dir / "site.gsi");
    desktop.saveAnswer = Q(dir / "points");
    Convert(*dlg);
    EXPECT_EQ(desktop.choosers.back().filter, QStringLiteral("GeoJSON文件(*.geojson)|*.geojson||"));
    EXPECT_NE(ReadBytes(dir / "points.geojson").find("\"name\":\"urn:ogc:def:crs:EPSG::31256\""), std::string::npos);
    dlg->close();
  }
  EXPECT_EQ(StoredOpenText(L"Crs"), L"EPSG:31256");
  auto again = Open();
  EXPECT_EQ(ControlAs<QLineEdit>(again->GetDlgItem(IDC_CRS))->text(), QStringLiteral("EPSG:31256"));
  ControlAs<QComboBox>(again->GetDlgItem(IDC_CONVERSION))
      ->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsLandxml));
  ControlAs<QLineEdit>(again->GetDlgItem(IDC_CRS))->setText(QStringLiteral("31256"));
  desktop = FakeDesktop();
  desktop.openAnswer = Q(dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "again");
  Convert(*again);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_TRUE(desktop.messages[0].text.endsWith(QStringLiteral("而不是 31256")));
  EXPECT_FALSE(fs::exists(dir / "again.xml"));
}

// After a points conversion the plan of its points opens from the dialog, from
// what the conversion kept (the GSI file may be gone); its size and whether ids
// are shown are remembered. Another conversion takes the plan away.
TEST_F(DialogTest, ThePlanShowsTheLastPointsConversion) {
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", dir / "site.gsi");
  auto dlg = Open();
  ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))
      ->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
  desktop.openAnswer = Q(dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "points");
  Convert(*dlg);
  ASSERT_TRUE(dlg->GetDlgItem(IDC_PLAN)->isEnabled());
  fs::remove(dir / "site.gsi");
  const auto look = [&](const std::function<void(PlanWindow&)>& check) {
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<PlanWindow*>(QApplication::activeModalWidget());
      if (!window) {
        ADD_FAILURE() << "no plan window";
        return;
      }
      check(*window);
      window->close();
    });
    QTest::mouseClick(dlg->GetDlgItem(IDC_PLAN), Qt::LeftButton);
  };
  look([](PlanWindow& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("平面图 - points.csv"));
    EXPECT_TRUE(window.View().IdsShown()) << "ids are shown at first";
    auto* ids = window.findChildren<QCheckBox*>().at(0);
    EXPECT_EQ(ids->text(), QStringLiteral("显示点号(&I)"));
    ids->click();
    window.resize(640, 480);
  });
  EXPECT_EQ(app.GetProfileInt(QStringLiteral("Plan"), QStringLiteral("Ids"), -1), 0);
  EXPECT_EQ(app.GetProfileInt(QStringLiteral("Plan"), QStringLiteral("Width"), -1), 640);
  look([](PlanWindow& window) {
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_FALSE(window.View().IdsShown());
  });
  // Remembered larger than this screen: fitted to it, and on it.
  app.WriteProfileInt(QStringLiteral("Plan"), QStringLiteral("Width"), 5000);
  app.WriteProfileInt(QStringLiteral("Plan"), QStringLiteral("Height"), 4000);
  look([](PlanWindow& window) {
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on " << available.width()
        << "x" << available.height();
  });
  // Another conversion: the classic one has no plan.
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", dir / "site.gsi");
  ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))->setCurrentIndex(0);
  desktop.saveAnswer = Q(dir / "classic");
  Convert(*dlg);
  EXPECT_FALSE(dlg->GetDlgItem(IDC_PLAN)->isEnabled());
}

TEST_F(DialogTest, AViewerThatCannotStartIsReported) {
  fs::copy_file(kSample, dir / "in.gsi");
  desktop.openAnswer = Q(dir / "in.gsi");
  desktop.saveAnswer = Q(dir / "out.txt");
  desktop.viewerStarts = false;
  auto dlg = Open();
  QTest::mouseClick(Option(*dlg), Qt::LeftButton);
  Convert(*dlg);
  EXPECT_EQ(desktop.viewed, QStringList{Q(dir / "out.txt")});
  // The message says that the conversion itself is done. The viewer comes last, so its failure
  // leaves the finished data file in place, as the check after this one shows.
  EXPECT_EQ(desktop.messages,
            (std::vector<Message>{{QMessageBox::Warning,
                                   "无法启动查看器打开数据文件：\n" + Q(dir / "out.txt") + "\n数据文件已转换完成。"}}));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kExpected);
}

// A GSI file given at start (the file manager's "open with") skips the open chooser.
TEST_F(DialogTest, AFileGivenAtStartGoesStraightToTheSaveChooser) {
  fs::copy_file(kSample, dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "site.txt");
  // InitInstance shows the dialog modally and returns only when it is closed. Nobody is there to
  // close it, so the callback does; without it the test would hang.
  desktop.afterSaveChooser = [] { QApplication::activeModalWidget()->close(); };
  app.SetStartFile(Q(dir / "site.gsi"));
  // No answer is set for the open chooser, so a program that asked for the GSI file after all
  // would take it as cancelled, and there would be no data file. False is the result even though
  // the conversion went well: the dialog is over and there is nothing left to run.
  EXPECT_FALSE(app.InitInstance());
  ASSERT_EQ(desktop.choosers.size(), 1u);
  EXPECT_EQ(desktop.choosers[0].title, QStringLiteral("输入转换后的数据文件名"));
  EXPECT_EQ(ReadBytes(dir / "site.txt"), kExpected);
}

// The caller owns the result; both uses below put it into a unique_ptr at once.
QMimeData* UrlsData(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

TEST_F(DialogTest, ADroppedGsiFileIsConverted) {
  fs::copy_file(kSample, dir / "site.gsi");
  fs::copy_file(kSample, dir / "other.gsi");
  const QUrl file = QUrl::fromLocalFile(Q(dir / "site.gsi"));
  const struct {
    const char* name;
    QList<QUrl> urls;
    bool accepted;
  } drops[] = {
      {"one local file", {file}, true},
      {"several files", {file, QUrl::fromLocalFile(Q(dir / "other.gsi"))}, false},
      {"a folder", {QUrl::fromLocalFile(Q(dir.Path()))}, false},
      {"a web address", {QUrl("https://example.org/site.gsi")}, false},
      {"a missing file", {QUrl::fromLocalFile(Q(dir / "missing.gsi"))}, false},
  };
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.name);
    const std::unique_ptr<QMimeData> data(UrlsData(drop.urls));
    // As the cases show, a drop counts only if it is a single address of an existing local file; a
    // folder does not count. Two files are refused altogether instead of the first one being
    // taken.
    EXPECT_EQ(DroppedFile(*data).has_value(), drop.accepted);
  }

  auto dlg = Open();
  EXPECT_TRUE(dlg->acceptDrops());
  desktop.saveAnswer = Q(dir / "dropped.txt");
  // The events below keep only a pointer to this data, so it must outlive both of them.
  const std::unique_ptr<QMimeData> data(UrlsData({file}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(dlg.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the event directly and returns after the handler, so the conversion started
  // by the drop is finished when the checks begin.
  QApplication::sendEvent(dlg.get(), &dropped);
  ASSERT_EQ(desktop.choosers.size(), 1u) << "only the save chooser";
  EXPECT_EQ(ReadBytes(dir / "dropped.txt"), kExpected);
  EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), QDir::toNativeSeparators(file.toLocalFile()));
  EXPECT_EQ(dlg->GetDlgItem(IDC_DATA_PATH)->toolTip(), Q(dir / "dropped.txt"));
}

TEST_F(DialogTest, ChoosersOpenInTheFolderQtLastShowed) {
  if (QSysInfo::productType() == QLatin1String("windows")) GTEST_SKIP() << "the system's chooser remembers it";
  // The same scope and name that Qt's own file dialog stores under. On Linux, main has pointed the
  // configuration folder to a temporary one, so this does not touch the user's settings.
  QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
  qt.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(Q(dir.Path())).toString());
  qt.sync();
  EXPECT_EQ(LastUsedFolder(), Q(dir.Path()));
  // The entry is still there but names a folder that does not exist. The result must then be
  // empty, not a path that a chooser could not open.
  qt.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(Q(dir / "gone")).toString());
  qt.sync();
  EXPECT_EQ(LastUsedFolder(), QString()) << "a folder that is gone";
}

// The framework's buttons follow the user's language (LANG=zh_CN.UTF-8 or LANG=C).
TEST(QtTranslations, ButtonsFollowTheLocale) {
  const struct {
    const char* locale;
    const char* yes;
    const char* cancel;
  } cases[] = {
      {"zh_CN", "是(&Y)", "取消"},
      {"C", "&Yes", "Cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    // Must come before the message box is made, since the box takes the texts of its buttons when
    // they are created. The "C" locale needs no translation, as Qt's own texts are English, and
    // the result is null.
    QTranslator* translator = LoadQtTranslations(*QCoreApplication::instance());
    EXPECT_EQ(translator != nullptr, std::string(c.locale) != "C");
    QMessageBox box(QMessageBox::Question, "Kestrova", "?", QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
    // The translator is removed before the next case, or its Chinese texts would still be in
    // effect for "C". The loader leaves ownership to the caller, so it is deleted here; deleting
    // null does nothing.
    if (translator) QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  // The default locale belongs to the whole process, so it is put back for the tests that follow.
  QLocale::setDefault(QLocale::system());
}

TEST_F(DialogTest, NotOpenedFilesAreReportedNotShownAsDone) {
  fs::copy_file(kSample, dir / "in.gsi");
  WriteBytes(dir / "kept.txt", "earlier data");
  const struct {
    const char* name;
    fs::path input;
    fs::path output;
    QString message;
  } cases[] = {
      {"missing GSI file", dir / "typed.gsi", dir / "out.txt",
       "无法打开GSI文件：\n" + Q(dir / "typed.gsi") + "\nNo such file or directory"},
      {"data file in a missing folder", dir / "in.gsi", dir / "no" / "out.txt",
       "无法创建数据文件：\n" + Q(dir / "no" / "out.txt") + "\nNo such file or directory"},
      {"data file is the GSI file", dir / "kept.txt", dir / "kept.txt",
       "无法创建数据文件：\n" + Q(dir / "kept.txt") + "\nis the same file as the input"},
  };
  auto dlg = Open();
  // The option is on so that a failed conversion taken for a finished one would start the viewer;
  // the empty `viewed` at the end rules that out.
  QTest::mouseClick(Option(*dlg), Qt::LeftButton);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.messages.clear();
    desktop.openAnswer = Q(c.input);
    desktop.saveAnswer = Q(c.output);
    Convert(*dlg);
    EXPECT_EQ(desktop.messages, (std::vector<Message>{{QMessageBox::Warning, c.message}}));
    // When a file cannot be opened, the fields show the new paths, unlike after an error while
    // reading, where the next test expects the old ones.
    EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), Q(c.input));
    EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), Q(c.output));
  }
  EXPECT_TRUE(desktop.viewed.isEmpty());
  EXPECT_EQ(ReadBytes(dir / "kept.txt"), "earlier data");
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST_F(DialogTest, FileErrorIsReportedAndThePathsStay) {
  auto dlg = Open();
  QTest::mouseClick(Option(*dlg), Qt::LeftButton);
  ShowPaths(*dlg, "old.gsi", "old.txt");
  // The file can be opened but not read, so the command gets past opening and fails in the middle.
  // That takes another way through the program than a missing file: the box is Critical instead of
  // Warning, and the fields keep the earlier paths.
  desktop.openAnswer = QStringLiteral("/proc/self/mem");  // reading it fails (under Wine too)
  desktop.saveAnswer = Q(dir / "out.txt");
  WriteBytes(dir / "out.txt", "earlier data");
  Convert(*dlg);
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].icon, QMessageBox::Critical);
  // The framework's text, then the system's reason ("Input/output error" on Linux).
  const QStringList lines = desktop.messages[0].text.split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "An unknown error occurred while accessing " + QDir::toNativeSeparators("/proc/self/mem") + ".");
  EXPECT_FALSE(lines[1].isEmpty());
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data") << "a failed run keeps the data file";
  EXPECT_EQ(Shown(*dlg, IDC_GSI_PATH), "old.gsi");
  EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), "old.txt");
  EXPECT_TRUE(desktop.viewed.isEmpty());
  EXPECT_TRUE(dlg->isVisible());
}

TEST_F(DialogTest, AppendedTxtAsksBeforeReplacingAFile) {
  fs::copy_file(kSample, dir / "in.gsi");
  WriteBytes(dir / "out.txt", "earlier data");
  desktop.openAnswer = Q(dir / "in.gsi");
  // The chooser is given "out" and so cannot ask about out.txt, the file that will really be
  // written. The program has to put that question itself after adding the extension.
  desktop.saveAnswer = Q(dir / "out");
  auto dlg = Open();
  ShowPaths(*dlg, "old.gsi", "old.txt");

  desktop.replaceAnswer = false;
  Convert(*dlg);
  EXPECT_EQ(desktop.questions, QStringList{Q(dir / "out.txt") + " 已存在。\n要替换它吗？"});
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data");
  EXPECT_EQ(Shown(*dlg, IDC_DATA_PATH), Q(dir / "out.txt"));  // the paths show as after a cancelled chooser

  desktop.replaceAnswer = true;
  Convert(*dlg);
  EXPECT_EQ(desktop.questions.size(), 2);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kExpected);
}

TEST_F(DialogTest, OptionIsStoredOnEveryWayOut) {
  const struct {
    const char* name;
    std::function<void(CKestrovaDlg&)> leave;
  } ways[] = {
      {"close box", [](CKestrovaDlg& dlg) { dlg.close(); }},
      {"Esc", [](CKestrovaDlg& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }},
      {"Enter on the check box",
       [](CKestrovaDlg& dlg) { QTest::keyClick(dlg.GetDlgItem(IDC_OPEN_WHEN_DONE), Qt::Key_Return); }},
      {"Enter on a path",
       [](CKestrovaDlg& dlg) { QTest::keyClick(dlg.GetDlgItem(IDC_DATA_PATH), Qt::Key_Enter, Qt::KeypadModifier); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ForgetStoredSetting();
    {
      auto first = Open();
      EXPECT_FALSE(Option(*first)->isChecked()) << "first start";
      QTest::mouseClick(Option(*first), Qt::LeftButton);
      Option(*first)->setFocus();
      way.leave(*first);
      EXPECT_FALSE(first->isVisible());
    }
    EXPECT_EQ(StoredOpenValue(L"File"), 1);
    EXPECT_EQ(StoredOpenText(L"ConversionKey"), L"classic");
    auto second = Open();
    EXPECT_TRUE(Option(*second)->isChecked());
    QTest::mouseClick(Option(*second), Qt::LeftButton);
    second->close();
    auto third = Open();
    EXPECT_FALSE(Option(*third)->isChecked());
  }
}

TEST_F(DialogTest, EnterOnTheConvertButtonConvertsInsteadOfClosing) {
  auto dlg = Open();
  dlg->GetDlgItem(IDC_CONVERT)->setFocus();
  QTest::keyClick(dlg->GetDlgItem(IDC_CONVERT), Qt::Key_Return);
  EXPECT_EQ(desktop.choosers.size(), 1u);
  EXPECT_TRUE(dlg->isVisible());
}

TEST_F(DialogTest, AboutCommandIsInTheContextMenu) {
  auto dlg = Open();
  const QList<QAction*> actions = dlg->SystemMenu().actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("关于 Kestrova(&A)..."));
  EXPECT_EQ(LoadString(IDS_ABOUTBOX), actions[0]->text());

  // A right-click anywhere (the context menu event it makes), the menu key and Shift+F10 open the
  // menu; on a path field it also offers Copy and Select All.
  const QStringList fieldMenu{QStringLiteral("复制(&C)"), QStringLiteral("全选(&S)"), QString(), actions[0]->text()};
  ShowPaths(*dlg, "site.gsi", "site.txt");
  const struct {
    const char* name;
    std::function<void()> open;
    bool onField;
  } openers[] = {
      {"right-click on a field",
       [&] {
         QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, dlg->mapToGlobal(QPoint(5, 5)));
         QApplication::sendEvent(dlg->GetDlgItem(IDC_GSI_PATH), &event);
       },
       true},
      {"Shift+F10 on a field",
       [&] {
         dlg->GetDlgItem(IDC_DATA_PATH)->setFocus();
         QTest::keyClick(dlg->GetDlgItem(IDC_DATA_PATH), Qt::Key_F10, Qt::ShiftModifier);
       },
       true},
      {"menu key on the button",
       [&] {
         dlg->GetDlgItem(IDC_CONVERT)->setFocus();
         QTest::keyClick(dlg->GetDlgItem(IDC_CONVERT), Qt::Key_Menu);
       },
       false},
      {"right-click beside the fields",
       [&] {
         const QPoint pos(dlg->width() - 2, dlg->height() - 2);
         QContextMenuEvent event(QContextMenuEvent::Mouse, pos, dlg->mapToGlobal(pos));
         QApplication::sendEvent(dlg.get(), &event);
       },
       false},
  };
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener.name);
    QWidget* shown = nullptr;
    QStringList texts;
    WhenShown([] { return QApplication::activePopupWidget(); },
              [&](QWidget* popup) {
                shown = popup;
                for (QAction* action : popup->actions()) texts << action->text();
              });
    opener.open();
    QTRY_VERIFY(shown != nullptr);
    if (opener.onField) {
      EXPECT_EQ(texts, fieldMenu);
    } else {
      EXPECT_EQ(shown, &dlg->SystemMenu());
    }
  }

  // The command shows the About box over the dialog.
  WhenShown([] { return QApplication::activeModalWidget(); },
            [](QWidget* about) {
              EXPECT_EQ(about->windowTitle(), QStringLiteral("关于 Kestrova"));
              // The name and the major and minor version of the program.
              EXPECT_EQ(about->findChild<QLabel*>("IDC_VERSION")->text(),
                        QStringLiteral("Kestrova %1 版").arg(QStringLiteral(KESTROVA_VERSION_TEXT).section('.', 0, 1)));
              EXPECT_EQ(about->findChild<QPushButton*>("IDOK")->text(), QStringLiteral("确定"));
              EXPECT_FALSE(about->findChild<QLabel*>("IDR_MAINFRAME")->pixmap().isNull());
            });
  actions[0]->trigger();
}

}  // namespace

// The English translation installed for one test, and taken away after it.
class EnglishTexts {
public:
  EnglishTexts() {
    EXPECT_TRUE(m_translator.load(QStringLiteral(":/i18n/kestrova_en")));
    QCoreApplication::installTranslator(&m_translator);
  }
  ~EnglishTexts() { QCoreApplication::removeTranslator(&m_translator); }
  EnglishTexts(const EnglishTexts&) = delete;
  EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
  QTranslator m_translator;
};

// The %1-style arguments of a text, sorted.
QStringList Arguments(const QString& text) {
  QStringList found;
  for (const auto& match : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text)) found << match.captured();
  found.sort();
  return found;
}

// Every text of the string table and of the dialog templates has an English
// translation that keeps its arguments; only texts that are English at their
// source may stay as they are.
TEST(Translations, EveryTextHasAnEnglishOneWithItsArguments) {
  const EnglishTexts english;
  QStringList sources;
  int checked = 0;
  const auto check = [&](const char* context, const char* source) {
    const QString original = QString::fromUtf8(source);
    const QString translated = QCoreApplication::translate(context, source);
    SCOPED_TRACE(original.toStdString());
    ++checked;
    const bool ascii = std::all_of(original.begin(), original.end(), [](QChar c) { return c.unicode() < 128; });
    if (!ascii) {
      EXPECT_NE(translated, original) << "no English translation";
    }
    EXPECT_EQ(Arguments(translated), Arguments(original));
  };
  for (int id = 0; id < 2000; ++id) {
    if (const char* source = StringSource(id)) check("StringTable", source);
  }
  for (const int dialog : {IDD_KESTROVA_DIALOG, IDD_ABOUTBOX}) {
    const DialogTemplate& dialogTemplate = LoadDialogTemplate(dialog);
    check("DialogTemplate", dialogTemplate.caption);
    for (const ControlTemplate& control : dialogTemplate.controls) {
      if (*control.text) check("DialogTemplate", control.text);
    }
  }
  EXPECT_GE(checked, 50);
}

TEST(Translations, TheLanguageFollowsTheSystemUnlessForced) {
  const struct {
    const char* forced;
    QStringList system;
    const char* language;
  } cases[] = {
      {"", {QStringLiteral("zh-Hans-CN")}, "zh"},
      {"", {QStringLiteral("zh-TW"), QStringLiteral("en-US")}, "zh"},
      {"", {QStringLiteral("de-DE"), QStringLiteral("zh-CN")}, "de"},
      {"", {QStringLiteral("en-GB")}, "en"},
      {"", {QStringLiteral("C")}, "en"},
      {"", {}, "en"},
      {"en", {QStringLiteral("zh-CN")}, "en"},
      {"zh_CN.UTF-8", {QStringLiteral("en-US")}, "zh"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseUiLanguage(QString::fromLatin1(c.forced), c.system), QString::fromLatin1(c.language)) << c.forced;
  }
  QStringList arguments{QStringLiteral("kestrova"), QStringLiteral("--lang"), QStringLiteral("en"),
                        QStringLiteral("site.gsi")};
  EXPECT_EQ(TakeLanguageOption(arguments), QStringLiteral("en"));
  EXPECT_EQ(arguments, (QStringList{QStringLiteral("kestrova"), QStringLiteral("site.gsi")}));
}

// Outside China the dialog, its list, the choosers and the findings are English.
TEST_F(DialogTest, SpeaksEnglishOutsideChina) {
  const EnglishTexts english;
  auto dlg = Open();
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kestrova - converts GSI files downloaded with OfficeTools only"));
  EXPECT_EQ(dlg->findChild<QLabel*>("IDC_GSI_LABEL")->text(), QStringLiteral("GSI file:"));
  EXPECT_EQ(dlg->findChild<QLabel*>("IDC_DATA_LABEL")->text(), QStringLiteral("Data file:"));
  EXPECT_EQ(Option(*dlg)->text(), QStringLiteral("Open the data file when done"));
  EXPECT_EQ(ControlAs<QPushButton>(dlg->GetDlgItem(IDC_CONVERT))->text(), QStringLiteral("&Convert"));
  EXPECT_EQ(ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))->itemText(1),
            QStringLiteral("Survey, angles in degrees"));
  WriteBytes(dir / "no83.gsi", "*110002+0000000000000007 21.322+0000000012345678 31..08+0000000001234567 \r\n");
  desktop.openAnswer = Q(dir / "no83.gsi");
  desktop.saveAnswer = Q(dir / "out.txt");
  desktop.choice = 2;  // no
  Convert(*dlg);
  ASSERT_EQ(desktop.choosers.size(), 2u);
  EXPECT_EQ(desktop.choosers[0].title, QStringLiteral("Open the GSI file to convert"));
  EXPECT_EQ(desktop.choosers[1].filter, QStringLiteral("Data files (*.txt)|*.txt||"));
  EXPECT_EQ(desktop.warnings,
            QStringList{QStringLiteral("The data file may not hold the numbers you expect:\n%1\n\n"
                                       "• Data lines without word 83 (point elevation), where column 6 is minus the "
                                       "station height: 1.\n\nConvert the file again another way?")
                            .arg(Q(dir / "out.txt"))});
  const QStringList choices{QStringLiteral("Survey, &degrees"), QStringLiteral("Survey, &gon"), QStringLiteral("&No")};
  EXPECT_EQ(desktop.choiceLists, QList<QStringList>{choices});
  // A conversion with nothing to warn of: done, as information.
  WriteBytes(dir / "site.gsi", kCleanPoints);
  ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION))
      ->setCurrentIndex(static_cast<int>(kestrova::Conversion::PointsCsv));
  desktop.openAnswer = Q(dir / "site.gsi");
  desktop.saveAnswer = Q(dir / "points");
  Convert(*dlg);
  ASSERT_FALSE(desktop.messages.empty());
  EXPECT_EQ(desktop.messages.back().icon, QMessageBox::Information);
  EXPECT_TRUE(
      desktop.messages.back().text.startsWith(QStringLiteral("The data file is written:\n") + Q(dir / "points.csv")))
      << desktop.messages.back().text.toStdString();
}

// No text is cut off at the side by its control, in Chinese or in English.
TEST_F(DialogTest, EveryTextFitsItsControl) {
  for (const bool inEnglish : {false, true}) {
    SCOPED_TRACE(inEnglish ? "English" : "Chinese");
    std::optional<EnglishTexts> english;
    if (inEnglish) english.emplace();
    auto dlg = Open();
    for (QWidget* control : dlg->findChildren<QWidget*>()) {
      if (!qobject_cast<QLabel*>(control) && !qobject_cast<QAbstractButton*>(control) &&
          !qobject_cast<QComboBox*>(control)) {
        continue;
      }
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_LE(control->minimumSizeHint().width(), control->width());
    }
    auto* conversions = ControlAs<QComboBox>(dlg->GetDlgItem(IDC_CONVERSION));
    for (int item = 0; item < conversions->count(); ++item) {
      // The item's text and the list's arrow.
      EXPECT_LE(conversions->fontMetrics().horizontalAdvance(conversions->itemText(item)) + 30, conversions->width())
          << conversions->itemText(item).toStdString();
    }
  }
}

int main(int argc, char** argv) {
  // Settings go to a folder of this run, never to the user's own.
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  // Linux: no display needed. Windows: its own platform, whose fonts measure the texts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", KESTROVA_TEST_PLATFORM);
  QApplication application(argc, argv);
  // The setting is stored under the program's name: a name of this process's own,
  // as CTest runs the tests side by side and Windows has one registry for them all.
  QCoreApplication::setApplicationName(QStringLiteral("dialog_test-%1").arg(QCoreApplication::applicationPid()));
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  ForgetStoredSetting();
  return status;
}
