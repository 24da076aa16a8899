/*
 * Writes a plan as an SVG drawing through the same output and commit steps as a data file. A
 * failure to open either file is returned, while one in writing or committing is thrown.
 */
#include "data_writer.h"
#include "file_system.h"
#include "kestrova/conversion_run.h"
#include "kestrova/file_error.h"
#include "kestrova/plan.h"
#include "opened_file.h"
#include "output_file.h"

namespace kestrova {

std::error_code WritePlanFile(const Plan& plan, bool lines, const std::filesystem::path& path,
                              const std::filesystem::path& gsiPath) {
  // The GSI file is held again, so that the drawing can never take its place.
  OpenedFile gsi;
  if (!gsiPath.empty()) {
    if (const std::error_code error = OpenInput(gsiPath, gsi)) return error;
  }
  OutputFile output;
  if (const std::error_code error = OutputFile::Open(path, gsi, output)) return error;
  {
    // The block ends the writer before the commit, because its destructor still uses the output.
    DataWriter writer(output);
    writer.Buffer() = PlanSvg(plan, lines);
    writer.WriteRest();
  }
  bool replaced = false;
  if (const std::error_code error = output.Commit(replaced)) throw FileError(FileSide::Output, error, path);
  return {};
}

}  // namespace kestrova
