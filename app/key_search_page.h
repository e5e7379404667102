// The key search page: a song name box, the query button and the five-column result list that
// the song key lookup fills.
#pragma once

#include <array>
#include <string>

#include "app/key_lookup.h"

namespace toolkit {
class ReportList;
}

// The result list's columns, left to right: titles (their leading blanks place them in the
// header) and widths.
struct KeyResultColumn {
    const char* title;
    int width;
};
inline constexpr std::array<KeyResultColumn, 5> kKeyResultColumns{{
    {"    数量ID", 100},
    {" 歌曲名称", 285},
    {"   基调名称", 100},
    {"   音阶名称", 100},
    {"   来源", 100},
}};

// The lookup's rows written into a report list (1-based rows and columns).
class ReportListRows : public KeyResultRows {
public:
    explicit ReportListRows(toolkit::ReportList& list) : list_(list) {}
    void ClearRows() override;
    void AddRow() override;
    void SetCell(int row, int column, const std::string& text) override;

private:
    toolkit::ReportList& list_;
};
