/*
 * Exercises the list view control alone. A form read from a text description holds a two-column
 * report list, and three rows are added in code. The tests check how the control maps onto the Qt
 * table beneath it, and which select events program selection, clicks, keys and double clicks
 * raise. They also check that a handler may refill the list while being told of a change. SetUp
 * records each select or deselect event together with the selection seen during it, and counts
 * enter and double-click events.
 */
#include "framework/controls/list_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "framework/components/description_reader.h"
#include "framework/components/description_writer.h"
#include "framework/controls/form.h"
#include "server_edit/app/tests/qt_app.h"

namespace dlk::server_edit {
namespace {

using testing::Click;
using testing::DoubleClick;

class ListViewTest : public ::testing::Test {
protected:
    // Each test reads the description into a fresh form. The rows get Data 10 plus their index, so
    // Data 12 marks the third row.
    void SetUp() override {
        dlk::testing::EnsureApplication();
        form = new TForm(nullptr);
        ReadComponent(*form, R"(
            Form : TForm {
              ClientWidth = 400
              ClientHeight = 300
              List : TListView {
                Align = alClient
                TabStop = False
                RowSelect = True
                ReadOnly = True
                GridLines = True
                ColumnClick = False
                HideSelection = False
                NameColumn : TListColumn { Caption = "имя" Width = 150 }
                IdColumn : TListColumn { Caption = "ID" Width = 80 }
              }
            })",
                      "test.form");
        list = FindOwned<TListView>(*form, "List");
        // Each event records + or - with the row's caption, and what Selected returns at that
        // moment.
        list->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
            events.push_back((selected ? "+" : "-") + item->Caption());
            selectedDuringEvent.push_back(list->Selected() == nullptr ? "" : list->Selected()->Caption());
        };
        list->OnEnter = [this](TObject*) { ++entered; };
        list->OnDblClick = [this](TObject*) { ++doubleClicks; };
        for (const char* name : {"a", "b", "c"}) {
            TListItem* item = list->AddItem();
            item->SetCaption(name);
            item->AddSubItem(std::string("id-") + name);
            item->Data = 10 + item->Index();
        }
        // The form is shown, activated and left to process events, so rows have on-screen
        // rectangles for clicks.
        form->Show();
        form->Widget()->activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override { delete form; }

