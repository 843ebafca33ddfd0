/*
 * A report-style list view on a QTableWidget. TListView owns its TListItem rows and copies their
 * caption and sub items into table cells. TListColumn components link themselves to a view and
 * mirror their caption and width onto header sections. The selection lives in selected_. User
 * changes come in through itemSelectionChanged and go to SelectRow. The view's own writes to the
 * table set syncing_, so the signals those writes raise are ignored. clears_ counts refills, so
 * SelectRow can tell when a handler has freed the row it was about to select.
 */
#include "framework/controls/list_view.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "framework/application/application.h"
#include "framework/components/properties.h"

namespace dlk {

namespace {

// Draws cells without the dotted rectangle on the current one.
class NoFocusRectDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The option is copied and only State_HasFocus is cleared, so selection and hover are still
    // drawn by the base delegate.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

// The table under a list view. Clicks land on its viewport, which Qt does
// not pass through the widget's own event(), so they are caught here: a click
// takes the focus even without a tab stop, a click on empty space clears the
// selection, and every double-click is reported.
class ListViewTable : public QTableWidget {
public:
    // Set by the TListView constructor, which clears the selection; when empty, a press on empty
    // space does nothing extra.
    std::function<void()> OnEmptyPress;
    std::function<void()> OnDoubleClick;

    // Scrolls the row wholly into sight, the rows laid out first: a row just
    // added must count. A hidden table has no size to scroll within.
    void ShowRow(int row) {
        if (!isVisible()) return;
        // Forces the pending row layout now; without it a row inserted this turn has no geometry
        // yet and scrollTo would miss it.
        executeDelayedItemsLayout();
        scrollTo(model()->index(row, 0));
    }

protected:
    // A classic list view makes no row current by taking the focus: with
    // none selected after a refill, Down then starts at the first row.
    void focusInEvent(QFocusEvent* e) override {
        const bool noCurrent = !currentIndex().isValid();
        QTableWidget::focusInEvent(e);
        // The current index is cleared only if there was none before focus came in; an existing
        // current row stays.
        if (noCurrent && currentIndex().isValid()) selectionModel()->clearCurrentIndex();
    }
    // Home and End go to the first and the last row, as in a list; the
    // table's own keys would stay in the row and go to its ends.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex current = currentIndex();
        // The column is kept. With 5 rows and the current cell at (2, 3), End gives (4, 3); with
        // no current cell it gives (4, 0).
        if ((action == MoveHome || action == MoveEnd) && rowCount() > 0) {
            const int column = current.isValid() ? current.column() : 0;
            return model()->index(action == MoveHome ? 0 : rowCount() - 1, column);
        }
        return QTableWidget::moveCursor(action, modifiers);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The focus is taken before the press is reported, so OnEmptyPress runs with the table
        // already focused.
        setFocus(Qt::MouseFocusReason);
        if (!indexAt(e->position().toPoint()).isValid() && OnEmptyPress) OnEmptyPress();
        QTableWidget::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt's own double-click handling runs first, then the report; it fires whether or not a
        // cell was hit.
        QTableWidget::mouseDoubleClickEvent(e);
        if (OnDoubleClick) OnDoubleClick();
    }
};

}  // namespace

// ---- TListColumn

TListColumn::TListColumn(TComponent* owner) : TComponent(owner) {}

TListColumn::~TListColumn() {
    // Detaching removes the column from its view's list and from the table's header.
    SetListView(nullptr);
}

void TListColumn::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (list_ != nullptr) list_->ColumnChanged(this);
}

void TListColumn::SetWidth(int width) {
    // Negative widths become 0.
    width_ = std::max(0, width);
    if (list_ != nullptr) list_->ColumnChanged(this);
}

void TListColumn::SetListView(TListView* list) {
    // The same view is a no-op, so the column is never inserted twice.
    if (list == list_) return;
    if (list_ != nullptr) {
        TListView* old = list_;
        // list_ is cleared before the old view is told, so during RemoveColumn the column no
        // longer points at that view.
        list_ = nullptr;
        old->RemoveColumn(this);
        RemoveFreeNotification(old);
    }
    list_ = list;
    if (list_ != nullptr) {
        // Registers for removal notices between column and view; both Notification methods use
        // them to drop the link when either side is freed.
        FreeNotification(list_);
        list_->InsertColumn(this);
    }
}

