// What the window shows of a unit is what the unit holds, what it writes
// back is what it shows, and what goes wrong on the way is said.
#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <cstring>
#include <tuple>

#include "config/app/tests/unit_bus_fixture.h"
#include "drawing/dib_surface.h"
#include "framework/application/file_dialog.h"
#include "platform/encoding/cp1251_refusal.h"
#include "tabs/kt_page_control.h"
#include "tabs/kt_tab_sheet.h"

namespace dlk::config::testing {
using namespace ::dlk::testing;
namespace {

// Unedited values must go back byte for byte, including a server text with no terminator inside
// its field. A typed value too large for its field must be refused before any request is sent.
TEST_F(ConfigWindowTest, StoredValuesShowWholeGoBackUneditedAndTooLargeTypedOnesSendNothing) {
    auto held = ConfiguredUnit(3);
    SettingsPage& p0 = held->Page(0);
    p0[0xB8] = 12345 & 0xFF, p0[0xB9] = 12345 >> 8, p0[0x0A] = 25;                    // 1234.5 ms, 100 s
    // Forty-eight bytes fill the server field completely: a quote, 45 letters, a quote and a final
    // z, with no NUL anywhere.
    std::memcpy(p0.data() + 0x80, ("\"" + std::string(45, 's') + "\"z").data(), 48);  // no NUL
    OpenWindows();
    SimulatedUnit& unit = Plug("hidraw0", held);
    ASSERT_TRUE(WaitOpen(true));
    EXPECT_EQ(form->Edit8->Text() + " " + form->Edit11->Text(), "1234.5 100");
    // The edit shows the 45 letters and the closing quote, without the opening quote or the
    // trailing z.
    EXPECT_EQ(form->Edit6->Text(), std::string(45, 's') + "\"");
    const SettingsMemory before{unit.Page(0), unit.Page(1), unit.Page(2)};
    form->BitBtn2->PerformClick();
    // OK with nothing edited must leave all three pages exactly as they were read.
    EXPECT_TRUE(unit.Page(0) == before[0] && unit.Page(1) == before[1] && unit.Page(2) == before[2]);

    // Changed: a server is cut to its field, and the bytes no field
    // owns keep what was read, not what the last request left there.
    struct Case {
        TEdit* TForm1::*Edit;
        const char *Typed, *Box;
    };
    // The float and integer texts are refused with a conversion box and send no request. The
    // address is accepted and written, which the request-log check below tells apart.
    for (const Case c : {Case{&TForm1::Edit8, "12345", "'12345' is not a valid floating point value"},
                         {&TForm1::Edit10, "256", "'256' is not a valid integer value"},
                         {&TForm1::Edit6, "192.168.1.1", "Завершено успешно"}}) {
        TEdit& edit = *(form.get()->*c.Edit);
        const std::string was = edit.Text();
        edit.SetText(c.Typed);
        unit.ClearRequestLog();
        boxes.clear();
        form->BitBtn2->PerformClick();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, c.Box);
        EXPECT_EQ(unit.RequestLog().empty(), c.Edit != &TForm1::Edit6) << c.Typed;
        edit.SetText(was);
    }
    // Read as a C string from the page, the server field now holds the quoted address and ends at
    // a NUL.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unit.Page(0).data()) + 0x80), "\"192.168.1.1\"");
    // This check runs only after all three cases, so the successful Edit6 apply must also have
    // left these unowned bytes as they were read.
    for (const int at : {0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0xBB}) EXPECT_EQ(unit.Page(0)[at], 0xA5) << at;
}

// Two units are opened in turn, and each is applied unedited. Page 0, which holds the line bytes,
// must go back unchanged; in page 2 only byte 0x1E and the eight bytes at 0x16 may differ from
// what was read.
TEST_F(ConfigWindowTest, UneditedAfterAnotherUnitValuesNoListOffersGoBackAsReadAndTheSmsHeaderAgrees) {
    struct Case {
        const char* Line;  // baud and stop byte
        std::uint8_t Stored, Written;
        const char* Header;
    };
    OpenWindows();
    int n = 0;  // 19200 with two stop bits, then 300 with a stop byte no list offers
    for (const Case c :
         {Case{"\x00\x4B\x00\x00\x02", 12, 12, "0008A718"}, {"\x2C\x01\x00\x00\x01", 200, 70, "0008A78C"}}) {
        auto held = ConfiguredUnit(3);
        std::memcpy(held->Page(0).data(), c.Line, 5);
        held->Page(2)[0x1E] = c.Stored;
        // Seventy letters cycle through a to z, so i = 27 gives b.
        for (int i = 0; i < 70; ++i) held->Page(2)[0x1F + i] = static_cast<std::uint8_t>('a' + i % 26);
        SimulatedUnit& unit = Plug("hidraw" + std::to_string(n), held);
        ASSERT_TRUE(WaitOpen(true));
        SettingsMemory expected{unit.Page(0), unit.Page(1), unit.Page(2)};
        // Byte 0x1E is expected to become Written: unchanged at 12 in the first case, and
        // rewritten from 200 to 70 in the second.
        expected[2][0x1E] = c.Written;
        std::memcpy(expected[2].data() + 0x16, c.Header, 8);
        boxes.clear();
        form->BitBtn2->PerformClick();
        EXPECT_EQ(boxes.at(0).Text, "Завершено успешно");
        EXPECT_TRUE(unit.Page(0) == expected[0] && unit.Page(2) == expected[2]) << int(c.Stored);
        // Each unit gets its own node name from n and is unplugged and waited out before the next
        // one. The second unit therefore opens into a window reset by the first one's removal.
        Unplug("hidraw" + std::to_string(n++));
        ASSERT_TRUE(WaitOpen(false));
    }
}

// Text outside code page 1251, in any field on either window, is refused with a box naming the
// field's label, and no request reaches the unit.
TEST_F(ConfigWindowTest, TextCodePage1251CannotHoldIsRefusedNamingItsFieldAndNothingIsWritten) {
    OpenWindows();
    SimulatedUnit& unit = Plug("hidraw0", ConfiguredUnit(129));
    ASSERT_TRUE(WaitOpen(true));
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    ASSERT_TRUE(WaitUntil([&] { return form->Widget()->isActiveWindow(); }));
    // One field of each window and page; the refusal goes by one table for all.
    const std::pair<TEdit*, std::string> cases[] = {{panel->Edit2, "APN"},
                                                    {form->Edit4, "NTP-сервер"},
                                                    {form->Edit7, "порт сервера (1024..65535)"},
                                                    {form->Edit12, "текст сообщения (максимум 70 символов)"}};
    for (const auto& [edit, label] : cases) {
        const bool on_main_window = edit->Owner() == form.get();
        const std::string was = edit->Text(), text = on_main_window ? "日本" : "Zoë";
        edit->SetText(text);
        // Another page is shown first, to check that the refusal brings the field's own page back
        // into view before focusing it.
        form->KtPageControl1->SetActivePage(form->TabSheet3);  // the field's page is not in view
        unit.ClearRequestLog();
        boxes.clear();
        form->BitBtn2->PerformClick();
        ASSERT_EQ(boxes.size(), 1u) << label;
        EXPECT_EQ(boxes[0].Text, Cp1251RefusalText(label));
        EXPECT_TRUE(unit.RequestLog().empty()) << label;
        // Only main-window fields get focus with their text selected; the panel's field is named
        // in the box alone.
        if (on_main_window) {
            EXPECT_TRUE(edit->Focused() &&
                        static_cast<QLineEdit*>(edit->Widget())->selectedText().toStdString() == text)
                << label;
        }
        edit->SetText(was);
    }
}

// Applied, then greyed out with a value the unit could not take and applied
// again: only the boxes change in the unit, and the fields show its values.
TEST_F(ConfigWindowTest, AValueDroppedFromAGreyedOutFieldKeepsTheAppliedOneInTheUnitAndOnShow) {
    OpenWindows();
    SimulatedUnit& unit = Plug("hidraw0", ConfiguredUnit(129));
    ASSERT_TRUE(WaitOpen(true));
    // Each case gives an edit, a value the unit accepts, and a value it cannot take that is typed
    // once the field is greyed out.
    const std::tuple<TEdit*, const char*, const char*> cases[] = {{form->Edit9, "9", "ab"},
                                                                  {form->Edit4, "time.example", "ntp.zoë.org"},
                                                                  {panel->Edit3, "user", "Zoë"},
                                                                  {form->Edit12, "Пожар", "日本"}};
    for (const auto& [edit, applied, dropped] : cases) edit->SetText(applied);
    form->BitBtn2->PerformClick();
    // The pages after the first apply, minus the three check-box bits cleared below, are what the
    // second apply must leave in the unit.
    SettingsMemory expected{unit.Page(0), unit.Page(1), unit.Page(2)};
    expected[0][0x08] &= ~0x30, expected[0][0xFF] &= ~0x80;  // CheckBox6 and CheckBox7, CheckBox1
    for (const auto& [edit, applied, dropped] : cases) edit->SetText(dropped);
    // Clicking turns the three boxes off, which greys out the edits that hold the dropped values.
    for (TCheckBox* box : {form->CheckBox1, form->CheckBox6, form->CheckBox7}) box->PerformClick();
    form->BitBtn2->PerformClick();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Text + boxes[1].Text, "Завершено успешноЗавершено успешно");
    EXPECT_TRUE(unit.Page(0) == expected[0] && unit.Page(2) == expected[2]);
    // The dropped texts are gone from the edits, and each shows the value applied first.
    for (const auto& [edit, applied, dropped] : cases) EXPECT_EQ(edit->Text(), applied) << edit->Name();
}

