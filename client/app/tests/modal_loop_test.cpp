/*
 * Tests the window's settings dialog (TForm2) and modem properties dialog (TForm3) as they run in
 * the real modal loop. The fixture starts the window with one simulated modem connected and
 * records every message box while still showing it as a real window. Each test queues steps on a
 * ModalUser; each step receives the next modal window that opens. The test then opens a dialog
 * from the tray menu or by Enter on the modem's row and waits until every step has run. Afterwards
 * it checks the stored files and the window's config, and that the window takes clicks and keys
 * again.
 */
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <mutex>
#include <variant>

#include "client/app/tests/shell_fixture.h"
#include "client/core/list/list_input.h"
#include "client/core/settings/client_config_file.h"
#include "client/core/settings/modems_file.h"
#include "client/testing/simulated_modem.h"
#include "framework/controls/menus.h"
#include "framework/tests/modal_user.h"
#include "platform/files/whole_file.h"

namespace dlk::client::shell_testing {
namespace {

using dlk::testing::ClickAt;
using dlk::testing::ClickOn;
using dlk::testing::PressKey;

// The simulated modem's IMEI, which is also the key its properties are stored and looked up under
// in the modems file.
const ImeiBcd kModalImei = *TextToImei("356938035643809");
// A point 8 pixels below the list header: inside the first row, which is 16 pixels tall where rows
// are placed at 16 * r + 8.
const QPoint kRow(100, kListHeaderHeight + 8);

// The window's dialogs in the real modal loop, opened as the user opens them,
// with real message boxes; the window shows one modem's row.
class ClientModalLoopTest : public ShellTest {
protected:
    // Boxes can be raised during Start, so the answerer is installed first. Every box is then kept
    // in boxes_ and still shown as a window, so a queued step can answer it.
    TForm1& StartWithAModem() {
        dlk::testing::ForgetEndedRuns();
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes_.push_back(r);
            return ShowMessageBoxWindow(r);
        });
        TForm1& form = Start();
        form.Show();
        // Kept in a member so the modem stays connected for the whole test.
        modem_ = std::make_unique<sim::SimulatedModem>(kModalImei, LoopbackEndpoint(settings_.LocalPort));
        modem_->SendOn();
        // The tip reporting one modem means its row exists before any click on kRow.
        EXPECT_TRUE(WaitUntil([&] { return tray_.Tip == "ДЛК-клиент\rподключено модемов: 1"; }));
        return form;
    }
    // The tray icon's right click, then a click on the menu's "Настройки".
    void PickSettingsFromTheTray(TForm1& form) {
        // The tray's right click is delivered as the notification message the window handles,
        // posted to its queue.
        PostMessage(form.Widget(), WM_TRAYNOTIFY, 0, WM_RBUTTONDOWN);
        ASSERT_TRUE(WaitUntil([&] { return form.PopupMenu1->IsPoppedUp(); }));
        QMenu* menu = form.PopupMenu1->ShownMenu();
        // Action 0 is "Настройки", the item that opens the settings dialog.
        ClickAt(menu, menu->actionGeometry(menu->actions().at(0)).center());
    }
    // A click on the row, then Enter: the modem's properties.
    void OpenPropertiesByEnter(TForm1& form) {
        ClickAt(form.Widget(), kRow);
        // Enter opens the properties only while the pointer lies on the row, right of the pause
        // strip, so the cursor is moved there as well as clicked.
        QCursor::setPos(form.Widget()->mapToGlobal(kRow));
        PressKey(form.Widget(), Qt::Key_Return);
    }
    // Nothing modal is left; the window's handlers take a click and a key.
    void ExpectTheWindowTakesInput(TForm1& form) {
        // A dialog still counted as modal would swallow the click and key below.
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        int events = 0;
        // Both handlers are wrapped to count what reaches them and are restored before returning,
        // because the wrappers capture the local events by reference. A click adds 1 and a key
        // adds 10, so 11 means exactly one of each got through.
        const auto mouseDown = form.OnMouseDown;
        const auto keyDown = form.OnKeyDown;
        form.OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            ++events;
            mouseDown(s, b, sh, x, y);
        };
        form.OnKeyDown = [&](TObject* s, int& key, TShiftState sh) {
            events += 10;
            keyDown(s, key, sh);
        };
        ClickAt(form.Widget(), kRow);
        PressKey(form.Widget(), Qt::Key_Down);
        form.OnMouseDown = mouseDown;
        form.OnKeyDown = keyDown;
        EXPECT_EQ(events, 11);
    }

    std::unique_ptr<sim::SimulatedModem> modem_;
};

