/*
 * Drives the editor's main window end to end through its menu items, list clicks and double
 * clicks, and checks what the lists show and the bytes written to the account files. Each test
 * opens the window over a temporary folder holding three clients and three modems. It queues one
 * script for each dialog it expects and one answer for each message box, then usually closes the
 * window and answers the save question. SetUp installs both answerers and TearDown removes them,
 * so the queues and records belong to one test only.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QTableWidget>
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/application/message_box.h"
#include "platform/testing/fifo_in_place.h"
#include "server_edit/app/tests/qt_app.h"
#include "server_edit/app/unit1.h"
#include "server_edit/app/unit2.h"
#include "server_edit/app/unit3.h"
#include "server_edit/app/unit4.h"
#include "server_edit/core/account_files.h"
#include "server_edit/core/tests/account_fixtures.h"

namespace dlk::server_edit {
namespace {

using dlk::testing::TempFolder;
using testing::Concat;
using testing::MakeClient;
using testing::MakeModem;
using testing::ThreeOfEach;
using Bytes = std::vector<std::uint8_t>;

// The main window over a folder of account files, with a scripted user: each
// dialog that opens runs the next script, each message box takes the next
// answer (and is recorded).
class EditorWindowTest : public ::testing::Test {
protected:
    // The files are written before any window exists, and both hooks are installed before Open, so
    // boxes raised while the window loads its files are recorded too.
    void SetUp() override {
        dlk::testing::EnsureApplication();
        accounts.WriteTo(folder);

        // Every box is recorded before it is answered. With no queued answer, the box gets the
        // default answer for its flags, so a test that queues nothing still runs on.
        SetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            if (answers.empty()) return DefaultAnswer(r.Flags);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // Each modal dialog is recorded with the bounds it has when shown, which the centring
        // check reads. The dialog is then handed to the next script, which ends it through its own
        // buttons.
        TForm::SetModalAnswerer([this](TForm& shown) {
            shownDialogs.push_back(&shown);
            placements.push_back(shown.BoundsRect());
            if (dialogs.empty()) {
                // A dialog with no script fails the test and is left to the script queue's
                // silence, without a button being pressed.
                ADD_FAILURE() << "unexpected dialog " << shown.Caption();
                return;
            }
            // The script is taken off the queue before it runs, so a dialog opened from inside a
            // script is matched with the next script rather than this one.
            auto script = dialogs.front();
            dialogs.pop_front();
            script(shown);
        });
    }

    // The form is deleted while both hooks are still installed, so anything it shows while closing
    // is still answered. The hooks are cleared after that, so no later test reaches this fixture's
    // captures.
    void TearDown() override {
        delete form;
        SetMessageBoxAnswerer(nullptr);
        TForm::SetModalAnswerer(nullptr);
        // A script still queued means the test expected a dialog that the code never opened.
        EXPECT_TRUE(dialogs.empty()) << "dialogs scripted but never shown";
    }

    // Makes the window the main form, shows and activates it, then runs pending events so the
    // lists are laid out before ItemRect or a click uses their rows.
    void Open() {
        form = new TForm1(nullptr, folder.path());
        form->MakeMainForm();
        form->Show();
        form->Widget()->activateWindow();
        QApplication::processEvents();
    }

    // Column 0 is an item's caption, and column n is its sub-item n-1. at throws if a row has
    // fewer sub-items than that.
    std::vector<std::string> Column(TListView& view, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < view.ItemCount(); ++i) {
            TListItem* item = view.Item(i);
            texts.push_back(column == 0 ? item->Caption() : item->SubItems().at(std::size_t(column - 1)));
        }
        return texts;
    }

    // Mouse events go to the table's viewport, so row points are mapped from the list widget's
    // coordinates into it.
    QWidget* Viewport(TListView& view) { return static_cast<QTableWidget*>(view.Widget())->viewport(); }
    QPoint RowPoint(TListView& view, int row) {
        const TRect r = view.ItemRect(row);
        // The point is 20 pixels in from the row's left edge, at its vertical middle.
        return Viewport(view)->mapFrom(view.Widget(), QPoint(r.Left + 20, (r.Top + r.Bottom) / 2));
    }
    // The tests use this point, 4 pixels above the viewport's bottom, as empty space below the
    // rows.
    QPoint EmptyPoint(TListView& view) { return QPoint(20, Viewport(view)->height() - 4); }
    void ClickRow(TListView& view, int row) { testing::Click(Viewport(view), RowPoint(view, row)); }
    void ClickEmpty(TListView& view) { testing::Click(Viewport(view), EmptyPoint(view)); }
    void DoubleClickAt(TListView& view, QPoint at) {
        // The cursor is moved there too, so a handler that reads the cursor position rather than
        // the event finds the same point.
        QCursor::setPos(Viewport(view)->mapToGlobal(at));
        testing::DoubleClick(Viewport(view), at);
    }

    // Chooses an item from the window's menu bar, as the user would.
    void Choose(TMenuItem* item) {
        // The item must have an action in the menu bar and the action must be enabled. Otherwise
        // the test stops here instead of triggering nothing.
        QAction* action = form->MainMenu1->ActionOf(item);
        ASSERT_NE(action, nullptr) << item->Caption();
        ASSERT_TRUE(action->isEnabled()) << item->Caption();
        // The trigger runs the item's handler while Choose waits, so any dialog it opens has
        // already run its script when Choose returns.
        action->trigger();
    }

    void CloseWindow() { form->Close(); }

    TempFolder folder;
    ThreeOfEach accounts;
    // These are references into accounts, so expected file contents are built from the same
    // records the folder was filled from.
    std::vector<AccountRecordBytes>& clients = accounts.clients;
    std::vector<AccountRecordBytes>& modems = accounts.modems;
    // Deleted in TearDown. The FIFO test deletes and nulls it itself between openings.
    TForm1* form = nullptr;
    // Consumed in order, one per modal dialog shown.
    std::deque<std::function<void(TForm&)>> dialogs;
    // Consumed in order, one per message box. An empty queue falls back to the default answer.
    std::deque<int> answers;
    std::vector<MessageBoxRequest> boxes;
    // Every dialog shown and its bounds at showing, index for index.
    std::vector<TForm*> shownDialogs;
    std::vector<TRect> placements;
};

// Opening selects the first row of each list. Closing with nothing changed asks nothing and leaves
// the users file as the fixture wrote it.
TEST_F(EditorWindowTest, OpensWithBothListsTheirFirstRowsAndThePortItem) {
    Open();
    EXPECT_EQ(form->Caption(), "Редактирование ДЛК-сервера");
    EXPECT_EQ(form->Width(), 640);
    EXPECT_EQ(form->Height(), 418);
    EXPECT_EQ(Column(*form->ListView1, 0), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Column(*form->ListView1, 3), (std::vector<std::string>{"работает", "работает", "выключен"}));
    EXPECT_EQ(Column(*form->ListView2, 1),
              (std::vector<std::string>{"111111111111111", "222222222222222", "333333333333333"}));
    EXPECT_EQ(form->ListView1->Selected(), form->ListView1->Item(0));
    EXPECT_EQ(form->ListView2->Selected(), form->ListView2->Item(0));
    EXPECT_EQ(form->ListView2->Height(), 176);
    // The modem list starts directly below the splitter.
    EXPECT_EQ(form->ListView2->Top(), form->Splitter1->Top() + form->Splitter1->Height());

    QAction* port = form->MainMenu1->ActionOf(form->N6);
    EXPECT_TRUE(port->isEnabled());
    // The item's text carries the port read from the server file.
    EXPECT_EQ(port->text().toStdString(), "порт сервера: 8000");
    QAction* all = form->MainMenu1->ActionOf(form->N7);
    EXPECT_TRUE(all->isChecked());
    EXPECT_TRUE(boxes.empty());

    CloseWindow();  // nothing changed: nothing asked, nothing written
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(folder.Read(kUsersFileName), Concat(clients));
}

TEST_F(EditorWindowTest, AddingAClientRefusesADuplicateIdAndSavesOnYes) {
    Open();
    // A client row is selected first, yet the new-client dialog still opens with empty fields.
    ClickRow(*form->ListView1, 1);
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm2&>(shown);
        EXPECT_EQ(d.Caption(), "новый клиент");
        EXPECT_EQ(d.Edit2->Text(), "");
        EXPECT_FALSE(d.Label3->Visible());
        // Fields out of Tab's round still take the focus from a click.
        EXPECT_EQ(d.Edit1->Widget()->focusPolicy(), Qt::ClickFocus);
        EXPECT_EQ(d.CheckBox1->Widget()->focusPolicy(), Qt::ClickFocus);
        EXPECT_EQ(d.Button1->Widget()->focusPolicy(), Qt::StrongFocus);
        EXPECT_GT(d.Label1->Width(), 100);  // sized to its text
        EXPECT_GT(d.Label1->Height(), 8);
        d.Edit1->SetText("Дельта");
        // beta is an ID already in use, so OK must show the warning label and keep the dialog open
        // with the ID selected.
        d.Edit2->SetText("beta");
        d.Edit3->SetText("pd");
        d.CheckBox1->SetChecked(true);
        d.Button1->PerformClick();
        EXPECT_TRUE(d.Label3->Visible());
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_EQ(d.Widget()->focusWidget(), d.Edit2->Widget());
        EXPECT_EQ(static_cast<QLineEdit*>(d.Edit2->Widget())->selectedText(), "beta");
        // Editing the ID hides the warning again before the second OK.
        d.Edit2->SetText("delta");
        EXPECT_FALSE(d.Label3->Visible());
        d.Button1->PerformClick();
    });
    Choose(form->N1);
    // The new client is appended last and becomes the selection.
    EXPECT_EQ(Column(*form->ListView1, 1), (std::vector<std::string>{"alpha", "beta", "gamma", "delta"}));
    EXPECT_EQ(form->ListView1->Selected(), form->ListView1->Item(3));

    // Centred over the main window, outer sizes (a shown window may sit a
    // pixel or two off where it was put, as the window system places it).
    const TRect main = form->BoundsRect();
    const TRect dialog = placements.at(0);
    EXPECT_NEAR(dialog.Left, main.Left + (main.Width() - dialog.Width()) / 2, 2);
    EXPECT_NEAR(dialog.Top, main.Top + (main.Height() - dialog.Height()) / 2, 2);

    // Answering Yes to the save question writes all three files. The expected record is built with
    // the record class, so the bytes can be compared exactly.
    answers = {IDYES};
    CloseWindow();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Сохранить изменения?");
    EXPECT_EQ(boxes[0].Caption, "Выход из программы");
    EXPECT_EQ(boxes[0].Flags, unsigned(MB_YESNOCANCEL | MB_ICONWARNING));
    ClientRecord added;
    added.SetId("delta");
    added.SetPassword("pd");
    added.SetName("\xC4\xE5\xEB\xFC\xF2\xE0");  // Дельта in code page 1251
    added.SetDisabled(true);
    // The added record follows the three fixture records unchanged, and the modems file keeps the
    // fixture bytes.
    EXPECT_EQ(folder.Read(kUsersFileName), Concat({clients[0], clients[1], clients[2], added.Bytes}));
    EXPECT_EQ(folder.Read(kModemsFileName), Concat(modems));
    EXPECT_EQ(folder.Read(kServerFileName), (Bytes{0x5A, 0x40, 0x1F}));
}

TEST_F(EditorWindowTest, FilterFollowsTheClientAndAModemAddedUnderItBelongsToIt) {
    Open();
    // Choosing N7 unchecks it, and the modem list then shows only the selected client's modem.
    Choose(form->N7);
    EXPECT_FALSE(form->MainMenu1->ActionOf(form->N7)->isChecked());
    EXPECT_EQ(Column(*form->ListView2, 0), (std::vector<std::string>{"m2"}));  // alpha's
    ClickRow(*form->ListView1, 1);
    EXPECT_EQ(Column(*form->ListView2, 0), (std::vector<std::string>{"m1", "m3"}));

    // With no modem selected, the new-modem dialog still takes its owner from the selected client
    // and shows that owner disabled.
    ClickEmpty(*form->ListView2);
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm3&>(shown);
        EXPECT_EQ(d.Caption(), "новый модем");
        EXPECT_EQ(d.Edit2->Text(), "beta");
        EXPECT_FALSE(d.Edit2->Enabled());
        d.Edit1->SetText("m4");
        // Five digits is too short, and the label asks for exactly 15.
        d.Edit3->SetText("44444");
        d.Button1->PerformClick();
        EXPECT_TRUE(d.Label4->Visible());
        EXPECT_EQ(d.Label4->Caption(), "- нужно ровно 15 цифр");
        // Fifteen digits, but m1 already has this IMEI.
        d.Edit3->SetText("111111111111111");
        EXPECT_FALSE(d.Label4->Visible());
        d.Button1->PerformClick();
        EXPECT_EQ(d.Label4->Caption(), "- модем с таким IMEI уже есть");
        EXPECT_EQ(d.Widget()->focusWidget(), d.Edit3->Widget());
        d.Edit3->SetText("444444444444444");
        d.Button1->PerformClick();
    });
    Choose(form->N1);
    EXPECT_EQ(Column(*form->ListView2, 0), (std::vector<std::string>{"m1", "m3", "m4"}));
    // Column 2 is the owner, and all three now belong to beta.
    EXPECT_EQ(Column(*form->ListView2, 2), (std::vector<std::string>{"beta", "beta", "beta"}));

    answers = {IDNO};
    CloseWindow();
    // Only the save question reached a box. The dialog's refusals were shown in its own label.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(folder.Read(kModemsFileName), Concat(modems));  // No writes nothing
}

TEST_F(EditorWindowTest, ChangingAClientIdCarriesItToItsModems) {
    Open();
    ClickRow(*form->ListView1, 1);
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm2&>(shown);
        EXPECT_EQ(d.Caption(), "свойства клиент");
        EXPECT_EQ(d.Edit2->Text(), "beta");
        EXPECT_EQ(d.Edit3->Text(), "pb");
        EXPECT_EQ(d.Edit1->Text(), "Beta");
        d.Edit2->SetText("B2");
        d.Button1->PerformClick();
    });
    Choose(form->N3);
    // m1 and m3 belonged to beta, so their owner column shows the new ID, while m2 stays with
    // alpha.
    EXPECT_EQ(Column(*form->ListView2, 2), (std::vector<std::string>{"B2", "alpha", "B2"}));

    answers = {IDYES};
    CloseWindow();
    ClientRecord changed{clients[1]};
    changed.SetId("B2");
    ModemRecord m1{modems[0]}, m3{modems[2]};
    m1.SetOwnerId("B2");
    m3.SetOwnerId("B2");
    EXPECT_EQ(folder.Read(kUsersFileName), Concat({clients[0], changed.Bytes, clients[2]}));
    // The rename is written into each owned modem record in its original place in the file.
    EXPECT_EQ(folder.Read(kModemsFileName), Concat({m1.Bytes, modems[1], m3.Bytes}));
}

TEST_F(EditorWindowTest, DeletingAClientWithItsModemsAndThenAModem) {
    Open();
    ClickRow(*form->ListView1, 1);
    // Yes to deleting the client's modems too, so m1 and m3 go with beta.
    answers = {IDYES};
    Choose(form->N2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "Удаление клиента");
    EXPECT_EQ(boxes[0].Text, "Удалить также модемы,\rсвязанные с этим клиентом\rесли такие имеются?");
    EXPECT_EQ(Column(*form->ListView1, 0), (std::vector<std::string>{"Alpha", "Gamma"}));
    // After the deletion no client is selected, and the modem list keeps only alpha's m2.
    EXPECT_EQ(form->ListView1->Selected(), nullptr);
    EXPECT_EQ(Column(*form->ListView2, 0), (std::vector<std::string>{"m2"}));

    ClickRow(*form->ListView2, 0);
    // Cancel to the first confirmation keeps the modem. OK to the second one deletes it.
    answers = {IDCANCEL, IDOK};
    Choose(form->N2);
    EXPECT_EQ(Column(*form->ListView2, 0), (std::vector<std::string>{"m2"}));
    Choose(form->N2);
    EXPECT_EQ(boxes.back().Caption, "Удаление модема");
    EXPECT_EQ(boxes.back().Text, "Уверены?");
    EXPECT_TRUE(Column(*form->ListView2, 0).empty());

    answers = {IDYES};
    CloseWindow();
    EXPECT_EQ(folder.Read(kUsersFileName), Concat({clients[0], clients[2]}));
    // With every modem deleted, the modems file is written empty.
    EXPECT_TRUE(folder.Read(kModemsFileName).empty());
}

TEST_F(EditorWindowTest, DoubleClicksChangeARowOrAddBelowTheRows) {
    Open();
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm2&>(shown);
        EXPECT_EQ(d.Caption(), "свойства клиент");
        EXPECT_EQ(d.Edit2->Text(), "gamma");
        EXPECT_TRUE(d.CheckBox1->Checked());
        // Button2 closes the dialog without changes.
        d.Button2->PerformClick();
    });
    DoubleClickAt(*form->ListView1, RowPoint(*form->ListView1, 2));
    dialogs.push_back([](TForm& shown) {
        EXPECT_EQ(dynamic_cast<TForm2&>(shown).Caption(), "новый клиент");
        dynamic_cast<TForm2&>(shown).Button2->PerformClick();
    });
    // A double-click below the rows opens the client dialog in its new-client mode.
    DoubleClickAt(*form->ListView1, EmptyPoint(*form->ListView1));
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm3&>(shown);
        EXPECT_EQ(d.Caption(), "свойства модема");
        EXPECT_EQ(d.Edit3->Text(), "333333333333333");
        EXPECT_TRUE(d.CheckBox1->Checked());
        d.Button1->PerformClick();  // unchanged: stays disabled
    });
    DoubleClickAt(*form->ListView2, RowPoint(*form->ListView2, 2));
    // The modem's disabled state survived the unchanged OK.
    EXPECT_EQ(Column(*form->ListView2, 3).at(2), "выключен");
    EXPECT_EQ(shownDialogs.size(), 3u);
    EXPECT_EQ(shownDialogs[0], shownDialogs[1]);  // one dialog, kept between uses
}

TEST_F(EditorWindowTest, PortIsEditedThroughItsDialogAndRangeChecked) {
    Open();
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm4&>(shown);
        EXPECT_EQ(d.Caption(), "порт сервера");
        EXPECT_EQ(d.Edit1->Text(), "8000");
        // 70000 is above the accepted range, so an error box is shown and the port stays 8000.
        d.Edit1->SetText("70000");
        d.Button1->PerformClick();
    });
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm4&>(shown);
        // Text that does not parse as an integer gets the conversion error's message in a box.
        d.Edit1->SetText("x1");
        d.Button1->PerformClick();
    });
    dialogs.push_back([](TForm& shown) {
        auto& d = dynamic_cast<TForm4&>(shown);
        d.Edit1->SetText("9000");
        d.Button1->PerformClick();
    });
    Choose(form->N6);
    EXPECT_EQ(boxes.at(0).Text, "Порт должен быть в пределах 1024..65535");
    EXPECT_EQ(boxes.at(0).Flags, unsigned(MB_OK | MB_ICONERROR));
    Choose(form->N6);
    EXPECT_EQ(boxes.at(1).Text, "'x1' is not a valid integer value");
    // Neither refused value reached the menu item's text.
    EXPECT_EQ(form->MainMenu1->ActionOf(form->N6)->text().toStdString(), "порт сервера: 8000");
    Choose(form->N6);
    EXPECT_EQ(form->MainMenu1->ActionOf(form->N6)->text().toStdString(), "порт сервера: 9000");

    answers = {IDYES};
    CloseWindow();
    // The new port reaches the server file on save.
    EXPECT_EQ(folder.Read(kServerFileName), (Bytes{0x5A, 0x28, 0x23}));
}

TEST_F(EditorWindowTest, WithoutTheServerFileThePortItemIsDisabled) {
    // Without this file the port cannot be read, so the item is disabled and its text names the
    // file.
    std::filesystem::remove(folder.path() / kServerFileName);
    Open();
    QAction* port = form->MainMenu1->ActionOf(form->N6);
    EXPECT_FALSE(port->isEnabled());
    EXPECT_EQ(port->text().toStdString(), "порт сервера ? (не удалось открыть файл DLK_server.dat)");
}

TEST_F(EditorWindowTest, CancelOrAFailedSaveKeepsTheWindowOpenWithItsEdits) {
    Open();
    ClickRow(*form->ListView1, 0);
    // No to deleting this client's modems, but the client itself still goes, as the saved users
    // file shows at the end.
    answers = {IDNO};
    Choose(form->N2);
    answers = {IDCANCEL};
    // Cancel to the save question keeps the window open.
    CloseWindow();
    EXPECT_TRUE(form->Visible());

    std::filesystem::remove(folder.path() / kUsersFileName);
    // A directory under the users file's name makes writing that file fail.
    std::filesystem::create_directory(folder.path() / kUsersFileName);
    answers = {IDYES};
    CloseWindow();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(boxes.back().Text,
              "Ошибка сохранения DLK_users.dat.\rНичего не сохранено: ни один из файлов не записан.\r"
              "Все изменения пока есть только в программе.");
    EXPECT_EQ(boxes.back().Flags, unsigned(MB_OK | MB_ICONERROR));

    // With the directory removed the save can succeed. Choosing N5 and answering Yes hides the
    // window and writes the users file without alpha.
    std::filesystem::remove(folder.path() / kUsersFileName);
    answers = {IDYES};
    Choose(form->N5);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(folder.Read(kUsersFileName), Concat({clients[1], clients[2]}));
}

// Code page 1251 has no "ë": storing it would leave a "?" in its place.
TEST_F(EditorWindowTest, TextOutsideCodePage1251IsRefusedInItsField) {
    Open();
    const struct {
        TListView* list;
        const char* edit;
        const char* words;
    } cases[] = {{form->ListView1, "Edit1", "имя"},
                 {form->ListView1, "Edit2", "ID клиента"},
                 {form->ListView1, "Edit3", "пароль"},
                 {form->ListView2, "Edit1", "имя"},
                 {form->ListView2, "Edit2", "ID клиента"}};
    // Each case opens one list's add dialog and fills one field with text outside code page 1251.
    // The first three cases use the client dialog and the last two the modem dialog.
    for (const auto& c : cases) {
        // The script holds the case by reference. The array outlives the loop, and the script runs
        // during this iteration's Choose.
        dialogs.push_back([&c, this](TForm& d) {
            auto* edit = FindOwned<TEdit>(d, c.edit);
            edit->SetText("Zoë");
            FindOwned<TButton>(d, "Button1")->PerformClick();
            EXPECT_EQ(d.ModalResult(), mrNone) << c.edit;
            // The refusal box is owned by the dialog, not by the main window.
            EXPECT_EQ(boxes.at(0).Owner, d.Widget());
            EXPECT_EQ(boxes.at(0).Text,
                      "В поле «" + std::string(c.words) +
                          "» есть знаки, которых нет в кодировке 1251: сохранить такой текст нельзя.");
            EXPECT_EQ(d.Widget()->focusWidget(), edit->Widget()) << c.edit;
            EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->selectedText().toStdString(), "Zoë");
            // Button2 then closes the dialog, so nothing is added and there is nothing to save.
            FindOwned<TButton>(d, "Button2")->PerformClick();
        });
        ClickRow(*c.list, 0);
        Choose(form->N1);
        // Clearing the records makes each case's refusal boxes.at(0).
        boxes.clear();
    }
    CloseWindow();  // nothing to save
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditorWindowTest, AFifoInPlaceOfAFileIsReportedUnreadAndTheOthersLoad) {
    // The file, and the clients and modems then listed.
    const std::tuple<const char*, int, int> cases[] = {
        {kServerFileName, 3, 3}, {kUsersFileName, 0, 3}, {kModemsFileName, 3, 0}};
    for (const auto& [file, clientRows, modemRows] : cases) {
        // The file's bytes are kept so the file can be restored for the next case.
        const Bytes kept = folder.Read(file);
        std::filesystem::remove(folder.path() / file);
        {
            // A FIFO stands in the file's place while the window opens. The check after Open
            // confirms that no reader was left stuck on it.
            dlk::testing::FifoInPlace fifo(folder.path() / file);
            Open();
            EXPECT_FALSE(fifo.ReaderWasStuck()) << file;
        }
        ASSERT_EQ(boxes.size(), 1u) << file;
        // rfind from position 0 checks that the box text begins with the file name.
        EXPECT_EQ(boxes[0].Text.rfind("Файл " + std::string(file) + " прочитать не удалось (", 0), 0u) << boxes[0].Text;
        // Only the unreadable file's list is empty. An unreadable server file leaves both lists
        // full.
        EXPECT_EQ(form->ListView1->ItemCount(), clientRows) << file;
        EXPECT_EQ(form->ListView2->ItemCount(), modemRows) << file;
        // Each case opens its own window, so this one is deleted and nulled before the next Open
        // and TearDown.
        delete form;
        form = nullptr;
        boxes.clear();
        std::filesystem::remove(folder.path() / file);
        folder.Write(file, kept);
    }
}

}  // namespace
}  // namespace dlk::server_edit