void TListColumn::SetParentComponent(TComponent* parent) {
    // Only a TListView parent links the column; any other parent is ignored and leaves the current
    // link.
    if (auto* list = dynamic_cast<TListView*>(parent)) SetListView(list);
}

TComponent* TListColumn::GetParentComponent() const {
    return list_;
}

void TListColumn::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // The view is being freed, so the pointer is only dropped; nothing is called on the view.
    if (operation == TOperation::opRemove && component == list_) list_ = nullptr;
}

// ---- TListItem

void TListItem::SetCaption(const std::string& text) {
    caption_ = text;
    // The caption is column 0; sub item i is shown in column i + 1.
    list_->ItemChanged(this, 0);
}

void TListItem::AddSubItem(const std::string& text) {
    sub_items_.push_back(text);
    // The new sub item sits at index size - 1, so its column is size: the first sub item goes to
    // column 1.
    list_->ItemChanged(this, int(sub_items_.size()));
}

void TListItem::SetSubItem(int index, const std::string& text) {
    if (index < 0) return;
    // Gaps are filled with empty strings: index 3 on an item with one sub item gives four, with
    // the second and third empty.
    if (std::size_t(index) >= sub_items_.size()) sub_items_.resize(std::size_t(index) + 1);
    sub_items_[std::size_t(index)] = text;
    list_->ItemChanged(this, index + 1);
}

bool TListItem::Selected() const {
    // Compares this item with the view's single selected item.
    return list_->Selected() == this;
}

void TListItem::SetSelected(bool selected) {
    // Deselecting an item that is not selected leaves the current selection alone.
    if (selected)
        list_->SetSelected(this);
    else if (Selected())
        list_->SetSelected(nullptr);
}

// ---- TListView

TListView::TListView(TComponent* owner) : TControl(owner) {
    auto* table = new HostWidget<ListViewTable>(Link());
    table->setColumnCount(0);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The table allows one selection at a time; cells, not rows, unless RowSelect turns on whole
    // rows.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setShowGrid(false);
    // Tab leaves the control instead of moving between cells.
    table->setTabKeyNavigation(false);
    table->OnEmptyPress = [this] { Guarded([this] { SetSelected(nullptr); }); };
    table->OnDoubleClick = [this] { Guarded([this] { OnViewportDoubleClick(); }); };
    // The table is the connection's context, so the connection ends with the table.
    QObject::connect(table, &QTableWidget::itemSelectionChanged, table,
                     [this] { Guarded([this] { OnTableSelectionChanged(); }); });
    SetWidget(table);
    // These match the stored default of HideSelection and set the initial row height from the
    // font.
    SetHideSelection(true);
    ApplyRowHeight();
}

TListView::~TListView() {
    // Selection signals raised while the table is torn down are ignored, and no OnSelectItem
    // fires.
    syncing_ = true;
    selected_ = nullptr;
    for (TListColumn* column : columns_) {
        // Columns are unlinked directly, without RemoveColumn, and the notice is dropped, so
        // freeing them later does not call back into this view.
        column->list_ = nullptr;
        column->RemoveFreeNotification(this);
    }
    columns_.clear();
}

QTableWidget& TListView::Table() const {
    return *static_cast<QTableWidget*>(Widget());
}

TListColumn* TListView::AddColumn(const std::string& caption, int width) {
    auto* column = new TListColumn(this);
    // The fields are set directly to skip the setters' ColumnChanged calls; SetListView then
    // inserts the column and sets its header once.
    column->caption_ = caption;
    column->width_ = std::max(0, width);
    column->SetListView(this);
    return column;
}

void TListView::InsertColumn(TListColumn* column) {
    columns_.push_back(column);
    syncing_ = true;
    // Grows the table by one column at the end; the header and the cells of that column are filled
    // next.
    Table().setColumnCount(int(columns_.size()));
    syncing_ = false;
    ColumnChanged(column);
    // Every row is rewritten so the new column shows each item's text; a third column shows sub
    // item 1.
    for (int row = 0; row < ItemCount(); ++row) WriteRow(row);
}