// A unit that fails partway through reading its settings gives exactly one box and leaves the
// window as after a removal, with schedule and zoom reset.
TEST_F(ConfigWindowTest, AUnitLostWhileItsSettingsAreReadIsSaidOnceAndResetsTheWindow) {
    struct Case {
        SimulatedUnit::Fault Fault;
        const char* Text;
        std::size_t Requests;  // the lost one is not among them
    };
    OpenWindows();
    int n = 0;
    for (const Case c : {Case{SimulatedUnit::Fault::Unplug, "Модем отключён", 12},
                         {SimulatedUnit::Fault::Silence, "Модем не отвечает", 13},
                         {SimulatedUnit::Fault::Garbage, "Ошибка обмена с модемом", 13}}) {
        // The schedule and zoom are changed first so the reset shows up below.
        form->Schedule.AddPoint(500, true);
        form->Chart.View().ZoomFactor = 4;
        auto unit = ConfiguredUnit(128);
        unit->FailAfter(12, c.Fault);  // after identification and eleven reads
        boxes.clear();
        Plug("hidraw" + std::to_string(n++), unit);
        ASSERT_TRUE(WaitUntil([&] { return !boxes.empty(); }, 3000));
        // Activation would normally look for a unit, but the failed path is skipped, so there is
        // still one box.
        form->FormActivate(form.get());  // does not try the same unit again
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text + " " + boxes[0].Caption, std::string(c.Text) + " ДЛК-настройка");
        EXPECT_EQ(unit->RequestLog().size(), c.Requests);
        EXPECT_TRUE(form->DevicePath.empty() && !form->BitBtn2->Enabled() && !form->TabSheet3->TabVisible());
        // PointCount 0 plus ZoomFactor 1 makes 1; a leftover point or zoom would raise the sum.
        EXPECT_EQ(form->Schedule.PointCount + form->Chart.View().ZoomFactor, 1) << c.Text;
        unit->Unplug();
    }
}

