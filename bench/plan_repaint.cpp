// How long the plan view takes to repaint N points (100,000 by default) at a
// window's size: fitted (every point visible, most ids hidden as they overlap),
// zoomed in, and with station lines. Prints the median of the runs in ms. With
// --screenshot, takes the README's picture of a GSI file's plan instead.
//   kestrova-plan-repaint [POINTS] [RUNS]
//   kestrova-plan-repaint --screenshot FILE.gsi OUT.png
// Without a display: QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "bench_args.h"

#include "kestrova/kestrova.h"
#include "kestrova/plan.h"
#include "plan_view.h"
#include "plan_window.h"
#include "profile_store.h"

namespace {

// A survey of `count` points around stations every 500 points, in a 2 km square.
kestrova::Plan MakePlan(std::size_t count) {
  kestrova::Plan plan;
  // The fixed seed gives the same points on each run of one build, so timings taken before and
  // after a change compare the same picture.
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> across(0, 2000), near(-150, 150);
  // Index in plan.points of the station in force; -1 only until the first point, itself a station
  // (0 % 500 == 0), is stored.
  std::int64_t station = -1;
  char id[32], easting[32], northing[32];
  for (std::size_t i = 0; i < count; ++i) {
    kestrova::PlanPoint point;
    point.station = i % 500 == 0;
    const std::optional<kestrova::PlanPoint> at =
        station >= 0 ? std::optional(plan.points[static_cast<std::size_t>(station)]) : std::nullopt;
    // Stations fall anywhere in the square, other points within 150 of their station on each axis,
    // so a coordinate can lie outside 0 to 2000, down to about -150 or up to 2150.
    point.easting = point.station || !at ? across(random) : at->easting + near(random);
    point.northing = point.station || !at ? across(random) : at->northing + near(random);
    std::snprintf(id, sizeof id, "%zu", i + 1);
    point.id = id;
    std::snprintf(easting, sizeof easting, "%.4f", point.easting);
    point.eastingText = easting;
    std::snprintf(northing, sizeof northing, "%.4f", point.northing);
    point.northingText = northing;
    // Must read `station` before the next line moves it on. Points at index 1 to 499 get 0, the
    // point at index 500 (id "501") is a station and gets -1, and index 501 gets 500.
    point.from = point.station ? -1 : station;
    // The size before push_back is the index this point is about to take.
    if (point.station) station = static_cast<std::int64_t>(plan.points.size());
    plan.points.push_back(point);
  }
  return plan;
}

// Needs at least one run, or there is no element to return; main admits 1 to 1000. With 15 runs
// the result is times[7], the eighth smallest; an even count takes the upper of the two middle
// times.
double MedianMs(PlanView& view, int runs) {
  // Allocated once, outside the timed part, and painted over by each run.
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&image);
    view.Render(painter);
    // Ends the painting before the clock is read, so that the time covers all of it.
    painter.end();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Nothing remembered: the window's defaults.
class NoProfile : public ProfileStore {
public:
  // Handing back the caller's default and dropping writes keeps the picture independent of
  // settings saved on the machine.
  int GetProfileInt(const QString&, const QString&, int nDefault) override { return nDefault; }
  void WriteProfileInt(const QString&, const QString&, int) override {}
  QString GetProfileString(const QString&, const QString&, const QString& strDefault) override { return strDefault; }
  void WriteProfileString(const QString&, const QString&, const QString&) override {}
};

// Runs a real conversion just to fill `plan`; the CSV it also writes goes into a temporary folder
// that is removed on return. A failed conversion or save gives 1.
int Screenshot(const char* gsi, const char* png) {
  kestrova::Plan plan;
  kestrova::ConvertOptions options;
  options.conversion = kestrova::Conversion::PointsCsv;
  options.plan = &plan;
  const QTemporaryDir data;
  if (kestrova::ConvertFile(gsi, QDir(data.path()).filePath(QStringLiteral("points.csv")).toStdU16String(), options) !=
      kestrova::ConvertDone) {
    return 1;
  }
  // Declared before the window, so it is destroyed after it.
  NoProfile profile;
  PlanWindow window(plan, QStringLiteral("%1").arg(QString::fromLocal8Bit(gsi).section('/', -1)), profile);
  window.resize(900, 620);
  window.show();
  // Lets the pending show and layout events run before the window is grabbed.
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(png)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: kestrova-plan-repaint [POINTS [RUNS]]\n"
      "       kestrova-plan-repaint --screenshot GSI PNG\n"
      "times the plan view's repaint of POINTS generated points (100000), the median of RUNS (15)";
  using kestrova::bench::Usage;
  using kestrova::bench::WholeNumber;
  if (kestrova::bench::AsksForHelp(argc, argv)) return Usage(kUsage);
  const bool screenshot = argc > 1 && std::string_view(argv[1]) == "--screenshot";
  if (screenshot && argc != 4) return Usage(kUsage, "kestrova-plan-repaint: --screenshot takes a GSI file and a PNG");
  const std::optional<std::uint64_t> count = argc > 1 ? WholeNumber(argv[1]) : std::optional<std::uint64_t>(100000);
  const std::optional<std::uint64_t> runs = argc > 2 ? WholeNumber(argv[2]) : std::optional<std::uint64_t>(15);
  // The limit of 1000 also keeps the casts of *runs to int below lossless. With --screenshot the
  // two numbers are not looked at, as argv[1] is then no count.
  if (!screenshot && (argc > 3 || !count || *count == 0 || !runs || *runs == 0 || *runs > 1000)) {
    return Usage(kUsage, "kestrova-plan-repaint: POINTS and RUNS are whole numbers above 0");
  }
  // Qt needs this object before any widget is made; coming after the argument checks, it leaves
  // help and usage errors working without a display.
  QApplication app(argc, argv);
  if (screenshot) return Screenshot(argv[2], argv[3]);
  const kestrova::Plan plan = MakePlan(*count);
  PlanView view(plan);
  // MedianMs sizes its image from the view, so this sets the pixels painted in each measurement.
  view.resize(1200, 800);
  view.Fit();
  std::printf("plan repaint, %llu points, 1200x800, median of %llu:\n", static_cast<unsigned long long>(*count),
              static_cast<unsigned long long>(*runs));
  std::printf("  fitted, ids shown:      %6.1f ms\n", MedianMs(view, static_cast<int>(*runs)));
  view.SetIdsShown(false);
  std::printf("  fitted, no ids:         %6.1f ms\n", MedianMs(view, static_cast<int>(*runs)));
  // Each setting is put back before the next is tried, as all four measurements share one view and
  // should differ from the first in one thing.
  view.SetIdsShown(true);
  view.SetLinesShown(true);
  std::printf("  fitted, station lines:  %6.1f ms\n", MedianMs(view, static_cast<int>(*runs)));
  view.SetLinesShown(false);
  // (600, 400) is the middle of the 1200x800 view.
  view.ZoomAt(QPointF(600, 400), 8);
  std::printf("  zoomed in 8 times:      %6.1f ms\n", MedianMs(view, static_cast<int>(*runs)));
  return 0;
}