// Cells follow the column position, not the column object. After removing column 1 of 3, the
// remaining column 1 is rewritten to show sub item 0.
void TListView::RemoveColumn(TListColumn* column) {
    const auto it = std::find(columns_.begin(), columns_.end(), column);
    if (it == columns_.end()) return;
    const int index = int(it - columns_.begin());
    columns_.erase(it);
    // While the view is being destroyed only the list is updated; the table is left alone.
    if (IsDestroying()) return;
    syncing_ = true;
    Table().removeColumn(index);
    syncing_ = false;
    for (int row = 0; row < ItemCount(); ++row) WriteRow(row);
}

// A column the view does not hold is ignored; a missing header item is created on demand.
void TListView::ColumnChanged(TListColumn* column) {
    const auto it = std::find(columns_.begin(), columns_.end(), column);
    if (it == columns_.end()) return;
    const int index = int(it - columns_.begin());
    QTableWidget& table = Table();
    auto* header = table.horizontalHeaderItem(index);
    if (header == nullptr) {
        header = new QTableWidgetItem();
        table.setHorizontalHeaderItem(index, header);
    }
    header->setText(QString::fromStdString(column->caption_));
    table.horizontalHeader()->resizeSection(index, column->width_);
}

void TListView::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // A freed column is removed from the list and from the table.
    if (auto* column = dynamic_cast<TListColumn*>(component)) RemoveColumn(column);
}

void TListView::GetChildren(const std::function<void(TComponent*)>& visit, TComponent* root) const {
    // Only columns owned by root are visited, before the inherited children.
    for (TListColumn* column : columns_)
        if (column->Owner() == root) visit(column);
    TControl::GetChildren(visit, root);
}

TListItem* TListView::AddItem() {
    // The item is given ItemCount() before the push, which is the row it takes.
    items_.push_back(std::unique_ptr<TListItem>(new TListItem(this, ItemCount())));
    syncing_ = true;
    Table().insertRow(ItemCount() - 1);
    syncing_ = false;
    WriteRow(ItemCount() - 1);
    return items_.back().get();
}

void TListView::ClearItems() {
    // Deselecting first makes OnSelectItem report the old item while it still exists.
    SetSelected(nullptr);
    syncing_ = true;
    Table().setRowCount(0);
    syncing_ = false;
    items_.clear();
    selected_ = nullptr;
    // A handler running inside SelectRow sees this change and does not touch the freed row.
    ++clears_;
}

void TListView::BeginUpdate() {
    // Nested calls are counted; only the outermost pair turns painting off and on. Begin, Begin,
    // End leaves it off until the second End. An extra End at 0 is ignored.
    if (update_count_++ == 0) Table().setUpdatesEnabled(false);
}

void TListView::EndUpdate() {
    if (update_count_ == 0) return;
    if (--update_count_ == 0) Table().setUpdatesEnabled(true);
}

void TListView::ItemChanged(TListItem* item, int column) {
    // Text for a column the view lacks stays stored and appears when that column is added.
    if (column < ColumnCount()) WriteCell(item->Index(), column);
}

void TListView::WriteRow(int row) {
    for (int c = 0; c < ColumnCount(); ++c) WriteCell(row, c);
}

void TListView::WriteCell(int row, int column) {
    const TListItem& item = *items_[std::size_t(row)];
    const std::string* text = nullptr;
    if (column == 0)
        text = &item.caption_;
    else if (std::size_t(column - 1) < item.sub_items_.size())
        text = &item.sub_items_[std::size_t(column - 1)];
    // A sub item the item does not have gives an empty cell.
    const QString value = text != nullptr ? QString::fromStdString(*text) : QString();
    QTableWidget& table = Table();
    syncing_ = true;
    QTableWidgetItem* cell = table.item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem(value);
        // Cells can be selected but not edited.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table.setItem(row, column, cell);
    } else if (cell->text() != value) {
        cell->setText(value);
    }
    syncing_ = false;
}

