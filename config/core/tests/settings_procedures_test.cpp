// Opening a unit and applying the pages, against the simulated unit: the
// requests it receives and what its memory holds afterwards.
#include "config/core/settings_procedures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "config/core/settings_transfer.h"
#include "config/core/tests/hex_bytes.h"
#include "config/testing/configured_unit.h"
#include "config/testing/simulated_unit.h"
#include "platform/encoding/cp1251.h"

namespace dlk::config {
namespace {

using testing::HexBytes;
// "command:address/page/count" of every request, in hex.
std::string Requests(const std::vector<ConfigReportBytes>& log) {
    // Reads bytes 17-20 of each report as command, address, page and count. For example, reading
    // the time-zone pair prints "6:FE/0/02". Entries are separated by single spaces.
    std::string text;
    for (const auto& r : log) {
        char request[16];
        std::snprintf(request, sizeof request, "%s%X:%02X/%X/%02X", text.empty() ? "" : " ", r[17], r[18], r[19],
                      r[20]);
        text += request;
    }
    return text;
}

// A configured unit: every byte the program does not own holds 0xA5, so that
// a write past a field shows.
SimulatedUnit ConfiguredUnit(std::uint8_t device_type) {
    // Builds a unit of the given type and fills it with the shared configured contents.
    SimulatedUnit unit(ConfiguredIdentity(device_type));
    ConfigureUnit(unit);
    return unit;
}

// A configured unit on its link, opened as the window opens it.
struct OpenedTestUnit {
    // The open status is stored rather than asserted, so each test checks it before relying on the
    // pages.
    explicit OpenedTestUnit(std::uint8_t device_type) : unit(ConfiguredUnit(device_type)) {
        link.Attach(&unit);
        status = OpenUnit(link, UnitMode::Normal, ',', pages, schedule, opened);
    }
    SimulatedUnit unit;
    ReportLink link;
    SettingsPages pages;
    ScheduleTable schedule;
    OpenedUnit opened;
    LinkStatus status;
};

// The bytes a read and an apply of these pages touch.
std::vector<std::tuple<int, int, int>> OwnedRanges(bool with_sms) {
    // Each entry is a page, a start and a length, and these bytes must survive a read and apply
    // unchanged. The lengths cover the configured contents of each field. For example, {0, 0xB8,
    // 3} is the time-out word and the packet length. On page 2, 1 + 6 is the length byte and the
    // six characters of the configured message.
    std::vector<std::tuple<int, int, int>> owned = {
        {0, 0x00, 11}, {0, 0x10, 18}, {0, 0x30, 6}, {0, 0x50, 3}, {0, 0x60, 15},
        {0, 0x80, 18}, {0, 0xB0, 7},  {0, 0xB8, 3}, {0, 0xFE, 2}, {1, 0x00, 256},
    };
    if (with_sms) owned.insert(owned.end(), {{2, 0x00, 0x1E}, {2, 0x1E, 1 + 6}});
    return owned;
}

// The 16 blocks of the schedule page.
std::string SchedulePage(int command) {
    std::string blocks;
    for (int k = 0; k < 16; ++k)
        blocks += (k ? " " : "") + std::to_string(command) + ":" + "0123456789ABCDEF"[k] + "0/1/10";
    return blocks;
}

// One identification exchange, then 8 page-0 blocks, the 16 schedule blocks and 5 more page-0
// blocks, for 30 requests in total. The SMS reads raise this to 36, matching the Exchanges column
// below.
const std::string kReading =
    "0:00/0/00 6:60/0/10 6:70/0/10 6:10/0/10 6:20/0/10 6:30/0/10 6:40/0/10 6:50/0/10 6:FE/0/02 " + SchedulePage(6) +
    " 6:00/0/10 6:80/0/10 6:90/0/10 6:A0/0/10 6:B0/0/10";
const std::string kSmsReading = " 6:0A/2/10 6:1E/2/10 6:2E/2/10 6:3E/2/10 6:4E/2/10 6:5E/2/10";
// 13 page-0 writes, including the single 12-byte port write at 0xB0, then the 16 schedule writes.
const std::string kWriting =
    "7:10/0/10 7:20/0/10 7:30/0/10 7:40/0/10 7:50/0/10 7:80/0/10 7:90/0/10 7:A0/0/10 7:B0/0/0C 7:00/0/10 "
    "7:60/0/10 7:70/0/10 7:FE/0/02 " +
    SchedulePage(7);
// The SMS writes are the 10-byte head, the 12-byte phone and the 8-byte length text, then the
// 71-byte message as 16 + 16 + 16 + 16 + 7.
const std::string kSmsWriting = " 7:00/2/0A 7:0A/2/0C 7:16/2/08 7:1E/2/10 7:2E/2/10 7:3E/2/10 7:4E/2/10 7:5E/2/07";

TEST(SettingsProcedures, OpeningReadsTheOrderAndApplyWritesItBackUnchanged) {
    struct Case {
        std::uint8_t DeviceType;
        std::size_t Exchanges;  // the identification and the reads
        bool WithSms;
    };
    for (const Case c : {Case{128, 30, false}, {3, 36, true}, {129, 36, true}, {1, 30, false}, {2, 30, false}}) {
        SCOPED_TRACE(int(c.DeviceType));
        SimulatedUnit unit = ConfiguredUnit(c.DeviceType);
        // A snapshot of all three pages, taken before anything is read or written.
        const SettingsMemory before{unit.Page(0), unit.Page(1), unit.Page(2)};
        ReportLink link;
        link.Attach(&unit);
        SettingsPages pages;
        ScheduleTable schedule;
        OpenedUnit opened;
        ASSERT_EQ(OpenUnit(link, UnitMode::Normal, ',', pages, schedule, opened), LinkStatus::Ok);
        EXPECT_EQ(opened.Mode, UnitMode::Normal);
        EXPECT_EQ(unit.RequestLog().size(), c.Exchanges);
        EXPECT_EQ(Requests(unit.RequestLog()), kReading + (c.WithSms ? kSmsReading : ""));

        unit.ClearRequestLog();
        // Applies the freshly decoded pages without the read-back copy. Every owned byte must
        // still come back as it was.
        const ApplyResult result = ApplySettings(link, c.DeviceType, ',', pages, schedule);
        EXPECT_EQ(result.Outcome, ApplyOutcome::Done);
        EXPECT_EQ(result.Message, "Завершено успешно");
        EXPECT_EQ(Requests(unit.RequestLog()), kWriting + (c.WithSms ? kSmsWriting : ""));
        // ASSERT stops at the first differing byte, so one bad field does not flood the output.
        for (const auto& [page, address, size] : OwnedRanges(c.WithSms))
            for (int k = 0; k < size; ++k)
                ASSERT_EQ(unit.Page(page)[address + k], before[page][address + k])
                    << "page " << page << " byte " << address + k;
        // Page 2 belongs to SMS-capable units only.
        if (!c.WithSms) {
            // For units without SMS, not a single byte of page 2 may change.
            EXPECT_EQ(unit.Page(2), before[2]);
        }
    }
}

TEST(SettingsProcedures, ReadingFillsThePages) {
    SimulatedUnit unit = ConfiguredUnit(3);
    // The bytes are little-endian: 0x2C + 0x01 * 256 = 300.
    unit.Page(0)[0x00] = 0x2C, unit.Page(0)[0x01] = 0x01;  // 300 baud: not offered
    unit.Page(0)[0xFE] = 0;                                // no time zone
    ReportLink link;
    link.Attach(&unit);
    SettingsPages pages;
    // A preset selection, which the decode must leave in place because 300 is not offered.
    pages.BaudIndex = 5;
    ScheduleTable schedule;
    OpenedUnit opened;
    ASSERT_EQ(OpenUnit(link, UnitMode::Normal, ',', pages, schedule, opened), LinkStatus::Ok);
    const std::vector<std::string> texts = {pages.Apn,           pages.Login,         pages.Password,
                                            pages.NtpServer,     pages.ServerAddress, pages.ServerPort,
                                            pages.PacketTimeout, pages.PacketLength,  pages.AutoDisconnect,
                                            pages.PingPeriod,    pages.Phone,         pages.SmsText};
    EXPECT_EQ(texts, (std::vector<std::string>{"internet.mts.ru", "mts", "", "pool.ntp.org", "192.168.100.200", "5000",
                                               "3,0", "0", "1", "8", "(916)123-4567", "Авария"}));
    // 300 baud and time zone 0 leave their boxes as they were; the record keeps 300.
    EXPECT_EQ(std::make_tuple(pages.TimeZoneIndex, pages.BaudIndex, pages.SerialLine.Baud),
              std::make_tuple(-1, 5, 300u));
    EXPECT_TRUE(pages.WorksBySchedule && pages.Flags.ConnectOnCall && pages.Flags.AlarmSms && !pages.Flags.Compression);
    ASSERT_EQ(schedule.PointCount, 2);
    // Minute 60 switched on; the second point at minute 120 is switched off.
    EXPECT_EQ(schedule.Points[0], (SchedulePoint{60, 1, 0}));
    EXPECT_EQ(schedule.Points[1], (SchedulePoint{120, 0, 0}));

    // Without a selection the unit's own 300 baud goes back; no zone is 0.
    pages.BaudIndex = -1;
    unit.ClearRequestLog();
    ASSERT_EQ(ApplySettings(link, 3, ',', pages, schedule).Outcome, ApplyOutcome::Done);
    // With no baud selected, the 300 held in the record is what goes back, still stored as 2C 01.
    EXPECT_EQ(unit.Page(0)[0x00], 0x2C);
    EXPECT_EQ(unit.Page(0)[0x01], 0x01);
    EXPECT_EQ(unit.Page(0)[0xFE], 0);
}

TEST(SettingsProcedures, OddUnitContentsAreReadSafely) {
    SimulatedUnit unit = ConfiguredUnit(129);
    // 200 exceeds the 70 characters the field can hold, so the decode must cut it.
    unit.Page(2)[0x1E] = 200;                          // longer than the field
    std::memset(unit.Page(0).data() + 0x10, 'x', 32);  // APN without NUL
    unit.Page(0)[0x30] = 0;                            // login starting with NUL
    ReportLink link;
    link.Attach(&unit);
    SettingsPages pages;
    ScheduleTable schedule;
    OpenedUnit opened;
    ASSERT_EQ(OpenUnit(link, UnitMode::Normal, '.', pages, schedule, opened), LinkStatus::Ok);
    // The length is counted in code page 1251 bytes, matching what the unit stores.
    EXPECT_EQ(Utf8ToCp1251(pages.SmsText).size(), 70u);
    EXPECT_EQ(pages.Apn, std::string(30, 'x'));
    EXPECT_EQ(pages.Login, "");
    // The fixed values of type 129 replace what was read.
    EXPECT_EQ(pages.BaudIndex, 3);
    EXPECT_EQ(pages.PacketTimeout, "3");
    EXPECT_EQ(pages.PacketLength, "0");

    // Writing back cuts the texts to their fields: the login after the APN survives.
    unit.Page(0)[0x30] = '"';
    unit.ClearRequestLog();
    // 80 characters of typed text must be cut to 70 when stored.
    pages.SmsText = std::string(80, 'z');
    ASSERT_EQ(ApplySettings(link, 129, '.', pages, schedule).Outcome, ApplyOutcome::Done);
    // The APN's last two bytes hold the closing quote and a zero, so the write stays inside its 32
    // bytes.
    EXPECT_EQ(unit.Page(0)[0x10 + 30], '"');
    EXPECT_EQ(unit.Page(0)[0x10 + 31], 0);
    EXPECT_EQ(unit.Page(0)[0x30], '"');
    // The stored length is clamped to 70, and the header digits at 0x1C-0x1D agree with it.
    EXPECT_EQ(unit.Page(2)[0x1E], 70);
    EXPECT_EQ(std::string(unit.Page(2).begin() + 0x1C, unit.Page(2).begin() + 0x1E), "8C");
}

TEST(SettingsProcedures, ABadNumberSendsNothing) {
    struct Case {
        std::string SettingsPages::*Field;
        const char* Text;
        const char* Message;
    };
    // Each case carries the message ApplySettings must report for the text that fails to convert.
    const Case cases[] = {
        {&SettingsPages::AutoDisconnect, "x", "'x' is not a valid integer value"},
        {&SettingsPages::AutoDisconnect, "-1", "'-1' is not a valid integer value"},
        {&SettingsPages::PingPeriod, "", "'' is not a valid integer value"},
        {&SettingsPages::PacketLength, "-5", "'-5' is not a valid integer value"},
        {&SettingsPages::PacketTimeout, "3.5", "'3.5' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SimulatedUnit unit = ConfiguredUnit(128);
        ReportLink link;
        link.Attach(&unit);
        SettingsPages pages = PagesWithValidNumbers();
        // With its edit enabled, a bad auto-disconnect is refused instead of being dropped.
        pages.Flags.ConnectOnCall = true;  // the auto-disconnect's edit is open
        pages.*c.Field = c.Text;
        const ApplyResult result = ApplySettings(link, 128, ',', pages, ScheduleTable{});
        EXPECT_EQ(result.Outcome, ApplyOutcome::BadNumber) << c.Text;
        EXPECT_EQ(result.Message, c.Message);
        // An empty log proves the conversion failed before any request was sent.
        EXPECT_TRUE(unit.RequestLog().empty()) << c.Text;
    }
}

// A check box that greys a field out leaves it out of the user's reach: a
// value there the unit could take is written, one it could not goes back as
// read instead of stopping "Применить". With the box ticked the same value
// is refused.
TEST(SettingsProcedures, AFieldItsBoxGreysOutTakesAGoodValueAndKeepsAWrongOneOut) {
    struct Case {
        TextField Field;
        bool SettingsPages::*Box;
        bool SettingsFlags::*Flag;
        const char* Typed;
        bool Taken;
    };
    using P = SettingsPages;
    using F = SettingsFlags;
    // Each field is tried with a value the unit can take and, in most cases, one it cannot. Each
    // box is tried both greyed out and ticked.
    const Case cases[] = {
        {&P::NtpServer, &P::WorksBySchedule, nullptr, "time.example", true},
        {&P::NtpServer, &P::WorksBySchedule, nullptr, "日本", false},
        {&P::Apn, &P::WorksBySchedule, nullptr, "apn.example", true},
        {&P::Apn, &P::WorksBySchedule, nullptr, "Zoë", false},
        {&P::Password, &P::WorksBySchedule, nullptr, "пароль", true},
        {&P::AutoDisconnect, nullptr, &F::ConnectOnCall, "5", true},
        {&P::AutoDisconnect, nullptr, &F::ConnectOnCall, "x", false},
        {&P::SmsText, nullptr, &F::AlarmSms, "Пожар", true},
        {&P::SmsText, nullptr, &F::AlarmSms, "日本", false},
    };
    for (const Case& c : cases) {
        for (const bool ticked : {false, true}) {
            SCOPED_TRACE(std::string(c.Typed) + (ticked ? ", ticked" : ", greyed out"));
            OpenedTestUnit unit(129);
            ASSERT_EQ(unit.status, LinkStatus::Ok);
            SettingsPages& pages = unit.pages;
            // The value as opened, which is what a dropped value must re-read as.
            const std::string as_read = pages.*c.Field;
            if (c.Box != nullptr) pages.*c.Box = ticked;
            if (c.Flag != nullptr) pages.Flags.*c.Flag = ticked;
            // Guards the setup: the box or flag alone must control whether the field is enabled.
            ASSERT_EQ(FieldEnabled(pages, c.Field), ticked);
            pages.*c.Field = c.Typed;
            // Passing the read-back copy makes unchanged and dropped fields go back as read.
            const ApplyResult result = ApplySettings(unit.link, 129, ',', pages, unit.schedule, &unit.opened.AsRead);
            // A refused value stops the apply only while its box is ticked. Numbers report
            // BadNumber and texts report BadText.
            EXPECT_EQ(result.Outcome, ticked && !c.Taken ? (c.Field == &P::AutoDisconnect ? ApplyOutcome::BadNumber
                                                                                          : ApplyOutcome::BadText)
                                                         : ApplyOutcome::Done);
            if (result.Outcome != ApplyOutcome::Done) continue;
            SettingsPages reread;
            // Reopening the unit shows what it actually stored.
            ASSERT_EQ(OpenUnit(unit.link, UnitMode::Normal, ',', reread, unit.schedule, unit.opened), LinkStatus::Ok);
            EXPECT_EQ(reread.*c.Field, c.Taken ? c.Typed : as_read);
            EXPECT_EQ(FieldEnabled(reread, c.Field), ticked);
        }
    }
}

// Applied, then greyed out with a value the unit could not take and applied
// again: the unit keeps what was applied and the pages show it, also past a
// failed apply in between that never reached the field.
TEST(SettingsProcedures, AValueDroppedFromAGreyedOutFieldKeepsTheOneAppliedLast) {
    using P = SettingsPages;
    const std::tuple<TextField, const char*, const char*> cases[] = {
        {&P::AutoDisconnect, "9", "ab"}, {&P::NtpServer, "time.example", "ntp.zoë.org"}, {&P::Login, "user", "Zoë"}};
    for (const auto& [field, applied, dropped] : cases) {
        for (const bool failed_between : {false, true}) {
            SCOPED_TRACE(std::string(applied) + (failed_between ? ", a failed apply between" : ""));
            OpenedTestUnit unit(128);
            SettingsPages& pages = unit.pages;
            const auto apply = [&] {
                return ApplySettings(unit.link, 128, ',', pages, unit.schedule, &unit.opened.AsRead);
            };
            pages.*field = applied;
            ASSERT_EQ(apply().Outcome, ApplyOutcome::Done);
            if (failed_between) {
                pages.*field = "2";
                // Two delivered writes are the two halves of the APN, so the "2" never reaches the
                // field.
                unit.unit.UnplugAfter(2);  // the APN alone goes out
                ASSERT_EQ(apply().Outcome, ApplyOutcome::LinkFailed);
                unit.unit.ReturnToBus();
            }
            // Turns both boxes off, which greys out every field in the cases.
            pages.WorksBySchedule = pages.Flags.ConnectOnCall = false;
            pages.*field = dropped;
            const ApplyResult result = apply();
            // PutBack lists exactly the one field whose value was replaced by what the unit holds.
            EXPECT_EQ(std::make_pair(result.Outcome, result.PutBack),
                      std::make_pair(ApplyOutcome::Done, std::vector{field}));
            // The pages show the last applied value again, not the dropped one.
            EXPECT_EQ(pages.*field, applied);
            SettingsPages reread;
            ASSERT_EQ(OpenUnit(unit.link, UnitMode::Normal, ',', reread, unit.schedule, unit.opened), LinkStatus::Ok);
            EXPECT_EQ(reread.*field, applied);
        }
    }
}

TEST(SettingsProcedures, AUnitLostOnTheWayIsAFailureNeverASuccess) {
    // Each count stops the unit part-way through, from before the first write to near the end. The
    // log must hold exactly that many requests.
    for (std::size_t delivered : {0u, 1u, 9u, 20u, 35u}) {
        SimulatedUnit unit = ConfiguredUnit(3);
        ReportLink link;
        link.Attach(&unit);
        SettingsPages pages = PagesWithValidNumbers();
        unit.UnplugAfter(delivered);
        const ApplyResult result = ApplySettings(link, 3, ',', pages, ScheduleTable{});
        EXPECT_EQ(result.Outcome, ApplyOutcome::LinkFailed) << delivered;
        EXPECT_EQ(result.Message, "Модем отключён");
        EXPECT_EQ(unit.RequestLog().size(), delivered);
    }
    // A unit that stops answering mid-read leaves the pages as they were.
    SimulatedUnit unit = ConfiguredUnit(128);
    ReportLink link;
    link.Attach(&unit);
    // The unit stops after 12 exchanges, in the middle of the schedule reads.
    unit.UnplugAfter(12);
    SettingsPages pages;
    pages.Apn = "old";
    ScheduleTable schedule;
    OpenedUnit opened;
    EXPECT_EQ(OpenUnit(link, UnitMode::Normal, ',', pages, schedule, opened), LinkStatus::UnitGone);
    // Nothing is decoded from an incomplete copy, so both the page and the schedule stay as they
    // were.
    EXPECT_EQ(pages.Apn, "old");
    EXPECT_EQ(schedule.PointCount, 0);
}

TEST(SettingsProcedures, TypesOutsideTheTableAndBootLoadersReadNothing) {
    struct Case {
        std::uint8_t DeviceType;
        UnitMode FoundAs;
        UnitMode Shown;
        const char* Label;
    };
    // Covers a type outside the table, one found in boot-loader mode, and each known type.
    const Case cases[] = {
        {5, UnitMode::Normal, UnitMode::BootLoader, "неизвестно"},
        {0xFF, UnitMode::BootLoader, UnitMode::BootLoader, "неизвестно"},
        {128, UnitMode::BootLoader, UnitMode::BootLoader, "\"GPRS-модем\""},
        {1, UnitMode::Normal, UnitMode::Normal, "GSM-модем"},
        {2, UnitMode::Normal, UnitMode::Normal, "\"CSD-мост\""},
        {3, UnitMode::Normal, UnitMode::Normal, "\"СМС-данные ультразвукового расходомера ЛЕТ-7Ж\""},
        {129, UnitMode::Normal, UnitMode::Normal, "\"GPRS-модем ультразвукового расходомера ЛЕТ-7Ж\""},
    };
    for (const Case& c : cases) {
        SimulatedUnit unit = ConfiguredUnit(c.DeviceType);
        ReportLink link;
        link.Attach(&unit);
        SettingsPages pages;
        ScheduleTable schedule;
        OpenedUnit opened;
        ASSERT_EQ(OpenUnit(link, c.FoundAs, ',', pages, schedule, opened), LinkStatus::Ok);
        EXPECT_EQ(opened.Mode, c.Shown) << int(c.DeviceType);
        // A unit shown as a boot loader gets the identification exchange only.
        if (c.Shown == UnitMode::BootLoader) {
            EXPECT_EQ(unit.RequestLog().size(), 1u);
        }
        const IdentityTexts texts = DescribeIdentity(opened.Identity);
        EXPECT_EQ(texts.DeviceType, c.Label);
        // The identity texts come from the identification, whatever the mode.
        EXPECT_EQ(texts.SerialNumber, "513");
        EXPECT_EQ(texts.HardwareVersion, "2.1");
        EXPECT_EQ(texts.UsbProgramVersion, "4");
        EXPECT_EQ(texts.MainProgramVersion, "17");
    }
}

}  // namespace
}  // namespace dlk::config
