#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <memory>
#include <mutex>
#include <vector>

#include "client/app/modem_list_view.h"
#include "client/app/tests/shell_fixture.h"
#include "client/core/list/list_input.h"
#include "client/testing/simulated_modem.h"
#include "framework/controls/header_control.h"
#include "framework/tests/modal_user.h"

namespace dlk::client::shell_testing {
namespace {

// A desktop without a notification area: the window is the program's face,
// with the tray menu's commands on its bar and the modem list below it.
TEST_F(ShellTest, WithoutATrayTheWindowShowsAtStartAndOffersTheTrayCommands) {
    tray_.TrayAvailable = false;
    env_.CursorPos = [] { return TPoint{400, 300}; };
    TForm1& form = Start();
    form.MakeMainForm();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.ShowInTaskbar());
    form.Perform(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(form.Visible());  // not hidden into a tray that is not there

    auto* bar = form.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text().toStdString(), "Настройки");
    EXPECT_EQ(bar->actions()[1]->text().toStdString(), "Выход");
    const int top = form.HeaderControl1->Top();
    EXPECT_EQ(top, bar->height());

    sim::SimulatedModem modem(*TextToImei("356938035643809"), LoopbackEndpoint(settings_.LocalPort));
    modem.SendOn();
    ASSERT_TRUE(WaitUntil([&] { return tray_.Tip == "ДЛК-клиент\rподключено модемов: 1"; }));
    form.List().DrawModemList();
    const QImage frame = form.List().Frame().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(frame.height(), form.ClientHeight() - top - kListHeaderHeight);
    const QImage window = form.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(window.copy(0, top + kListHeaderHeight, frame.width(), frame.height()), frame);
    dlk::testing::ClickAt(form.Widget(), QPoint(100, top + kListHeaderHeight + 8));
    {
        std::lock_guard lock(form.Table().TableLock);
        EXPECT_EQ(form.Table().SelectedRow, 0);
    }

    // "Настройки" from the bar, placed from the cursor there.
    int left = -1;
    TForm::SetModalAnswerer([&](TForm& d) { left = d.Left() + d.Width() / 2; });
    bar->actions()[0]->trigger();
    TForm::SetModalAnswerer(nullptr);
    EXPECT_EQ(left, 400);

    bar->actions()[1]->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Text, "Выход... Уверены?");
    EXPECT_TRUE(Application().Terminated());
}

// Alt, then a click on a row: the bar lets the keys go, and they work the
// list again (Enter only while the pointer lies right of the pause strip).
TEST_F(ShellTest, WithoutATrayAClickAfterAltGivesTheKeysBackToTheList) {
    tray_.TrayAvailable = false;
    int opened = -1;
    env_.PropertiesDialog = [&](TForm1&, int entry) { opened = entry; };
    env_.SettingsDialog = [](TForm1&) { ADD_FAILURE() << "the bar took Enter"; };
    TForm1& form = Start();
    std::vector<std::unique_ptr<sim::SimulatedModem>> modems;
    for (const char* imei : {"356938035643803", "356938035643802", "356938035643801"}) {
        modems.push_back(
            std::make_unique<sim::SimulatedModem>(*TextToImei(imei), LoopbackEndpoint(settings_.LocalPort)));
        modems.back()->SendOn();
    }
    ASSERT_TRUE(WaitUntil([&] { return tray_.Tip == "ДЛК-клиент\rподключено модемов: 3"; }));
    QWidget* window = form.Widget();
    window->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    const auto row = [&](int r) { return QPoint(100, form.HeaderControl1->Top() + kListHeaderHeight + 16 * r + 8); };
    dlk::testing::ClickAt(window, row(0));
    dlk::testing::PressKey(window, Qt::Key_Alt);
    dlk::testing::ClickAt(window, row(1));
    QCursor::setPos(window->mapToGlobal(row(1)));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) dlk::testing::PressKey(window, key);
    std::lock_guard lock(form.Table().TableLock);
    EXPECT_EQ(opened, form.Table().Entries[2].RowOrder);  // the entry of the third row
}

}  // namespace
}  // namespace dlk::client::shell_testing