void TListView::SetSelected(TListItem* item) {
    SelectRow(item != nullptr ? item->Index() : -1);
}

// The row losing the selection hears of it first, with nothing selected;
// then the new row. A handler may refill the list, so nothing of the old
// state is used after an event.
void TListView::SelectRow(int row) {
    // An out-of-range row, such as -1, means no selection.
    TListItem* item = row >= 0 && row < ItemCount() ? Item(row) : nullptr;
    if (item == selected_) {
        // Same item: only the table is brought back in line with selected_, and no event fires.
        SyncTableSelection();
        return;
    }
    TListItem* old = selected_;
    // Cleared before the event, so the deselect handler sees nothing selected.
    selected_ = nullptr;
    SyncTableSelection();
    const unsigned clears = clears_;
    if (old != nullptr) Raise(OnSelectItem, this, old, false);
    // That handler may have refilled the list, freeing the row.
    if (item == nullptr || clears != clears_) return;
    selected_ = item;
    SyncTableSelection();
    // The new row is scrolled fully into sight before its handler runs.
    static_cast<ListViewTable&>(Table()).ShowRow(row);
    Raise(OnSelectItem, this, item, true);
}

void TListView::SyncTableSelection() {
    QTableWidget& table = Table();
    syncing_ = true;
    const int row = selected_ != nullptr ? selected_->Index() : -1;
    if (row < 0) {
        table.clearSelection();
    } else {
        const QModelIndex index = table.model()->index(row, 0);
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (row_select_) flags |= QItemSelectionModel::Rows;
        // Moves the current index without changing the selection; the select call then replaces
        // the selection with one cell, or with the whole row under RowSelect.
        table.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        table.selectionModel()->select(index, flags);
    }
    syncing_ = false;
}

void TListView::OnTableSelectionChanged() {
    // The view's own writes and teardown are ignored. Otherwise the first selected index's row is
    // taken; an empty selection gives -1.
    if (syncing_ || IsDestroying()) return;
    const QModelIndexList rows = Table().selectionModel()->selectedIndexes();
    SelectRow(rows.isEmpty() ? -1 : rows.front().row());
}

void TListView::OnViewportDoubleClick() {
    if (IsDestroying()) return;
    DblClick();
}

TListItem* TListView::GetItemAt(int x, int y) const {
    QTableWidget& table = Table();
    // x and y are table coordinates; points outside the viewport, such as the header or scroll
    // bars, give nullptr.
    const QPoint p = table.viewport()->mapFrom(&table, QPoint(x, y));
    if (!table.viewport()->rect().contains(p)) return nullptr;
    const int row = table.rowAt(p.y());
    if (row < 0 || row >= ItemCount()) return nullptr;
    const int column = table.columnAt(p.x());
    // Without RowSelect only the first column hits: a point on the row in column 2 gives nullptr.
    if (column < 0 || (!row_select_ && column != 0)) return nullptr;
    return Item(row);
}

TRect TListView::ItemRect(int index) const {
    if (index < 0 || index >= ItemCount() || ColumnCount() == 0) return {};
    QTableWidget& table = Table();
    QRect r = table.visualRect(table.model()->index(index, 0));
    // The row's rectangle is the union of its cells across all columns, mapped back from viewport
    // to table coordinates.
    for (int c = 1; c < ColumnCount(); ++c) r = r.united(table.visualRect(table.model()->index(index, c)));
    const QPoint topLeft = table.viewport()->mapTo(&table, r.topLeft());
    return Bounds(topLeft.x(), topLeft.y(), r.width(), r.height());
}

void TListView::SetRowSelect(bool v) {
    row_select_ = v;
    Table().setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Re-syncs so the existing selection covers the whole row or one cell, matching the new
    // behaviour.
    SyncTableSelection();
}

void TListView::SetGridLines(bool v) {
    grid_lines_ = v;
    Table().setShowGrid(v);
}

void TListView::SetShowColumnHeaders(bool v) {
    show_column_headers_ = v;
    Table().horizontalHeader()->setVisible(v);
}