// Covers the file dialogs' filters, a flash the unit refuses that clears the chart, and a saved
// schedule that reopens with its points intact.
TEST_F(ConfigWindowTest, DialogsKeepTheirFiltersFlashingEmptiesTheChartAndSavedMinutesOpenAgain) {
    OpenWindows();
    const QImage empty = form->Surface()->Image().copy();
    form->Chart.View().ZoomFactor = 8;
    Plug("hidraw0", ConfiguredUnit(128, true), 0x2019);
    ASSERT_TRUE(WaitOpen(true));
    EXPECT_EQ(form->Chart.View().ZoomFactor, 8) << "a boot loader alone leaves the view";
    Unplug("hidraw0");
    ASSERT_TRUE(WaitOpen(false));

    auto held = ConfiguredUnit(128);
    held->Page(1)[2] = 12000 & 0xFF, held->Page(1)[3] = 12000 >> 8;  // OFF past the week's end
    held->AcceptOnlyImageTail(ReportPayload{1});
    Plug("hidraw1", held);
    ASSERT_TRUE(WaitOpen(true));
    std::vector<FileDialogRequest> asked;
    // Any filter containing bin is answered with unit.bin and every other dialog with week.grf, so
    // the schedule is saved to and opened from the same file.
    SetFileDialogAnswerer([&](const FileDialogRequest& r) -> std::optional<std::string> {
        asked.push_back(r);
        return (folder / (r.Filter.find("bin") != std::string::npos ? "unit.bin" : "week.grf")).string();
    });
    std::ofstream(folder / "unit.bin") << std::string(kFirmwareImageSize, 'f');
    // The clear between the save and the open asks for no file, so three dialogs are shown in all.
    form->SpeedButton1Click(nullptr);
    form->SpeedButton6Click(nullptr);
    form->SpeedButton2Click(nullptr);
    form->SpeedButton5Click(nullptr);
    SetFileDialogAnswerer(nullptr);
    ASSERT_EQ(asked.size(), 3u);
    // An empty FileName after the filter proves the schedule dialog reset what the earlier dialog
    // left behind.
    EXPECT_EQ(asked[2].Filter + asked[2].FileName, "файл графика работы (*.grf)|*.grf");
    // The point stored as 12000 comes back from the saved file as 12000 - 10080 = 1920.
    EXPECT_EQ(form->Schedule.Points[1], (SchedulePoint{12000 - 10080, 0, 0})) << "the saved file opened";

    form->Chart.View().ZoomFactor = 8;
    // Every question is answered yes, and each box is recorded.
    SetMessageBoxAnswerer([&](const MessageBoxRequest& r) { return boxes.push_back(r), int(IDYES); });
    form->Button1->PerformClick();
    EXPECT_EQ(boxes.back().Text, "Прошивка не подходит для этого устройства");
    // The refusal resets the zoom to 1 and repaints the chart to the image it had before any unit
    // was plugged in.
    EXPECT_EQ(form->Chart.View().ZoomFactor, 1);
    EXPECT_TRUE(form->Surface()->Image() == empty);
}