// Finds the dialog behind the modal widget, fills it, then closes it. "Esc" presses Escape, "OK"
// clicks Button1, and any other text clicks Button2. A widget that is not a Dialog fails the test
// and prints its title.
template <class Dialog>
void Answer(QWidget& modal, const std::function<void(Dialog&)>& fill, const char* close) {
    auto* dialog = dynamic_cast<Dialog*>(ControlOfWidget(&modal));
    ASSERT_NE(dialog, nullptr) << modal.windowTitle().toStdString();
    fill(*dialog);
    if (std::string(close) == "Esc") return PressKey(&modal, Qt::Key_Escape);
    ClickOn(std::string(close) == "OK" ? dialog->Button1->Widget() : dialog->Button2->Widget());
}

// Runs three rounds, closing both dialogs by OK, by Отмена and by Esc.
TEST_F(ClientModalLoopTest, BothDialogsClosedFromTheirLoopsLeaveTheWindowTakingInput) {
    TForm1& form = StartWithAModem();
    for (const char* close : {"OK", "Отмена", "Esc"}) {
        SCOPED_TRACE(close);
        // Each round raises the ping period by one. Only an OK round keeps the raise, so the
        // expected value below is either ping + 1 or ping.
        const int ping = form.Config().Link.PingPeriod;
        dlk::testing::ModalUser user;
        user.Then([&](QWidget& m) {
            Answer<TForm2>(
                m, [&](TForm2& d) { d.Edit5->SetText(std::to_string(ping + 1)); }, close);
        });
        PickSettingsFromTheTray(form);
        ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
        EXPECT_EQ(form.Config().Link.PingPeriod, std::string(close) == "OK" ? ping + 1 : ping);
        ExpectTheWindowTakesInput(form);

        user.Then([&](QWidget& m) {
            Answer<TForm3>(
                m, [](TForm3& d) { d.Edit1->SetText("Насос"); }, close);
        });
        OpenPropertiesByEnter(form);
        // The steps are checked as done as soon as Enter returns, without waiting.
        EXPECT_TRUE(user.Done());
        ExpectTheWindowTakesInput(form);
    }
    // "Насос" is five letters and five bytes in code page 1251 (ten in UTF-8). A length of 5 shows
    // the name was stored from the OK round, in 1251.
    EXPECT_EQ(FindModemSettings(folder_ / kModemsFileName, kModalImei)->Name.Length(), 5u);  // stored by OK
}

