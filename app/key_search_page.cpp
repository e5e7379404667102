/*
 * Builds the key search page's controls and runs its song key query. The name box, the query
 * button and the result list are made inside the page's container, and the list's five columns are
 * added in the order of kKeyResultColumns. A query takes the typed name and writes the lookup's
 * rows into the list through ReportListRows. It uses the stored lookup place, or, when none is
 * set, one derived from the playback settings path.
 */
#include "app/key_search_page.h"

#include <windows.h>

#include "app/main_window.h"
#include "app/playback.h"
#include "toolkit/controls/report/report_list.h"

void ReportListRows::ClearRows() { list_.Model().ClearRows(); }

void ReportListRows::AddRow() { list_.Model().AddRow(); }

void ReportListRows::SetCell(int row, int column, const std::string& text) { list_.Model().SetCell(row, column, text); }

void BoardWindow::CreateKeySearchBoxes() {
    SongNameLabel.Create(MainWindowHandle, {.container = KeySearchPage.GetControlId(),
                                            .left = 95,
                                            .top = 6,
                                            .width = 100,
                                            .height = 20,
                                            .title = "歌曲名："});
    SongNameEdit.Create(MainWindowHandle,
                        {.container = KeySearchPage.GetControlId(), .left = 145, .top = 5, .width = 380, .height = 24});
    QueryButton.Create(MainWindowHandle, {.container = KeySearchPage.GetControlId(),
                                          .left = 530,
                                          .top = 5,
                                          .width = 80,
                                          .height = 24,
                                          .title = "查询"});
}

void BoardWindow::CreateKeyResultList() {
    KeyResultList.Create({.parent = MainWindowHandle,
                          .container = KeySearchPage.GetControlId(),
                          .left = 8,
                          .top = 35,
                          .width = 690,
                          .height = 350,
                          .rowHeight = 30,
                          .headerHeight = 25,
                          .hotAlpha = 200,
                          .selectedAlpha = 200,
                          .gridStyle = 3,
                          .gridColour = 0xFF0000,
                          .backAlpha = 50,
                          .borderFlag = 0,
                          .scrollBarWidth = 0});
    KeyResultList.SetFont({.textColor = 0x000000});
    KeyResultList.Model().SetColours(std::nullopt, 200);
}

void BoardWindow::AddKeyResultColumns() {
    // Columns are 1-based: the first entry of kKeyResultColumns takes position 1 and the fifth
    // takes position 5.
    int position = 1;
    for (const KeyResultColumn& column : kKeyResultColumns) {
        KeyResultList.Model().AddColumn(column.title, {}, column.width, position++);
    }
}

void BoardWindow::SetKeyLookupPlace(KeyLookupPlace place) { keyLookupPlace_ = std::move(place); }

KeyLookupPlace BoardWindow::CurrentKeyLookupPlace() const {
    // A place set through SetKeyLookupPlace wins; without one, the place is derived afresh from
    // the settings path on every call.
    return keyLookupPlace_ ? *keyLookupPlace_ : KeyLookupPlaceFrom(playback_.SettingsPath());
}

void BoardWindow::OnQueryClicked() {
    // An empty name runs nothing, so the list keeps the rows of the last query.
    if (!SongNameEdit.Title().empty()) RunSongKeyQuery();
}

void BoardWindow::OnSongNameKey(int keyCode) {
    // Enter in the name box acts like a click on the query button, with the same empty-name check.
    if (keyCode == VK_RETURN) OnQueryClicked();
}

bool BoardWindow::RunSongKeyQuery() {
    // The lookup pumps messages while it waits for the site: a click or an Enter from there is
    // ignored (this is the one guard), and the query button shows disabled until the answer is in.
    if (keyQueryRunning_) return false;
    keyQueryRunning_ = true;
    QueryButton.Disabled(1);
    ReportListRows rows(KeyResultList);
    // The button is enabled again and the flag cleared only after RunKeyQuery returns.
    RunKeyQuery(SongNameEdit.Title(), rows, CurrentKeyLookupPlace());
    QueryButton.Disabled(0);
    keyQueryRunning_ = false;
    // False only when a query was already running.
    return true;
}
