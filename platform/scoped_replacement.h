// A value put in a variable's place for the lifetime of a scope object, and the old value put back
// at its end. The program's seams (the shell's open command, the open-file dialog) are routines
// held in such variables, which tests replace.
#pragma once

#include <utility>

template <class T>
class [[nodiscard]] ScopedReplacement {
public:
    ScopedReplacement(T& slot, T value) : slot_(&slot), previous_(std::exchange(slot, std::move(value))) {}
    ~ScopedReplacement() {
        if (slot_) *slot_ = std::move(previous_);
    }
    ScopedReplacement(ScopedReplacement&& other) noexcept
        : slot_(std::exchange(other.slot_, nullptr)), previous_(std::move(other.previous_)) {}
    ScopedReplacement& operator=(ScopedReplacement&&) = delete;
    ScopedReplacement(const ScopedReplacement&) = delete;
    ScopedReplacement& operator=(const ScopedReplacement&) = delete;

private:
    T* slot_;
    T previous_;
};