    QTableWidget& Table() { return *static_cast<QTableWidget*>(list->Widget()); }
    QWidget* Viewport() { return Table().viewport(); }
    // The row's centre, mapped from list coordinates into the viewport where mouse events go.
    QPoint RowCentre(int row) {
        const TRect r = list->ItemRect(row);
        return Viewport()->mapFrom(list->Widget(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // Five pixels above the viewport's bottom, used as empty space below the three rows.
    QPoint BelowTheRows() { return QPoint(20, Viewport()->height() - 5); }

    TForm* form = nullptr;
    TListView* list = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> selectedDuringEvent;
    int entered = 0;
    int doubleClicks = 0;
};

TEST_F(ListViewTest, DescriptionGivesColumnsAndReportLook) {
    ASSERT_EQ(list->ColumnCount(), 2);
    EXPECT_EQ(list->Column(0)->Caption(), "имя");
    EXPECT_EQ(list->Column(1)->Width(), 80);
    EXPECT_EQ(Table().horizontalHeaderItem(0)->text().toStdString(), "имя");
    EXPECT_EQ(Table().horizontalHeader()->sectionSize(0), 150);
    // ColumnClick False leaves the header sections unclickable.
    EXPECT_FALSE(Table().horizontalHeader()->sectionsClickable());
    EXPECT_TRUE(Table().showGrid());
    EXPECT_EQ(Table().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Table().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(list->GridLines());
    EXPECT_FALSE(list->HideSelection());

    EXPECT_EQ(Table().rowCount(), 3);
    EXPECT_EQ(Table().item(1, 0)->text().toStdString(), "b");
    EXPECT_EQ(Table().item(1, 1)->text().toStdString(), "id-b");
    EXPECT_EQ(list->Item(2)->Data, 12);
    // SetSubItem(0) changes the second table column, because sub-items start after the caption.
    list->Item(2)->SetSubItem(0, "changed");
    EXPECT_EQ(Table().item(2, 1)->text().toStdString(), "changed");
}

TEST_F(ListViewTest, WrittenDescriptionReadsBackWithItsColumns) {
    // Writing the form to text and reading it into a second form must keep the columns and the
    // flags.
    const std::string text = WriteComponent(*form);
    TForm copy(nullptr);
    ReadComponent(copy, text, "written.form");
    auto* again = FindOwned<TListView>(copy, "List");
    ASSERT_NE(again, nullptr) << text;
    ASSERT_EQ(again->ColumnCount(), 2) << text;
    EXPECT_EQ(again->Column(0)->Caption(), "имя");
    EXPECT_EQ(again->Column(1)->Width(), 80);
    EXPECT_TRUE(again->RowSelect());
    EXPECT_FALSE(again->ColumnClick());
    EXPECT_FALSE(again->HideSelection());
}

TEST_F(ListViewTest, ProgramSelectionRaisesTheSameEventsAsAClick) {
    list->Item(0)->SetSelected(true);
    list->SetSelected(list->Item(2));
    list->SetSelected(list->Item(2));  // no change, no event
    // Selecting c while a is selected first raises -a and then +c.
    EXPECT_EQ(events, (std::vector<std::string>{"+a", "-a", "+c"}));
    // The row losing the selection hears of it with nothing selected.
    EXPECT_EQ(selectedDuringEvent, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(Table().selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(Table().selectionModel()->selectedRows().front().row(), 2);

    // Clearing the items deselects first, so -c is raised before the rows go.
    list->ClearItems();
    EXPECT_EQ(events.back(), "-c");
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_EQ(Table().rowCount(), 0);
}

TEST_F(ListViewTest, ClicksSelectRowsTakeTheFocusAndEmptySpaceDeselects) {
    Click(Viewport(), RowCentre(1));
    EXPECT_EQ(events, (std::vector<std::string>{"+b"}));
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Caption(), "b");
    // The list is not a tab stop, yet a click still gives it the focus and raises OnEnter.
    EXPECT_EQ(entered, 1);  // no tab stop, yet a click focuses it
    EXPECT_TRUE(list->Focused());

    Click(Viewport(), RowCentre(2));
    EXPECT_EQ(events, (std::vector<std::string>{"+b", "-b", "+c"}));

    // A click below the rows deselects.
    Click(Viewport(), BelowTheRows());
    EXPECT_EQ(events.back(), "-c");
    EXPECT_EQ(list->Selected(), nullptr);
}

// The keys of a list: Home and End reach the first and the last row, the
// page keys move by what the view shows and bring the row into sight.
TEST_F(ListViewTest, HomeEndAndThePageKeysMoveAlongTheRows) {
    // Sixty more rows make the list taller than the view, so paging and scrolling can be seen.
    for (int i = 0; i < 60; ++i) list->AddItem()->SetCaption("r" + std::to_string(i));
    const int last = list->ItemCount() - 1;
    Click(Viewport(), RowCentre(1));
    // Keys are sent to the window, so the list must hold the focus first.
    ASSERT_TRUE(dlk::testing::WaitUntil([&] { return list->Focused(); }));
    // Returns the selected row's index after the key, or -1 when nothing is selected.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form->Widget()->windowHandle(), key, mods);
        return list->Selected() != nullptr ? list->Selected()->Index() : -1;
    };
    // A row is in sight when its centre lies inside the viewport.
    const auto inSight = [&](int row) { return Viewport()->rect().contains(RowCentre(row)); };
    EXPECT_EQ(press(Qt::Key_End), last);
    EXPECT_TRUE(inSight(last));
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_TRUE(inSight(0));
    const int page = press(Qt::Key_PageDown);
    EXPECT_GT(page, 5);  // about 17 rows show
    EXPECT_LT(page, 30);
    EXPECT_TRUE(inSight(page));
    EXPECT_EQ(press(Qt::Key_PageUp), 0);
    // Ten pages down reach the last row, and further paging stays there.
    for (int i = 0; i < 10; ++i) press(Qt::Key_PageDown);
    EXPECT_EQ(list->Selected()->Index(), last);
    // Ctrl+Home and Ctrl+End reach the same ends as Home and End.
    EXPECT_EQ(press(Qt::Key_Home, Qt::ControlModifier), 0);
    EXPECT_EQ(press(Qt::Key_End, Qt::ControlModifier), last);
}

TEST_F(ListViewTest, DoubleClicksOnRowsAndOnEmptySpaceAreBothReported) {
    DoubleClick(Viewport(), RowCentre(0));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(list->Selected(), list->Item(0));

    DoubleClick(Viewport(), BelowTheRows());
    EXPECT_EQ(doubleClicks, 2);
    // A double-click on empty space is reported too, and it leaves nothing selected.
    EXPECT_EQ(list->Selected(), nullptr);
}

TEST_F(ListViewTest, ItemAtFindsRowsAndNothingElse) {
    const TRect second = list->ItemRect(1);
    EXPECT_EQ(list->GetItemAt(second.Left + 5, second.Top + 2), list->Item(1));
    EXPECT_EQ(list->GetItemAt(second.Right - 5, second.Bottom - 2), list->Item(1));  // whole row
    const TRect last = list->ItemRect(2);
    // No item lies below the last row.
    EXPECT_EQ(list->GetItemAt(10, last.Bottom + 5), nullptr);
    EXPECT_EQ(list->GetItemAt(10, 2), nullptr);  // the column headers
    EXPECT_EQ(list->GetItemAt(-5, second.Top + 2), nullptr);
    // A row past the end has an empty rectangle.
    EXPECT_TRUE(list->ItemRect(3).IsEmpty());
}

TEST_F(ListViewTest, AHandlerMayRefillTheListItIsToldAbout) {
    list->OnSelectItem = [this](TObject*, TListItem*, bool selected) {
        if (!selected) return;
        // The handler clears the items while being told of the selection. Afterwards Selected is
        // null, because the row being selected is gone, and the table holds only the new row.
        list->ClearItems();
        list->AddItem()->SetCaption("fresh");
    };
    list->SetSelected(list->Item(1));
    ASSERT_EQ(list->ItemCount(), 1);
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_EQ(Table().rowCount(), 1);
}

TEST_F(ListViewTest, ARefillOnLosingTheSelectionDropsTheRowBeingSelected) {
    // a is selected before the handler is replaced, so the new handler hears only the next change.
    list->SetSelected(list->Item(0));
    list->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
        events.push_back((selected ? "+" : "-") + item->Caption());
        if (selected) return;
        list->ClearItems();
        for (const char* name : {"x", "y", "z"}) list->AddItem()->SetCaption(name);
    };
    events.clear();
    list->SetSelected(list->Item(2));  // freed by the handler before it is selected
    // Only -a is heard. The row that was to be selected is gone, so no + event follows.
    EXPECT_EQ(events, (std::vector<std::string>{"-a"}));
    EXPECT_EQ(list->Selected(), nullptr);
    ASSERT_EQ(list->ItemCount(), 3);
    // The new rows are indexed from 0, and the table shows them.
    EXPECT_EQ(list->Item(2)->Index(), 2);
    EXPECT_EQ(Table().item(2, 0)->text().toStdString(), "z");
}

TEST_F(ListViewTest, ColumnsCanBeAddedInCodeAndLeaveWithTheirComponent) {
    // A column added in code appears at the end of the table.
    TListColumn* extra = list->AddColumn("статус", 100);
    EXPECT_EQ(Table().columnCount(), 3);
    EXPECT_EQ(Table().horizontalHeaderItem(2)->text().toStdString(), "статус");
    // Deleting a column component removes it from the list and the table, and the later column
    // moves up.
    delete FindOwned<TListColumn>(*form, "IdColumn");
    EXPECT_EQ(list->ColumnCount(), 2);
    EXPECT_EQ(list->Column(1), extra);
    EXPECT_EQ(Table().columnCount(), 2);
}

}  // namespace
}  // namespace dlk::server_edit
