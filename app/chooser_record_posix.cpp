#include "chooser_record.h"

// Qt's record is the shared one that LastUsedFolder reads: it stays.
struct ChooserRecordKept::Found {};
ChooserRecordKept::ChooserRecordKept() = default;
ChooserRecordKept::~ChooserRecordKept() = default;
