#pragma once
// The events a DataWindow raises, as slots that the window's scripts (or the on-screen control)
// bind. An empty slot behaves as the platform's default. Every event runs synchronously inside
// the call that raises it; a ScriptError thrown by a handler ends that handler only: it is
// reported and the event counts as answered with its default code.
#include <functional>
#include <string>

#include "runtime/dw/row.h"

namespace rt::dw {

// A message the DataWindow shows by default: a refused entry (itemerror), a database error
// (dberror), or a script error inside one of its event handlers. The control connects this to
// the Ui service (exclamation icon, OK, the window's title).
struct Report {
    enum class Kind { ItemError, DbError, ScriptError };
    Kind kind = Kind::ItemError;
    std::string text;
};
using Reporter = std::function<void(const Report&)>;

// Where reports of DataWindows without a reporter of their own go (DataStores); the program
// connects it to the Ui service at start.
void set_default_reporter(Reporter reporter);
const Reporter& default_reporter();

struct Events {
    // Retrieve: retrievestart 0 go on, 1 do not retrieve, 2 keep the rows already there;
    // retrieverow(row) 0 go on, 1 stop after this row (it stays); retrieveend(rows).
    std::function<int()> retrievestart;
    std::function<int(long row)> retrieverow;
    std::function<void(long rows)> retrieveend;

    // Editing: itemchanged 0 accept, 1 reject and keep the focus (itemerror follows), 2 keep
    // what the script wrote, drop the edit and let the focus move. itemerror 0 show the
    // message and keep the focus, 1 keep the focus silently, 2 accept the value, 3 drop the
    // edit silently and let the focus move. editchanged runs on every change of the edit text.
    std::function<int(long row, const std::string& column, const std::string& data)> itemchanged;
    std::function<int(long row, const std::string& column, const std::string& data)> itemerror;
    std::function<void(long row, const std::string& column, const std::string& data)> editchanged;

    // Focus: rowfocuschanging(current, new) 1 refuses the move; rowfocuschanged(new);
    // itemfocuschanged(row, column) after the current column or row moved.
    std::function<int(long current, long next)> rowfocuschanging;
    std::function<void(long row)> rowfocuschanged;
    std::function<void(long row, const std::string& column)> itemfocuschanged;

    // Update: updatestart 0 go on, 1 do not update; updateend(inserted, updated, deleted);
    // sqlpreview(sql) before each statement, 0 go on, 1 stop with failure, 2 skip the
    // statement; dberror 0 show the default message, 1 show nothing.
    std::function<int()> updatestart;
    std::function<void(long inserted, long updated, long deleted)> updateend;
    std::function<int(const std::string& sql)> sqlpreview;
    std::function<int(long code, const std::string& text, const std::string& sql, Buffer buffer,
                      long row)>
        dberror;
};

}  // namespace rt::dw
