#include "records/array_layout.h"

namespace game {

ArrayLayout ArrayLayout::FromStrings(const std::vector<std::string>& lines) {
    ArrayLayout layout;
    layout.rows.reserve(lines.size());
    for (const std::string& line : lines) {
        RowData& data = layout.rows.emplace_back();
        data.row.reserve(line.size());
        for (char c : line) data.row.push_back(c == kBlocked);
    }
    return layout;
}

bool ArrayLayout::IsBlocked(int x, int y) const {
    if (y < 0 || static_cast<size_t>(y) >= rows.size()) return true;
    const std::vector<bool>& row = rows[static_cast<size_t>(y)].row;
    if (x < 0 || static_cast<size_t>(x) >= row.size()) return true;
    return row[static_cast<size_t>(x)];
}

}  // namespace game