// A unit already plugged in is found when the window first shows. One wheel notch up both zooms
// the chart and reaches the form's own wheel handler. The chart page paints itself.
TEST_F(ConfigWindowTest, FirstShowingFindsTheUnitTheWheelReachesTheFormAndTheChartPaintsItsPage) {
    Plug("hidraw0", ConfiguredUnit(128));
    OpenWindows();
    form->Show();
    EXPECT_EQ(form->DevicePath, NodePath("hidraw0"));
    int seen = 0;
    form->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { ++seen; };
    QWheelEvent wheel(QPointF(300, 150), QPointF(300, 150), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->Widget(), &wheel);
    // ZoomFactor 2 and one handler call give 2 * 10 + 1 = 21.
    EXPECT_EQ(form->Chart.View().ZoomFactor * 10 + seen, 21);

    EXPECT_EQ(form->BitBtn2->Glyph().Image().size(), QSize(16, 16));
    QImage page(792, 193, QImage::Format_RGB32);
    page.fill(Qt::black);
    TCanvas canvas(&page);
    bool handled = false;
    form->TabSheet2PaintBackground(form->TabSheet2, canvas, Rect(0, 0, 792, 193), handled);
    // A pixel that is no longer black shows that the handler painted over the fill and set
    // handled.
    EXPECT_TRUE(handled && page.pixel(700, 10) != qRgb(0, 0, 0));
}

}  // namespace
}  // namespace dlk::config::testing
