// The order lines' SQLite table that both sample forms (Widgets and Qt Quick) keep in one file.
#pragma once

class QSqlDatabase;

namespace tamlor::demo {

// Creates the order_lines table in an open database when it is missing, and fills the sample
// lines into an empty one. Throws std::runtime_error saying, in the form's words, what failed.
void prepareOrderLines(QSqlDatabase& database);

}  // namespace tamlor::demo