void TListView::SetColumnClick(bool v) {
    column_click_ = v;
    Table().horizontalHeader()->setSectionsClickable(v);
}

void TListView::SetHideSelection(bool v) {
    hide_selection_ = v;
    QTableWidget& table = Table();
    QPalette palette = table.palette();
    // With HideSelection, the inactive highlight uses the base and text colours, so the selection
    // cannot be seen in that state. Otherwise the button colours show it greyed.
    if (v) {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Base));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::Text));
    } else {
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Button));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::ButtonText));
    }
    table.setPalette(palette);
}

void TListView::SetHideFocusRect(bool v) {
    if (v == hide_focus_rect_) return;
    hide_focus_rect_ = v;
    QTableWidget& table = Table();
    QAbstractItemDelegate* old = table.itemDelegate();
    // The new delegate is parented to the table; the old one is deleted after it has been
    // replaced.
    table.setItemDelegate(v ? new NoFocusRectDelegate(&table) : new QStyledItemDelegate(&table));
    delete old;
}

bool TListView::PreviewEvent(QEvent* event) {
    // Returns false, so the focus event goes on to the table as usual.
    if (event->type() == QEvent::FocusIn) Raise(OnEnter, this);
    return false;
}

void TListView::FontChanged() {
    TControl::FontChanged();
    ApplyRowHeight();
}

void TListView::ApplyRowHeight() {
    QTableWidget& table = Table();
    // Row height is the font's line height plus 4 px; a 16 px font gives 20. The minimum of 1
    // keeps the header from raising small rows.
    const int height = QFontMetrics(table.font()).height() + 4;
    table.verticalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setDefaultSectionSize(height);
}

// ---- stored descriptions

const ClassInfo& TListColumn::StaticClass() {
    using T = TListColumn;
    // Width is stored with a default of 50.
    static const ClassInfo info(
        "TListColumn", &TComponent::StaticClass(), Creator<T>(),
        {prop::String<T>(
             "Caption", [](const T& c) { return c.Caption(); }, [](T& c, const std::string& v) { c.SetCaption(v); }),
         prop::Int<T>(
             "Width", [](const T& c) { return c.Width(); }, [](T& c, std::int64_t v) { c.SetWidth(int(v)); }, 50)});
    return info;
}

const ClassInfo& TListView::StaticClass() {
    using T = TListView;
    // ViewStyle offers only vsReport, and its setter ignores the value read.
    static const ClassInfo info(
        "TListView", &TControl::StaticClass(), Creator<T>(),
        {prop::Enum<T, TViewStyle>(
             "ViewStyle", {{"vsReport", TViewStyle::vsReport}}, [](const T& c) { return c.ViewStyle(); },
             [](T&, TViewStyle) {}, TViewStyle::vsReport),
         prop::Bool<T>(
             "RowSelect", [](const T& c) { return c.RowSelect(); }, [](T& c, bool v) { c.SetRowSelect(v); }),
         prop::Bool<T>(
             "ReadOnly", [](const T& c) { return c.ReadOnly(); }, [](T& c, bool v) { c.SetReadOnly(v); }),
         prop::Bool<T>(
             "GridLines", [](const T& c) { return c.GridLines(); }, [](T& c, bool v) { c.SetGridLines(v); }),
         prop::Bool<T>(
             "FlatScrollBars", [](const T& c) { return c.FlatScrollBars(); },
             [](T& c, bool v) { c.SetFlatScrollBars(v); }),
         prop::Bool<T>(
             "ShowColumnHeaders", [](const T& c) { return c.ShowColumnHeaders(); },
             [](T& c, bool v) { c.SetShowColumnHeaders(v); }, true),
         prop::Bool<T>(
             "ColumnClick", [](const T& c) { return c.ColumnClick(); }, [](T& c, bool v) { c.SetColumnClick(v); },
             true),
         prop::Bool<T>(
             "HideSelection", [](const T& c) { return c.HideSelection(); }, [](T& c, bool v) { c.SetHideSelection(v); },
             true)});
    return info;
}

DLK_REGISTER_CLASS(TListColumn);
DLK_REGISTER_CLASS(TListView);

}  // namespace dlk
