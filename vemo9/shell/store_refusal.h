#pragma once
// A store that the database refused, told in the system's words. When the database's text
// says that a row broke a rule of its table (a key or unique value already stored, a required
// value missing), a Chinese sentence naming the table, the row and the cause comes first and
// the database's own text follows on its own line:
//
//   表 lsbw 第 2 行未能存储：表中已有 bwdm 为“110”的一行，不能重复存入
//   UNIQUE constraint failed: lsbw.bwdm
//
// Any other text is kept as it is. The imports' stores show their refusals through these.
#include <string>
#include <string_view>

#include "runtime/dw/datawindow.h"

namespace vemo9 {

// The engine's text of a refused statement (sqlerrtext). Only a text that is the engine's
// report of a broken rule is put in other words, so a text already told so is kept.
std::string store_refusal(std::string_view text);

// A row that a DataWindow's update could not store: the dberror event's text, buffer and row.
// The sentence gives the row's number and its values of the columns at fault.
std::string store_refusal(const rt::dw::DataWindow& dw, std::string_view text,
                          rt::dw::Buffer buffer, long row);

}  // namespace vemo9