// A refused value: the box stands over the dialog, which stays on the screen,
// and the caret waits in the refused field with its text selected.
TEST_F(ClientModalLoopTest, ARefusedValueKeepsTheDialogUnderItsBoxAndFocusesTheField) {
    // The settings dialog's local port "80" is below 1024, and the properties' hi address 300 is
    // above 255. Each is refused by a box, then corrected or abandoned in the same dialog.
    TForm1& form = StartWithAModem();
    QWidget* dialog = nullptr;
    // A box step: it must be a QMessageBox parented to the dialog, and the dialog must still be
    // visible under it. Return dismisses it.
    const auto box = [&](QWidget& b) {
        EXPECT_NE(qobject_cast<QMessageBox*>(&b), nullptr);
        EXPECT_EQ(b.parentWidget(), dialog);
        EXPECT_TRUE(dialog->isVisible());
        PressKey(&b, Qt::Key_Return);
    };
    // After a refusal the caret waits in the named field with its whole text selected.
    const auto refocused = [](TEdit* edit, const char* text) {
        EXPECT_TRUE(WaitUntil([&] { return edit->Focused(); })) << edit->Name();
        EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->selectedText().toStdString(), text);
    };
    dlk::testing::ModalUser user;
    user.Then([&](QWidget& m) {
            dialog = &m;
            Answer<TForm2>(
                m, [](TForm2& d) { d.Edit1->SetText("80"); }, "OK");
        })
        .Then(box)
        .Then([&](QWidget& m) {
            // The same dialog, back in its loop after the box. Esc leaves the settings unchanged.
            Answer<TForm2>(
                m, [&](TForm2& d) { refocused(d.Edit1, "80"); }, "Esc");
        });
    PickSettingsFromTheTray(form);
    ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
    ExpectTheWindowTakesInput(form);

    user.Then([&](QWidget& m) {
            dialog = &m;
            Answer<TForm3>(
                m,
                [](TForm3& d) {
                    // Switches Modbus on, so the addresses are checked. Hi is checked before lo:
                    // with lo 7 and hi 300, the refusal names Edit3.
                    d.CheckBox2->PerformClick();
                    d.Edit2->SetText("7");
                    d.Edit3->SetText("300");
                    // Focus is moved away, so finding it later in Edit3 shows the refusal put it
                    // there.
                    d.Edit1->SetFocus();
                },
                "OK");
        })
        .Then(box)
        .Then([&](QWidget& m) {
            Answer<TForm3>(
                m,
                [&](TForm3& d) {
                    refocused(d.Edit3, "300");
                    // The selection is replaced, so Edit3 holds "30" and OK is accepted.
                    QTest::keyClicks(d.Edit3->Widget(), "30");  // typed over the selection
                },
                "OK");
        });
    OpenPropertiesByEnter(form);
    EXPECT_TRUE(user.Done());
    ExpectTheWindowTakesInput(form);
    ASSERT_EQ(boxes_.size(), 2u);
    // boxes_[0] is the local port's refusal; the second box is the hi address's.
    EXPECT_EQ(boxes_[1].Text, "hi-адрес должен быть числом от 0 до 255");
    EXPECT_EQ(FindModemSettings(folder_ / kModemsFileName, kModalImei)->ModbusHi, 30);
}

// Keys sent to the modal window as the user types them; the name of the
// control that has the focus afterwards.
std::string Keys(QWidget& modal, std::initializer_list<std::variant<Qt::Key, const char*>> keys) {
    // Text is typed one character at a time. Backtab is sent with Shift, as a keyboard produces
    // it; other keys are sent as they are. Returns "" when the focus is on no known control.
    for (const auto& key : keys) {
        if (const auto* text = std::get_if<const char*>(&key)) {
            for (const char* c = *text; *c != '\0'; ++c) QTest::keyClick(modal.windowHandle(), *c);
        } else if (std::get<Qt::Key>(key) == Qt::Key_Backtab) {
            QTest::keyClick(modal.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(modal.windowHandle(), std::get<Qt::Key>(key));
        }
    }
    const TControl* focused = ControlOfWidget(QApplication::focusWidget());
    return focused != nullptr ? focused->Name() : "";
}

// A field its box greys out cannot be corrected: a value there the dialog
// would refuse stays as stored, and does not hold up OK; a good one is taken.
TEST_F(ClientModalLoopTest, AFieldItsBoxDisabledIsNotCheckedAndKeepsAWrongValueOut) {
    // The stored settings hold server port 5000 and Modbus on with lo 2 and hi 9. The steps type
    // wrong values into fields that end up greyed out.
    settings_.ServerPort = 5000;
    ModemUserSettings stored;
    stored.Modbus = 1;
    stored.ModbusLo = 2;
    stored.ModbusHi = 9;
    std::string error;
    ASSERT_TRUE(StoreModemSettings(folder_ / kModemsFileName, kModalImei, stored, &error)) << error;
    TForm1& form = StartWithAModem();

    dlk::testing::ModalUser user;
    user.Then([&](QWidget& m) {
        auto* d = dynamic_cast<TForm2*>(ControlOfWidget(&m));
        ASSERT_TRUE(WaitUntil([&] { return d->Edit1->Focused(); }));
        // Space on CheckBox2 switches client mode on, so the relay fields can be reached.
        EXPECT_EQ(Keys(m, {Qt::Key_Tab, Qt::Key_Space}), "CheckBox2");
        EXPECT_EQ(Keys(m, {Qt::Key_Tab, Qt::Key_Tab, "pw12"}), "Edit6");
        // Types "99" into the server port, which is below 1024. CheckBox2 is then switched off
        // again, so Edit3 is greyed out and OK accepts the dialog.
        EXPECT_EQ(Keys(m, {Qt::Key_Tab, Qt::Key_Tab, "99"}), "Edit3");
        EXPECT_EQ(Keys(m, {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}), "CheckBox2");
        Keys(m, {Qt::Key_Space});
        EXPECT_FALSE(d->Edit3->Enabled());
        Keys(m, {Qt::Key_Return});
    });
    PickSettingsFromTheTray(form);
    ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
    const LinkSettings saved = ReadClientConfig(folder_ / kClientConfigFileName, {}).Link;
    EXPECT_EQ(saved.ClientMode, 0);
    // The refused "99" was never checked and port 5000 stayed. "pw12" fits code page 1251 and was
    // taken although greyed out.
    EXPECT_EQ(saved.ServerPort, 5000);
    EXPECT_EQ(saved.ClientPassword.Text(), "pw12");
    EXPECT_EQ(form.Config().Link.ServerPort, 5000);

    user.Then([&](QWidget& m) {
        auto* d = dynamic_cast<TForm3*>(ControlOfWidget(&m));
        ASSERT_TRUE(WaitUntil([&] { return d->Edit1->Focused(); }));
        // Hi 300 would be refused and lo 7 is good. Unchecking Modbus greys both out, so hi keeps
        // the stored 9 and lo becomes 7.
        EXPECT_EQ(Keys(m, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, "300"}), "Edit3");  // hi
        EXPECT_EQ(Keys(m, {Qt::Key_Tab, "7"}), "Edit2");                              // lo
        EXPECT_EQ(Keys(m, {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Space}), "CheckBox2");
        EXPECT_FALSE(d->Edit3->Enabled());
        Keys(m, {Qt::Key_Return});
    });
    OpenPropertiesByEnter(form);
    ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
    const auto record = FindModemSettings(folder_ / kModemsFileName, kModalImei);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Modbus, 0);
    EXPECT_EQ(record->ModbusHi, 9);
    EXPECT_EQ(record->ModbusLo, 7);
    // The streamed message is evaluated only when the check fails, that is when boxes_ is not
    // empty, so front() is valid there.
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().Text;
    ExpectTheWindowTakesInput(form);
}

