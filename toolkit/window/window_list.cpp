#include "toolkit/window/window_list.h"

#include "toolkit/window/layered_object.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

std::vector<std::unique_ptr<LayeredWindowRecord>>& List() {
    static std::vector<std::unique_ptr<LayeredWindowRecord>> list;
    return list;
}

}  // namespace

ControlRecord* LayeredWindowRecord::Control(int id) {
    if (id < 1 || id > ControlCount()) return nullptr;
    return &ControlRecords[static_cast<std::size_t>(id) - 1];
}

const ControlRecord* LayeredWindowRecord::Control(int id) const {
    if (id < 1 || id > ControlCount()) return nullptr;
    return &ControlRecords[static_cast<std::size_t>(id) - 1];
}

void LayeredWindowRecord::ClearLists() {
    AttachedWindows.clear();
    ControlRecords.clear();
    EmbeddedWindows.clear();
    WindowRoutine.Release();
}

int WindowRecordCount() {
    return static_cast<int>(List().size());
}

LayeredWindowRecord* GetWindowRecord(int number) {
    if (number < 1 || number > WindowRecordCount()) return nullptr;
    return List()[static_cast<std::size_t>(number) - 1].get();
}

int FindFreeWindowRecord() {
    for (int n = 1; n <= WindowRecordCount(); ++n) {
        if (GetWindowRecord(n)->RecordFree) return n;
    }
    return 0;
}

int TakeWindowRecord() {
    int number = FindFreeWindowRecord();
    if (number == 0) {
        List().push_back(std::make_unique<LayeredWindowRecord>());
        number = WindowRecordCount();
    }
    LayeredWindowRecord& record = *GetWindowRecord(number);
    record.ClearLists();
    record.RecordWindow = nullptr;
    record.WindowObject = nullptr;
    record.RecordModal = false;
    record.CapturedControl = 0;
    record.RecordFree = false;
    return number;
}

void ReleaseWindowRecord(int number) {
    LayeredWindowRecord* record = GetWindowRecord(number);
    if (!record) return;
    // A control whose window goes without having destroyed it forgets the window. Its entry is
    // cleared first, so that nothing it does reaches this record again.
    for (int id = 1; id <= record->ControlCount(); ++id) {
        ControlRecord* entry = record->Control(id);
        if (!entry || !entry->Control) continue;
        LayeredObject* control = std::exchange(entry->Control, nullptr);
        entry->Free = true;
        control->OnHostReleased();
    }
    record->ClearLists();
    record->CapturedControl = 0;
    record->RecordWindow = nullptr;
    record->WindowObject = nullptr;
    record->RecordModal = false;
    record->RecordFree = true;
}

int WindowRecordNumber(HWND window) {
    const int number = GetPropInt(window, kPropRecordNumber);
    return number >= 1 && number <= WindowRecordCount() ? number : 0;
}

LayeredWindowRecord* WindowRecordOf(HWND window) {
    // Found by the window the record names, not through "Fc_lbID": that property is only a pointer
    // into the list which another window (or another process) may carry, and reading it costs a
    // round trip to the window server on every control look-up. A window in use names one record.
    if (!window) return nullptr;
    for (const std::unique_ptr<LayeredWindowRecord>& record : List()) {
        if (!record->RecordFree && record->RecordWindow == window) return record.get();
    }
    return nullptr;
}

ControlRecord* ControlEntry(HWND window, int id) {
    LayeredWindowRecord* record = WindowRecordOf(window);
    return record ? record->Control(id) : nullptr;
}

}  // namespace toolkit
