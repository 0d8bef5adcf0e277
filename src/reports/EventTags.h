#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "common/GridArray.h"
#include "common/SystemFormats.h"

#include <QString>

namespace velmora::reports {

// RecordTagArray: rows from 1, columns 0 tag_ptr, 1 tag_name, 2 tag_order, 3 tag_flag (all
// text), in the order of tag_order. Tags named "EDIT ME" or flagged "X" (either case) are left
// out. With no tag the one row "0", " ", "0", " ".
bool LoadRecordTags(db::Database& meet, common::GridArray& tags, ui::Prompt& prompt);

// The date of a record (a RecordsbyEvent row) as printed beside it: a single blank without a
// year; the year alone when asked or without a month; month, separator and year without a day;
// else the short date. False, quietly, when the parts make no date.
bool FormatRecordDate(const db::Row& record, QString& dateText, bool yearOnly, const common::SystemFormats& formats);

} // namespace velmora::reports