// Enter presses the focused button, or else the Default one; Escape cancels.
TEST_F(ClientModalLoopTest, EnterPressesTheFocusedButtonOrElseOk) {
    TForm1& form = StartWithAModem();
    // Reads at most 1024 bytes. Comparing against the start shows whether any OK wrote the file.
    const auto config = [&] { return ReadWholeFile(folder_ / kClientConfigFileName, 1024); };
    const auto configAtStart = config();
    struct Case {
        const char* focus;  // where Enter is pressed
        bool stored;
    } const cases[] = {{"Отмена", false}, {"Edit1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        const auto enterOn = [&](auto& d) {
            // The cast gives both branches of ?: the same type.
            TControl* target = std::string(c.focus) == "Edit1" ? static_cast<TControl*>(d.Edit1) : d.Button2;
            target->SetFocus();
            ASSERT_TRUE(WaitUntil([&] { return target->Focused(); }));
            PressKey(d.Widget(), Qt::Key_Return);
        };
        dlk::testing::ModalUser user;
        user.Then([&](QWidget& m) {
            auto* d = dynamic_cast<TForm2*>(ControlOfWidget(&m));
            // Toggles a box so an accepted dialog surely changes the file.
            d->CheckBox1->PerformClick();
            enterOn(*d);
        });
        PickSettingsFromTheTray(form);
        ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
        EXPECT_EQ(config() != configAtStart, c.stored);

        user.Then([&](QWidget& m) {
            auto* d = dynamic_cast<TForm3*>(ControlOfWidget(&m));
            QTest::keyClicks(d->Edit1->Widget(), "Pump");
            enterOn(*d);
        });
        OpenPropertiesByEnter(form);
        ASSERT_TRUE(WaitUntil([&] { return user.Done(); }));
        // The modem had no stored record, so one exists only after an accepted properties dialog.
        EXPECT_EQ(FindModemSettings(folder_ / kModemsFileName, kModalImei).has_value(), c.stored);
    }
}

}  // namespace
}  // namespace dlk::client::shell_testing
