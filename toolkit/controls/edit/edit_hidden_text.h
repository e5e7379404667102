// The real text of a password box: UTF-16 code units whose every copy in memory is wiped
// (SecureZeroMemory) when it is freed, shrunk away or cleared.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "toolkit/controls/edit/edit_text_model.h"

class EditTextModel::HiddenText {
public:
    HiddenText() = default;
    ~HiddenText() { Wipe(); }
    HiddenText(const HiddenText&) = delete;
    HiddenText& operator=(const HiddenText&) = delete;

    std::wstring_view View() const { return {units_.data(), units_.size()}; }

    // The units enter after `at` units (at most the length).
    void Insert(size_t at, std::wstring_view units) {
        at = std::min(at, units_.size());
        if (units_.size() + units.size() > units_.capacity()) {
            // Grow by hand so that the old block is wiped before it is freed.
            std::vector<wchar_t> bigger;
            bigger.reserve(std::max(units_.capacity() * 2, units_.size() + units.size()));
            bigger.assign(units_.begin(), units_.end());
            Wipe();
            units_.swap(bigger);
        }
        units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(at), units.begin(), units.end());
    }

    // count units from `first` (0-based) leave; the freed tail is wiped.
    void Erase(size_t first, size_t count) {
        if (first >= units_.size()) return;
        count = std::min(count, units_.size() - first);
        units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(first),
                     units_.begin() + static_cast<std::ptrdiff_t>(first + count));
        SecureZeroMemory(units_.data() + units_.size(), count * sizeof(wchar_t));
    }

    // Empty, with the whole block wiped.
    void Wipe() {
        if (units_.capacity() > 0) SecureZeroMemory(units_.data(), units_.capacity() * sizeof(wchar_t));
        units_.clear();
    }

private:
    std::vector<wchar_t> units_;
};
