/*
 * Drives the framework's forms and controls inside a live Qt application and checks what they do.
 * Each test reads a description into a TForm, then acts on it through method calls, Qt events sent
 * to its widgets, or the modal and message-box answerers. It checks bounds, modal results, painted
 * pixels and the callbacks that were recorded. By default the ControlsTest fixture records every
 * message box in boxes_ and answers it with answer_, and TearDown clears both global answerers so
 * no hook outlives its test. Posted messages, timers, focus and window moves arrive through the
 * event loop, so the tests that use them poll with testing::WaitUntil.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/application/message_box.h"
#include "framework/components/description_reader.h"
#include "framework/components/description_writer.h"
#include "framework/controls/form.h"
#include "framework/controls/menus.h"
#include "framework/controls/screen.h"
#include "framework/controls/std_controls.h"
#include "framework/controls/timer.h"
#include "framework/tests/modal_user.h"
#include "framework/tests/qt_test_app.h"
#include "framework/tray/tray_recorder.h"
#include "platform/thread/thread.h"

namespace dlk {
namespace {

// The shared window. Its client area is 300 by 200, split by three aligned panels: Header at the
// top (20 high), Bar on the right (16 wide, hidden at first) and Body taking the rest. Body holds
// an edit and a check box. There is also an OK button with ModalResult 1, a popup menu whose
// middle item is "-", and a timer. The layout tests depend on these numbers.
constexpr const char* kDialog = R"(
Dialog : TForm {
  Caption = "Настройки"
  ClientWidth = 300
  ClientHeight = 200
  PopupMenu = @Menu1
  Header : TPanel { Align = alTop  Height = 20 }
  Bar : TPanel { Align = alRight  Width = 16  Visible = False }
  Body : TPanel {
    Align = alClient
    Edit1 : TEdit { Left = 4  Top = 4  Width = 100  Height = 21  Text = "1025" }
    Check : TCheckBox { Left = 4  Top = 30  Width = 100  Height = 17  Caption = "клиент" }
  }
  OkButton : TButton { Left = 10  Top = 170  Width = 75  Height = 25  Caption = "OK"  ModalResult = 1 }
  Menu1 : TPopupMenu {
    Settings : TMenuItem { Caption = "Настройки" }
    Line : TMenuItem { Caption = "-" }
    Quit : TMenuItem { Caption = "Выход" }
  }
  Ticker : TTimer { Interval = 10 }
}
)";

// Fixture shared by the control tests; boxes_ and answer_ stand in for a user answering message
// boxes.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application has to exist before any TForm is built, and its Title becomes the
        // caption of error boxes.
        testing::EnsureApplication();
        Application().Title = "Тест";
        // Records each box request and returns answer_ at once, so no box waits for a person.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes_.push_back(r);
            return answer_;
        });
    }
    void TearDown() override {
        // Both answerers are global and the box answerer captures this; clearing them keeps a
        // finished fixture from being called by later tests.
        SetMessageBoxAnswerer(nullptr);
        TForm::SetModalAnswerer(nullptr);
    }
    std::unique_ptr<TForm> MakeDialog() {
        // No owner, so the unique_ptr alone decides when the form and everything it owns are
        // freed.
        auto form = std::make_unique<TForm>(nullptr);
        ReadComponent(*form, kDialog, "dialog.form");
        return form;
    }
    std::vector<MessageBoxRequest> boxes_;
    int answer_ = IDOK;
};

TEST_F(ControlsTest, AlignedChildrenShareTheClientAreaAndFollowVisibility) {
    auto form = MakeDialog();
    auto* header = FindOwned<TPanel>(*form, "Header");
    auto* bar = FindOwned<TPanel>(*form, "Bar");
    auto* body = FindOwned<TPanel>(*form, "Body");
    EXPECT_EQ(form->ClientWidth(), 300);
    // Bar is hidden and takes no room, so Header spans the full 300 and Body gets 0..300 by
    // 20..200.
    EXPECT_EQ(header->BoundsRect(), Rect(0, 0, 300, 20));
    EXPECT_EQ(body->BoundsRect(), Rect(0, 20, 300, 200));
    EXPECT_TRUE(bar->Widget()->isHidden());

    bar->Show();
    // Once shown, Bar carves its 16 pixels from the right edge (300 - 16 = 284), and Body shrinks
    // to end there.
    EXPECT_EQ(bar->BoundsRect(), Rect(284, 20, 300, 200));
    EXPECT_EQ(body->BoundsRect(), Rect(0, 20, 284, 200));

    form->SetClientWidth(400);
    // Aligned children follow a new client width: Bar moves to 400 - 16 = 384.
    EXPECT_EQ(bar->BoundsRect(), Rect(384, 20, 400, 200));

    // The form shows only what is meant to be visible.
    form->Show();
    EXPECT_TRUE(header->Showing());
    // A resize of the widget sets the client size; the form's Height adds the frame on top of the
    // 180.
    form->Widget()->resize(400, 180);  // as the user would drag it
    EXPECT_EQ(bar->BoundsRect(), Rect(384, 20, 400, 180));
    EXPECT_EQ(form->Height(), 180 + form->FrameHeight());
    // Hiding Bar gives its 16 pixels back to Body, which again reaches 400.
    bar->Hide();
    EXPECT_FALSE(bar->Showing());
    EXPECT_EQ(body->BoundsRect(), Rect(0, 20, 400, 180));
}

TEST_F(ControlsTest, ModalDialogAnswersWithTheButtonsModalResult) {
    auto form = MakeDialog();
    auto* edit = FindOwned<TEdit>(*form, "Edit1");
    auto* check = FindOwned<TCheckBox>(*form, "Check");
    int changes = 0;
    int clicks = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    check->OnClick = [&](TObject*) { ++clicks; };
    // The answerer takes the user's place while ShowModal runs. It makes one text change and one
    // check-box click, then clicks OK, whose ModalResult 1 ends the loop as mrOk.
    TForm::SetModalAnswerer([&](TForm& shown) {
        EXPECT_TRUE(shown.Modal());
        FindOwned<TEdit>(shown, "Edit1")->SetText("2048");
        FindOwned<TCheckBox>(shown, "Check")->PerformClick();
        FindOwned<TButton>(shown, "OkButton")->PerformClick();
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(edit->Text(), "2048");
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(form->Visible());

    // Left without an answer: cancelled.
    TForm::SetModalAnswerer([](TForm&) {});
    // The same form can be shown modally again; an answerer that closes nothing leaves the result
    // mrCancel.
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

// Ok is the Default button (ModalResult 1) and Cancel the Cancel button (ModalResult 2), so Return
// and Escape pick between them.
constexpr const char* kOkCancel = R"(
Dlg : TForm {
  Caption = "Порт"
  ClientWidth = 200  ClientHeight = 100
  Edit1 : TEdit { Left = 8  Top = 8  Width = 100  Height = 21 }
  Ok : TButton { Left = 8  Top = 60  Width = 75  Height = 25  Caption = "OK"  Default = True  ModalResult = 1 }
  Cancel : TButton { Left = 100  Top = 60  Width = 75  Height = 25  Caption = "Отмена"  Cancel = True  ModalResult = 2 }
}
)";

// A close check that throws is shown, and the dialog stays with the user:
// the failure is not taken for OK.
TEST_F(ControlsTest, ACloseCheckThatFailsKeepsTheModalDialogOpen) {
    Application().Reset();
    testing::ForgetEndedRuns();
    // Here each box is also really shown as a window, so that a ModalUser step can press Return on
    // it; the request is still recorded.
    SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
        boxes_.push_back(r);
        return ShowMessageBoxWindow(r);
    });
    TForm form(nullptr);
    ReadComponent(form, kOkCancel, "dlg.form");
    int checks = 0;
    // The check fails only when the dialog is closing as OK; closing with Escape passes.
    form.OnCloseQuery = [&](TObject*, bool&) {
        ++checks;
        if (form.ModalResult() == mrOk) throw std::runtime_error("Файл занят");
    };
    // The steps run in order, one per modal window as it appears. Return presses Ok, and the
    // throwing check brings up a box; Return closes the box; the dialog must still be showing;
    // Escape then cancels. That gives two checks, one box and mrCancel.
    testing::ModalUser user;
    user.Then([](QWidget& dialog) { testing::PressKey(&dialog, Qt::Key_Return); })
        .Then([](QWidget& box) { testing::PressKey(&box, Qt::Key_Return); })
        .Then([](QWidget& dialog) {
            EXPECT_TRUE(dialog.isVisible());
            testing::PressKey(&dialog, Qt::Key_Escape);
        });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(checks, 2);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].Text, "Файл занят");
}

// A test that keeps answering with a value the dialog refuses fails soon,
// instead of answering for ever.
TEST_F(ControlsTest, AModalAnswererRefusedOverAndOverFailsInsteadOfPlayingOn) {
    TForm form(nullptr);
    ReadComponent(form, kOkCancel, "dlg.form");
    // Every close is refused, so each OK click leaves the dialog up and ShowModal calls the
    // answerer again.
    form.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    int answers = 0;
    TForm::SetModalAnswerer([&](TForm& shown) {
        ++answers;
        FindOwned<TButton>(shown, "Ok")->PerformClick();
    });
    // The test expects ShowModal to give up with a logic_error after 20 answers, and to leave the
    // form neither modal nor visible.
    EXPECT_THROW(form.ShowModal(), std::logic_error);
    EXPECT_EQ(answers, 20);
    EXPECT_FALSE(form.Modal());
    EXPECT_FALSE(form.Visible());
}

TEST_F(ControlsTest, CloseAsksTheFormAndTheMainFormEndsTheProgram) {
    auto form = MakeDialog();
    form->MakeMainForm();
    bool allow = false;
    // caNone vetoes the close for as long as allow is false.
    form->OnClose = [&](TObject*, TCloseAction& action) {
        if (!allow) action = TCloseAction::caNone;
    };
    form->Show();
    // A vetoed Close leaves the form showing and the application running.
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(Application().Terminated());

    // The window frame's close button goes the same way.
    QCloseEvent closeEvent;
    // A close request from the window system goes through the same OnClose, so the veto holds
    // there too.
    QCoreApplication::sendEvent(form->Widget(), &closeEvent);
    EXPECT_TRUE(form->Visible());

    allow = true;
    // An allowed close of the main form hides it and ends the application.
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(Application().Terminated());
    Application().Run();  // returns at once: Terminate came first
    // Reset keeps the terminated state away from the tests that follow.
    Application().Reset();
}

TEST_F(ControlsTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    auto form = MakeDialog();
    auto* ok = FindOwned<TButton>(*form, "OkButton");
    int after = 0;
    ok->OnClick = [&](TObject*) {
        ++after;
        throw std::runtime_error("Деление на ноль");
    };
    // The handler throws on both clicks. Each throw becomes an error box captioned with the
    // application title, and the second click still runs the handler.
    ok->PerformClick();
    ok->PerformClick();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].Text, "Деление на ноль");
    EXPECT_EQ(boxes_[0].Caption, "Тест");
    EXPECT_EQ(boxes_[0].Flags & 0xF0, unsigned(MB_ICONERROR));
    EXPECT_EQ(after, 2);

    // From a posted message and from the idle event too.
    struct Thrower : TForm {
        using TForm::TForm;
        // Throws only for its own posted message; all others go to the form as usual.
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_USER + 1) throw std::logic_error("в сообщении");
            TForm::WndProc(m);
        }
    } thrower(nullptr);
    // The message is only queued, so its box appears once the event loop delivers it; hence the
    // wait.
    PostMessage(thrower.Widget(), WM_USER + 1, 0, 0);
    ASSERT_TRUE(testing::WaitUntil([&] { return boxes_.size() == 3; }));
    EXPECT_EQ(boxes_[2].Text, "в сообщении");
    // A throwing idle handler is reported as the fourth box and does not escape DoIdle.
    Application().OnIdle = [](TObject*, bool&) { throw std::runtime_error("в простое"); };
    Application().DoIdle();
    Application().OnIdle = nullptr;
    ASSERT_EQ(boxes_.size(), 4u);
    EXPECT_EQ(boxes_[3].Text, "в простое");
}

// A worker that posts numbered messages to a window.
class Poster : public TThread {
public:
    Poster(QObject* target, int count) : TThread("poster"), target_(target), count_(count) {}
    // Stop runs in the destructor body, before target_ and count_ are destroyed.
    ~Poster() override { Stop(); }

protected:
    void Execute() override {
        // Message i carries i as WParam and i * 10 as LParam, so the receiver can check both order
        // and payload. A terminated thread stops early.
        for (int i = 0; i < count_ && !Terminated(); ++i) PostMessage(target_, WM_USER + 2, std::uintptr_t(i), i * 10);
    }

private:
    QObject* target_;
    int count_;
};

TEST_F(ControlsTest, MessagesPostedFromAWorkerArriveInOrderOnTheWindowThread) {
    struct Receiver : TForm {
        using TForm::TForm;
        std::vector<std::pair<std::uintptr_t, std::intptr_t>> Got;
        bool OnWindowThread = true;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_USER + 2) {
                // The && keeps the flag false once any delivery runs off the application's thread.
                OnWindowThread = OnWindowThread && QThread::currentThread() == qApp->thread();
                Got.emplace_back(m.WParam, m.LParam);
                return;
            }
            TForm::WndProc(m);
        }
    } receiver(nullptr);
    Poster poster(receiver.Widget(), 200);
    // Resume starts the worker; the messages reach the form through the event loop.
    poster.Resume();
    ASSERT_TRUE(testing::WaitUntil([&] { return receiver.Got.size() == 200; }));
    // All 200 have arrived; WaitFor then waits for the worker to finish.
    poster.WaitFor();
    EXPECT_TRUE(receiver.OnWindowThread);
    // Message i must read (i, 10 * i); for example the fourth one is (3, 30).
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(receiver.Got[std::size_t(i)], std::make_pair(std::uintptr_t(i), std::intptr_t(i * 10)));
}

TEST_F(ControlsTest, HookedWindowProcedureRunsBeforeAndCanPassOn) {
    TForm form(nullptr);
    std::vector<std::string> order;
    // HookWindowProc hands over the current procedure and installs what the factory returns. This
    // hook swallows WM_USER + 3 without passing it on and sets Result to 42, which Perform
    // returns.
    form.HookWindowProc([&](TControl::WindowProcedure previous) {
        return [&order, previous](TMessage& m) {
            order.push_back("hook");
            if (m.Msg != WM_USER + 3) previous(m);
            m.Result = 42;
        };
    });
    EXPECT_EQ(form.Perform(WM_USER + 3), 42);
    EXPECT_EQ(order, std::vector<std::string>{"hook"});
}

TEST_F(ControlsTest, TimersTickThroughTheEventLoop) {
    auto form = MakeDialog();
    auto* ticker = FindOwned<TTimer>(*form, "Ticker");
    int ticks = 0;
    // An Interval is set but there is no handler yet, so the timer does not run.
    EXPECT_FALSE(ticker->Running());  // no handler yet
    ticker->SetOnTimer([&](TObject*) { ++ticks; });
    // Giving the timer a handler is enough to start it; disabling it stops it again.
    EXPECT_TRUE(ticker->Running());
    ASSERT_TRUE(testing::WaitUntil([&] { return ticks >= 2; }));
    ticker->SetEnabled(false);
    EXPECT_FALSE(ticker->Running());

    struct Clock : TForm {
        using TForm::TForm;
        std::vector<int> Fired;
        void WMTimer(int id) override { Fired.push_back(id); }
    } clock(nullptr);
    // A window timer with id 7; each tick calls WMTimer with that id.
    clock.SetTimer(7, 5);
    ASSERT_TRUE(testing::WaitUntil([&] { return !clock.Fired.empty(); }));
    // Killed before checking, so the timer stops once the test has its first tick.
    clock.KillTimer(7);
    EXPECT_EQ(clock.Fired.front(), 7);
}

TEST_F(ControlsTest, PopupMenuShowsItsItemsAndRunsTheChosenOne) {
    auto form = MakeDialog();
    auto* menu = FindOwned<TPopupMenu>(*form, "Menu1");
    EXPECT_EQ(form->PopupMenu(), menu);
    int quits = 0;
    FindOwned<TMenuItem>(*form, "Quit")->OnClick = [&](TObject*) { ++quits; };
    // Popup builds a QMenu from the items: three actions, with the "-" item turned into a
    // separator.
    menu->Popup(10, 10);
    ASSERT_NE(menu->ShownMenu(), nullptr);
    const QList<QAction*> actions = menu->ShownMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text().toStdString(), "Настройки");
    EXPECT_TRUE(actions[1]->isSeparator());
    // Triggering the third action runs the OnClick of the matching item.
    actions[2]->trigger();
    EXPECT_EQ(quits, 1);
}

TEST_F(ControlsTest, IdleEventRunsWhenAsked) {
    int idles = 0;
    Application().OnIdle = [&](TObject*, bool&) { ++idles; };
    Application().DoIdle();
    Application().OnIdle = nullptr;
    // With no handler set, DoIdle calls nothing, so the count stays at one.
    Application().DoIdle();
    EXPECT_EQ(idles, 1);
}

TEST_F(ControlsTest, CustomControlPaintsOpaqueThroughItsCanvas) {
    struct Swatch : TCustomControl {
        using TCustomControl::TCustomControl;
        int Paints = 0;
        void Paint() override {
            ++Paints;
            Canvas().Brush.Color = clRed;
            // Right and bottom lie outside the rectangle, so (4, 4) is red and (5, 5) keeps the
            // control colour.
            Canvas().FillRect(Rect(0, 0, 5, 5));
        }
    };
    TForm form(nullptr);
    auto* swatch = new Swatch(&form);
    swatch->SetParent(&form);
    swatch->SetBounds(0, 0, 10, 10);
    swatch->SetColor(clWhite);
    // grab paints the widget at once, so Paint has run exactly once before the checks.
    const QImage image = swatch->Widget()->grab().toImage();
    EXPECT_EQ(swatch->Paints, 1);
    EXPECT_EQ(FromQColor(image.pixelColor(4, 4)), clRed);
    EXPECT_EQ(FromQColor(image.pixelColor(5, 5)), clWhite);
    EXPECT_TRUE(swatch->Widget()->testAttribute(Qt::WA_OpaquePaintEvent));
}

// A control composing itself off-screen lends its picture instead: its
// client part is shown over the control's colour, and Paint is not asked.
TEST_F(ControlsTest, ALentPictureShowsItsClientPartOverTheControlsColour) {
    struct Composer : TCustomControl {
        using TCustomControl::TCustomControl;
        QImage Picture;
        bool Throw = false;
        int Paints = 0;
        // A non-null picture is used in place of Paint; Throw makes composing fail.
        const QImage* ComposePicture() override {
            if (Throw) throw std::runtime_error("compose");
            return &Picture;
        }
        void Paint() override { ++Paints; }
    };
    struct Case {
        const char* what;
        QSize picture;
        bool fails;
        // A point with x of -1 means there is no such pixel to check in that case.
        QPoint red, white;  // a pixel of the picture, one of the colour (-1: none)
        int boxes;
    } const cases[] = {
        {"smaller than the control", {5, 5}, false, {4, 4}, {5, 5}, 0},
        {"larger: cut at the edge", {20, 20}, false, {9, 9}, {-1, -1}, 0},
        {"none", {0, 0}, false, {-1, -1}, {0, 0}, 0},
        {"failing: the colour alone and one box", {10, 10}, true, {-1, -1}, {9, 9}, 1},
    };
    // Take a 10 by 10 control. A 5 by 5 picture leaves (5, 5) white; a 20 by 20 one is cut, so (9,
    // 9) is red; an empty picture shows only the colour; a failing compose shows the colour and
    // raises one box.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        int boxes = 0;
        // Counts boxes for this case alone; the comma makes the lambda return IDOK.
        SetMessageBoxAnswerer([&](const MessageBoxRequest&) { return ++boxes, IDOK; });
        TForm form(nullptr);
        auto* composer = new Composer(&form);
        composer->SetParent(&form);
        composer->SetBounds(0, 0, 10, 10);
        composer->SetColor(clWhite);
        // An empty size gives a null QImage; fill leaves it as it is.
        composer->Picture = k.picture.isEmpty() ? QImage() : QImage(k.picture, QImage::Format_RGB32);
        composer->Picture.fill(Qt::red);
        composer->Throw = k.fails;
        const QImage image = composer->Widget()->grab().toImage();
        // Cleared right after the grab, so a later case cannot count this one's boxes.
        SetMessageBoxAnswerer(nullptr);
        EXPECT_EQ(composer->Paints, 0);
        EXPECT_EQ(boxes, k.boxes);
        if (k.red.x() >= 0) {
            EXPECT_EQ(FromQColor(image.pixelColor(k.red)), clRed);
        }
        if (k.white.x() >= 0) {
            EXPECT_EQ(FromQColor(image.pixelColor(k.white)), clWhite);
        }
    }
}

TEST_F(ControlsTest, MessageBoxesWithoutAnAnswererUseTheirDefaultWhereNobodySees) {
    SetMessageBoxAnswerer(nullptr);
    // With no answerer the default button answers: the first one (IDYES) for MB_YESNO, and the
    // second (IDNO) once MB_DEFBUTTON2 is given.
    EXPECT_EQ(MessageBox(nullptr, "Выход... Уверены?", "Тест", MB_YESNO | MB_ICONWARNING), IDYES);
    EXPECT_EQ(MessageBox(nullptr, "?", "Тест", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "!", "Тест", MB_OK), IDOK);
}

TEST(TrayTest, TipIsCutAtTheShellsLimitInWholeCharacters) {
    std::string tip = "ДЛК-клиент\rподключено модемов: 10";
    // A short tip is passed on unchanged.
    EXPECT_EQ(TrayTipText(tip), tip);
    std::string longTip(70, 'x');
    // 70 single-byte characters are cut to 63.
    EXPECT_EQ(TrayTipText(longTip).size(), 63u);
    std::string cyrillic;
    for (int i = 0; i < 70; ++i) cyrillic += "ж";
    // Each "ж" takes two bytes in UTF-8, so the cut keeps 63 whole characters (126 bytes) and
    // never splits one.
    EXPECT_EQ(TrayTipText(cyrillic).size(), 63u * 2);
    TrayRecorder tray;
    // The recorder stores the tip after the same cut.
    tray.Add(nullptr, 0x401, "MAINICON", QIcon(), cyrillic);
    EXPECT_EQ(tray.Tip.size(), 126u);
}

}  // namespace
}  // namespace dlk

namespace dlk {
namespace {

// A window with a main menu: one top item holding two items, the first of them checked.
constexpr const char* kEditorWindow = R"(
Editor : TForm {
  ClientWidth = 320
  ClientHeight = 200
  Menu = @MainMenu1
  Body : TPanel { Align = alClient }
  MainMenu1 : TMainMenu {
    View : TMenuItem {
      Caption = "Вид"
      ByClient : TMenuItem { Caption = "По клиенту"  Checked = True }
      All : TMenuItem { Caption = "Все" }
    }
  }
}
)";

TEST_F(ControlsTest, MainMenuBarFollowsItsItemsAndTakesItsRowFromTheClientArea) {
    TForm form(nullptr);
    ReadComponent(form, kEditorWindow, "editor.form");
    // The main menu shows up as a QMenuBar child of the form's widget.
    auto* bar = form.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* view = bar->actions()[0]->menu();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->actions().size(), 2);
    EXPECT_TRUE(view->actions()[0]->isChecked());
    EXPECT_FALSE(view->actions()[1]->isChecked());
    // The bar takes its row out of the client area: Body's Top equals the bar's height.
    EXPECT_EQ(FindOwned<TPanel>(form, "Body")->Top(), bar->sizeHint().height());

    // Checks set on the items show up in the bar's actions.
    FindOwned<TMenuItem>(form, "ByClient")->SetChecked(false);
    FindOwned<TMenuItem>(form, "All")->SetChecked(true);
    view = bar->actions()[0]->menu();
    EXPECT_FALSE(view->actions()[0]->isChecked());
    EXPECT_TRUE(view->actions()[1]->isChecked());

    int picks = 0;
    FindOwned<TMenuItem>(form, "All")->OnClick = [&](TObject*) { ++picks; };
    view->actions()[1]->trigger();
    EXPECT_EQ(picks, 1);

    // An item that changes the menu from its own click.
    auto* byClient = FindOwned<TMenuItem>(form, "ByClient");
    // The handler flips its own item during the click. ByClient starts unchecked here, ends
    // checked, and the action must show the same state.
    byClient->OnClick = [byClient](TObject*) { byClient->SetChecked(!byClient->Checked()); };
    QAction* own = view->actions()[0];
    own->trigger();
    EXPECT_TRUE(byClient->Checked());
    EXPECT_TRUE(own->isChecked());

    // A freed item leaves the bar; the rest is rebuilt once the event loop turns.
    delete FindOwned<TMenuItem>(form, "All");
    EXPECT_FALSE(view->actions()[1]->isVisible());
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->actions().size(), 1);
    view = bar->actions()[0]->menu();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->actions().size(), 1);

    // A top item without items is a command on the bar itself.
    auto* help = new TMenuItem(&form);
    help->SetCaption("Справка");
    int helps = 0;
    help->OnClick = [&](TObject*) { ++helps; };
    FindOwned<TMainMenu>(form, "MainMenu1")->Items().Add(help);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[1]->menu(), nullptr);
    bar->actions()[1]->trigger();
    EXPECT_EQ(helps, 1);
}

}  // namespace
}  // namespace dlk

namespace dlk {
namespace {

// Alt enters the bar at its first item and the arrows walk it; the item the
// keys are on is drawn highlighted, so a keyboard user sees where Enter goes.
TEST_F(ControlsTest, AltHighlightsTheBarsFirstItemAndTheArrowsMoveTheHighlight) {
    TForm form(nullptr);
    ReadComponent(form, R"(
Wnd : TForm {
  ClientWidth = 300  ClientHeight = 100
  Menu = @MainMenu1
  Edit1 : TEdit { Left = 8  Top = 40  Width = 100  Height = 21 }
  MainMenu1 : TMainMenu {
    Add : TMenuItem { Caption = "добавить" }
    Change : TMenuItem { Caption = "изменить" }
  }
}
)",
                  "wnd.form");
    form.Show();
    form.Widget()->activateWindow();  // keys reach the bar through the window system's focus window
    ASSERT_TRUE(testing::WaitUntil([&] { return QGuiApplication::focusWindow() == form.Widget()->windowHandle(); }));
    auto* bar = form.Widget()->findChild<QMenuBar*>();
    // Grabs the bar and counts the pixels of one item's rectangle that match the palette's
    // Highlight colour. More than half counts as highlighted. QRect's right and bottom are
    // inclusive, hence the <= loops.
    const auto highlighted = [bar](int item) {
        const QImage image = bar->grab().toImage();
        const QRect r = bar->actionGeometry(bar->actions()[item]);
        const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) count += image.pixel(x, y) == highlight;
        return count > r.width() * r.height() / 2;
    };
    EXPECT_FALSE(highlighted(0));
    // Alt makes the first action active and draws it highlighted; Right moves both to the second.
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_Alt);
    EXPECT_EQ(bar->activeAction(), bar->actions()[0]);
    EXPECT_TRUE(highlighted(0));
    EXPECT_FALSE(highlighted(1));
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_Right);
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(highlighted(1));
    // Escape leaves the bar, and no item stays highlighted.
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_Escape);  // out of the bar, nothing drawn
    EXPECT_FALSE(highlighted(1));
}

TEST_F(ControlsTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
    TForm form(nullptr);
    ReadComponent(form, R"(
Dlg : TForm {
  ClientWidth = 200  ClientHeight = 100
  Edit1 : TEdit { Left = 8  Top = 8  Width = 100  Height = 21 }
  Ok : TButton { Left = 8  Top = 60  Width = 75  Height = 25  Caption = "OK"  Default = True  ModalResult = 1 }
  Cancel : TButton { Left = 100  Top = 60  Width = 75  Height = 25  Caption = "Отмена"  Cancel = True  ModalResult = 2 }
}
)",
                  "dlg.form");
    int okClicks = 0;
    int cancelClicks = 0;
    FindOwned<TButton>(form, "Ok")->OnClick = [&](TObject*) { ++okClicks; };
    FindOwned<TButton>(form, "Cancel")->OnClick = [&](TObject*) { ++cancelClicks; };
    form.Show();
    auto* edit = FindOwned<TEdit>(form, "Edit1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit->Widget(), &enter);  // the edit leaves it to the window
    EXPECT_EQ(okClicks, 1);
    // Return clicked the Default button and set the form's ModalResult without closing anything.
    EXPECT_EQ(form.ModalResult(), mrOk);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(edit->Widget(), &escape);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(form.ModalResult(), mrCancel);

    // A focused button is the one Enter presses, and it wears the frame.
    QApplication::setActiveWindow(form.Widget());
    auto* cancel = FindOwned<TButton>(form, "Cancel");
    // QPushButton::isDefault tells which button wears the default frame.
    const auto framed = [&](const char* name) {
        return static_cast<QPushButton*>(FindOwned<TButton>(form, name)->Widget())->isDefault();
    };
    EXPECT_TRUE(framed("Ok"));
    // Focusing Cancel moves the frame to it, and Return then clicks Cancel rather than Ok.
    cancel->SetFocus();
    ASSERT_TRUE(testing::WaitUntil([&] { return cancel->Focused(); }));
    EXPECT_TRUE(framed("Cancel"));
    EXPECT_FALSE(framed("Ok"));
    QCoreApplication::sendEvent(cancel->Widget(), &enter);
    EXPECT_EQ(cancelClicks, 2);
    EXPECT_EQ(okClicks, 1);

    // Without such buttons the keys reach the window's own handler.
    TForm plain(nullptr);
    int keys = 0;
    plain.OnKeyDown = [&](TObject*, int& key, TShiftState) { keys += key == VK_RETURN; };
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(plain.Widget(), &again);
    EXPECT_EQ(keys, 1);
}

}  // namespace
}  // namespace dlk

namespace dlk {
namespace {

TEST_F(ControlsTest, WindowPlacementRoundTripsThroughTheWidget) {
    TForm form(nullptr);
    form.SetBounds(30, 40, 300, 200);
    form.Show();
    ASSERT_TRUE(testing::WaitUntil([&] { return form.Widget()->isVisible(); }));
    // Moving the widget 5 to the right should move the form from Left 30 to 35; the change arrives
    // asynchronously.
    form.Widget()->move(form.Widget()->pos() + QPoint(5, 0));  // pos() includes whatever frame there is
    // Waits at most 500 for Left to change; on failure the message prints the form's and the
    // widget's x.
    ASSERT_TRUE(testing::WaitUntil([&] { return form.Left() == 35; }, 500))
        << form.Left() << " " << form.Widget()->geometry().x() << " " << form.Widget()->x();
    EXPECT_EQ(form.Top(), 40);
    EXPECT_EQ(form.BoundsRect(), Bounds(35, 40, 300, 200));
}

}  // namespace
}  // namespace dlk

namespace dlk {
namespace {

TEST_F(ControlsTest, WheelNotchesReachTheWheelEvents) {
    TForm form(nullptr);
    form.SetClientWidth(100);
    form.SetClientHeight(100);
    std::vector<std::string> turns;
    form.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint p, bool& handled) {
        turns.push_back("down " + std::to_string(p.X));
        handled = true;
    };
    form.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
        turns.push_back("up");
        handled = true;
    };
    // Sends a vertical wheel turn of delta at (10, 20). -120 should reach OnMouseWheelDown with X
    // = 10, +120 OnMouseWheelUp, and 0 neither.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 20), QPointF(10, 20), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form.Widget(), &e);
    };
    wheel(-120);
    wheel(120);
    wheel(0);
    EXPECT_EQ(turns, (std::vector<std::string>{"down 10", "up"}));
}

}  // namespace
}  // namespace dlk

namespace dlk {
namespace {

// Takes Ctrl+Tab and Alt+P, as a page control does.
class TKeyTaker : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Every key and char the window has offered, in the order they came.
    std::vector<std::string> Got;
    bool DialogKey(int key, TShiftState shift) override {
        // Records the key code and whether Shift was down, and claims every key it is offered.
        Got.push_back("key " + std::to_string(key) + ((shift & ssShift) ? " shift" : ""));
        return true;
    }
    bool DialogChar(int charCode, TShiftState) override {
        // Only the character 'P' is claimed; any other goes back to normal handling.
        if (charCode != 'P') return false;
        Got.push_back("char P");
        return true;
    }
};

TEST_F(ControlsTest, WindowOffersCtrlTabAndAltLettersBeforeFocusAndAltShowsCues) {
    auto form = MakeDialog();
    auto* taker = new TKeyTaker(form.get());
    taker->SetParent(form.get());
    std::vector<unsigned> seen;
    // Passes each message on first, then records its number, so the test can tell the form got
    // WM_UPDATEUISTATE.
    form->HookWindowProc([&seen](TControl::WindowProcedure previous) {
        return [&seen, previous](TMessage& m) {
            previous(m);
            seen.push_back(m.Msg);
        };
    });
    form->Show();
    auto* edit = FindOwned<TEdit>(*form, "Edit1");
    edit->SetFocus();
    ASSERT_TRUE(testing::WaitUntil([&] { return edit->Focused(); }));

    // Sent to the focused edit, but the window offers the keys to its controls first, and the
    // taker claims them.
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit->Widget(), &ctrlTab);
    QKeyEvent ctrlShiftTab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(edit->Widget(), &ctrlShiftTab);
    // Characters arrive as typed: the capital needs Shift.
    QKeyEvent altP(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier, "P");
    QCoreApplication::sendEvent(edit->Widget(), &altP);
    // Alt+q is offered as a char and refused, so nothing is recorded for it.
    QKeyEvent altQ(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, "q");
    QCoreApplication::sendEvent(edit->Widget(), &altQ);
    EXPECT_EQ(taker->Got, (std::vector<std::string>{"key 9", "key 9 shift", "char P"}));
    // The claimed keys did not move the focus away from the edit.
    EXPECT_TRUE(edit->Focused());

    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    // Pressing Alt makes the window update its UI state; the hook records the WM_UPDATEUISTATE
    // message.
    QCoreApplication::sendEvent(edit->Widget(), &alt);
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_UPDATEUISTATE), seen.end());
}

TEST_F(ControlsTest, ScreenListsTheLivingWindows) {
    const int before = Screen().FormCount();
    auto a = std::make_unique<TForm>(nullptr);
    auto b = std::make_unique<TForm>(nullptr);
    // Each new form is added at the end of the list.
    ASSERT_EQ(Screen().FormCount(), before + 2);
    EXPECT_EQ(Screen().Forms(before + 1), b.get());
    a.reset();
    // Freeing a takes it out of the list, and b moves down one place.
    ASSERT_EQ(Screen().FormCount(), before + 1);
    EXPECT_EQ(Screen().Forms(before), b.get());
}

}  // namespace
}  // namespace dlk

namespace dlk {
namespace {

TEST_F(ControlsTest, FormWrittenBackReadsAsTheSameWindow) {
    auto first = MakeDialog();
    FindOwned<TCheckBox>(*first, "Check")->SetChecked(true);
    TFont bold = FindOwned<TPanel>(*first, "Header")->Font();
    bold.Style = fsBold;
    bold.Color = clRed;
    FindOwned<TPanel>(*first, "Header")->SetFont(bold);
    // Written after changing the check box and Header's font, so the text holds more than the
    // description's own values.
    const std::string text = WriteComponent(*first);

    TForm second(nullptr);
    ReadComponent(second, text, "written.form");
    // A second write of the read form gives the same text: the round trip is stable.
    EXPECT_EQ(WriteComponent(second), text);
    EXPECT_EQ(second.ClientWidth(), 300);
    EXPECT_EQ(second.PopupMenu(), FindOwned<TPopupMenu>(second, "Menu1"));
    EXPECT_TRUE(FindOwned<TCheckBox>(second, "Check")->Checked());
    EXPECT_EQ(FindOwned<TCheckBox>(second, "Check")->Parent(), FindOwned<TPanel>(second, "Body"));
    EXPECT_EQ(FindOwned<TEdit>(second, "Edit1")->Text(), "1025");
    EXPECT_EQ(FindOwned<TButton>(second, "OkButton")->ModalResult, mrOk);
    EXPECT_EQ(FindOwned<TPanel>(second, "Header")->Font().Style, fsBold);
    EXPECT_EQ(FindOwned<TPanel>(second, "Header")->Font().Color, clRed);
    // Bar stays hidden after the round trip, just as the original description set it.
    EXPECT_TRUE(FindOwned<TPanel>(second, "Bar")->Widget()->isHidden());
    EXPECT_EQ(FindOwned<TTimer>(second, "Ticker")->Interval(), 10);
    EXPECT_EQ(FindOwned<TMenuItem>(second, "Quit")->Caption(), "Выход");
    // Values are written as the description would state them: an enum name, and a set in brackets.
    EXPECT_NE(text.find("Align = alClient"), std::string::npos);
    EXPECT_NE(text.find("Font.Style = [fsBold]"), std::string::npos);
}

}  // namespace
}  // namespace dlk
