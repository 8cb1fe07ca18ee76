#pragma once
// A study's CSV read back as rows of fields, quotes as RFC 4180 has them.
#include <string>
#include <vector>

namespace zub::test {

using CsvRow = std::vector<std::string>;

// Every row, the header first; a last line without its "\n" counts as a row
// cut short and makes the whole file come back empty.
inline std::vector<CsvRow> csvRows(const std::string& text) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    if (quoted) {
      if (ch == '"' && k + 1 < text.size() && text[k + 1] == '"') {
        field += '"';
        ++k;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      row.push_back(field);
      field.clear();
    } else if (ch == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += ch;
    }
  }
  if (!row.empty() || !field.empty() || quoted) return {};
  return rows;
}

}  // namespace zub::test
