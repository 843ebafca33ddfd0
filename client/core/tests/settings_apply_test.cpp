/*
 * Tests ApplySettingsDialog, which checks dialog text values against a LinkSettings, stores the
 * accepted ones and drives an apply target; a RecordingApplyTarget records that target's calls as
 * strings. Each test builds dialog values with DialogValuesFrom, edits them, applies them, then
 * checks three things: the recorded calls, the returned variant (SettingsChanges on success,
 * SettingsError naming a control on refusal) and the settings read back. Together the tests fix
 * which edits restart the link and which only store, how texts are parsed and range-checked, and
 * that a refused dialog leaves both the settings and the target untouched.
 */
#include "client/core/settings/settings_apply.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/testing/recording_apply_target.h"
#include "platform/encoding/cp1251.h"

namespace dlk::client {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RecordingTarget = sim::RecordingApplyTarget;

// The call sequence of a link restart is store, then close, empty and reopen; an edit that needs
// no restart records only the store.
const std::vector<std::string> kRestart = {"save", "close", "empty", "reopen"};
const std::vector<std::string> kStoreOnly = {"save"};

LinkSettings Direct() {
    return LinkSettings{};
}
LinkSettings Client() {
    LinkSettings s;
    s.ClientMode = 1;
    return s;
}

// One table row holds a label for SCOPED_TRACE, the settings the dialog opens on, an edit to the
// dialog values, and the exact calls expected.
struct Row {
    const char* change;
    LinkSettings start;
    void (*edit)(SettingsDialogValues&);
    std::vector<std::string> calls;
};

TEST(SettingsApply, EveryChangeTakesItsEffect) {
    // The relay's id, password, address and port restart the link only in client mode; in direct
    // mode they are only stored. A ping period goes out as its own ping call with no restart. The
    // local port and the pseudo-terminal switch restart the link even in direct mode.
    const std::vector<Row> rows = {
        {"nothing", Client(), [](SettingsDialogValues&) {}, kStoreOnly},
        {"to client mode", Direct(), [](SettingsDialogValues& v) { v.ClientMode = true; }, kRestart},
        {"to direct mode", Client(), [](SettingsDialogValues& v) { v.ClientMode = false; }, kRestart},
        {"id, direct", Direct(), [](SettingsDialogValues& v) { v.ClientId = "op1"; }, kStoreOnly},
        {"id, client", Client(), [](SettingsDialogValues& v) { v.ClientId = "op1"; }, kRestart},
        {"password, direct", Direct(), [](SettingsDialogValues& v) { v.ClientPassword = "pw"; }, kStoreOnly},
        {"password, client", Client(), [](SettingsDialogValues& v) { v.ClientPassword = "pw"; }, kRestart},
        {"address, direct", Direct(), [](SettingsDialogValues& v) { v.ServerAddress = "10.1.2.3"; }, kStoreOnly},
        {"address, client", Client(), [](SettingsDialogValues& v) { v.ServerAddress = "10.1.2.3"; }, kRestart},
        {"server port, direct", Direct(), [](SettingsDialogValues& v) { v.ServerPort = "5000"; }, kStoreOnly},
        {"server port, client", Client(), [](SettingsDialogValues& v) { v.ServerPort = "5000"; }, kRestart},
        {"ping, client", Client(), [](SettingsDialogValues& v) { v.PingPeriod = "12"; }, {"ping 12", "save"}},
        {"local port", Direct(), [](SettingsDialogValues& v) { v.LocalPort = "2000"; }, kRestart},
        {"pseudo-terminal", Direct(), [](SettingsDialogValues& v) { v.NullModemMode = true; }, kRestart},
        {"one modem off", Direct(), [](SettingsDialogValues& v) { v.OneModemActive = false; }, kStoreOnly},
        {"ping and mode",
         Direct(),
         [](SettingsDialogValues& v) {
             // With a mode change beside it, the ping call still comes first, and the restart
             // sequence follows the store.
             v.PingPeriod = "4";
             v.ClientMode = true;
         },
         {"ping 4", "save", "close", "empty", "reopen"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        LinkSettings settings = row.start;
        // The values start from the settings themselves, so every field but the edited one is
        // unchanged and the row alone decides the calls.
        SettingsDialogValues values = DialogValuesFrom(settings);
        row.edit(values);
        RecordingTarget target;
        const auto result = ApplySettingsDialog(values, settings, target);
        ASSERT_TRUE(std::holds_alternative<SettingsChanges>(result));
        EXPECT_EQ(target.calls, row.calls);
        // What was applied is what the dialog showed.
        const SettingsDialogValues reopened = DialogValuesFrom(settings);
        EXPECT_EQ(reopened.ClientMode, values.ClientMode);
        EXPECT_EQ(reopened.ClientId, values.ClientId);
        EXPECT_EQ(reopened.ClientPassword, values.ClientPassword);
        EXPECT_EQ(reopened.ServerAddress, values.ServerAddress);
        EXPECT_EQ(reopened.ServerPort, values.ServerPort);
        EXPECT_EQ(reopened.PingPeriod, values.PingPeriod);
        EXPECT_EQ(reopened.LocalPort, values.LocalPort);
        EXPECT_EQ(reopened.NullModemMode, values.NullModemMode);
    }
}

// Turning OneModemActive on records a pause-all call ahead of the store, and the stored flag
// becomes the integer 1.
TEST(SettingsApply, SwitchingOneModemActiveOnPausesAllBeforeSaving) {
    LinkSettings settings;
    settings.OneModemActive = 0;
    SettingsDialogValues values = DialogValuesFrom(settings);
    values.OneModemActive = true;
    RecordingTarget target;
    ApplySettingsDialog(values, settings, target);
    EXPECT_THAT(target.calls, ElementsAre("pause all", "save"));
    EXPECT_EQ(settings.OneModemActive, 1);
}

// One bad field refuses the whole dialog. The error names that field's edit control and carries a
// message, no call is recorded, and even the good ClientId edit stays unstored.
TEST(SettingsApply, AWrongFieldAppliesNothingEvenAfterGoodOnes) {
    struct Bad {
        void (*edit)(SettingsDialogValues&);
        const char* control;
    };
    // The server port is refused at 1023 and 65536 and taken at 1024 and 5000. The ping period is
    // refused at 0 and 61 and taken at 60. The local port refuses 80, 70000, signs, letters and
    // empty text. An address needs exactly four non-empty dot-separated decimal parts, none above
    // 255.
    const std::vector<Bad> cases = {
        {[](SettingsDialogValues& v) { v.LocalPort = "80"; }, "Edit1"},
        {[](SettingsDialogValues& v) { v.LocalPort = "70000"; }, "Edit1"},
        {[](SettingsDialogValues& v) { v.LocalPort = "10x5"; }, "Edit1"},
        {[](SettingsDialogValues& v) { v.LocalPort = ""; }, "Edit1"},
        {[](SettingsDialogValues& v) { v.LocalPort = "-1025"; }, "Edit1"},
        {[](SettingsDialogValues& v) { v.ServerPort = "1023"; }, "Edit3"},
        {[](SettingsDialogValues& v) { v.ServerPort = "65536"; }, "Edit3"},
        {[](SettingsDialogValues& v) { v.PingPeriod = "0"; }, "Edit5"},
        {[](SettingsDialogValues& v) { v.PingPeriod = "61"; }, "Edit5"},
        {[](SettingsDialogValues& v) { v.PingPeriod = "five"; }, "Edit5"},
        {[](SettingsDialogValues& v) { v.ServerAddress = "relay.example"; }, "Edit2"},
        {[](SettingsDialogValues& v) { v.ServerAddress = "10.0.0"; }, "Edit2"},
        {[](SettingsDialogValues& v) { v.ServerAddress = "10.0.0.256"; }, "Edit2"},
        {[](SettingsDialogValues& v) { v.ServerAddress = "10.0.0.1.2"; }, "Edit2"},
        {[](SettingsDialogValues& v) { v.ServerAddress = "10..0.1"; }, "Edit2"},
        {[](SettingsDialogValues& v) { v.ClientId = "Zoë"; }, "Edit4"},  // not in code page 1251
        {[](SettingsDialogValues& v) { v.ClientPassword = "pé日"; }, "Edit6"},
    };
    for (const Bad& bad : cases) {
        // The settings are in client mode, so the relay fields are checked and a wrong one stops
        // the apply; the direct-mode test below behaves differently.
        LinkSettings settings = Client();
        const LinkSettings before = settings;
        SettingsDialogValues values = DialogValuesFrom(settings);
        values.ClientId = "changed";  // a good change that must not be taken
        values.OneModemActive = false;
        bad.edit(values);
        RecordingTarget target;
        const auto result = ApplySettingsDialog(values, settings, target);
        ASSERT_TRUE(std::holds_alternative<SettingsError>(result)) << bad.control;
        EXPECT_EQ(std::get<SettingsError>(result).Control, bad.control);
        EXPECT_FALSE(std::get<SettingsError>(result).Message.empty());
        EXPECT_THAT(target.calls, IsEmpty());
        EXPECT_EQ(settings.ClientId, before.ClientId);
        // Client() leaves OneModemActive at 1, so a 1 here shows that the false set on the dialog
        // was not stored.
        EXPECT_EQ(settings.OneModemActive, 1);
    }
}

// Direct mode greys the relay's fields out, so the caret cannot go there to
// mend a value: a good one is taken without a restart, a wrong one leaves
// the setting as it was and does not hold up the rest.
TEST(SettingsApply, TheRelaysFieldsInDirectModeTakeGoodValuesAndKeepWrongOnesOut) {
    // Each case names a dialog text member by pointer, gives the text typed into it, and says
    // whether that text must end up stored.
    struct Case {
        const char* field;
        std::string SettingsDialogValues::*text;
        const char* typed;
        bool taken;
    };
    using V = SettingsDialogValues;
    const Case cases[] = {
        {"id", &V::ClientId, "op1", true},
        {"id", &V::ClientId, "Zoë", false},
        {"password", &V::ClientPassword, "pw12", true},
        {"password", &V::ClientPassword, "pé日", false},
        {"address", &V::ServerAddress, "10.1.2.3", true},
        {"address", &V::ServerAddress, "relay.example", false},
        {"server port", &V::ServerPort, "5001", true},
        {"server port", &V::ServerPort, "99", false},
        {"ping", &V::PingPeriod, "12", true},
        {"ping", &V::PingPeriod, "61", false},
    };
    // Both starting points end in direct mode: one is already there, the other leaves client mode
    // in the same apply.
    for (const bool fromClientMode : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed + (fromClientMode ? ", client mode left" : ""));
            LinkSettings settings = fromClientMode ? Client() : Direct();
            // The starting port is valid, so a refused typed port can be compared with a value the
            // dialog itself shows again.
            settings.ServerPort = 5000;
            SettingsDialogValues values = DialogValuesFrom(settings);
            const std::string before = values.*c.text;
            values.ClientMode = false;
            values.LocalPort = "2000";  // and a change beside it
            values.*c.text = c.typed;
            RecordingTarget target;
            ASSERT_TRUE(std::holds_alternative<SettingsChanges>(ApplySettingsDialog(values, settings, target)));
            // A taken text reads back as typed and a refused one reads back as before the edit.
            // Either way the apply succeeds, and the local port and mode change beside it are
            // stored.
            EXPECT_EQ(DialogValuesFrom(settings).*c.text, c.taken ? c.typed : before);
            EXPECT_EQ(settings.LocalPort, 2000);
            EXPECT_EQ(settings.ClientMode, 0);
        }
    }
}

TEST(SettingsApply, NumbersAndAddressesAreReadAsTyped) {
    LinkSettings settings = Client();
    SettingsDialogValues values = DialogValuesFrom(settings);
    // The surrounding spaces are dropped. 65535, 1024 and 60 sit at the edges of their ranges and
    // are accepted.
    values.LocalPort = " 65535 ";
    values.ServerPort = "1024";
    values.PingPeriod = "60";
    // Each part is read as a decimal number, so 001 becomes 1.
    values.ServerAddress = "192.168.001.10";
    RecordingTarget target;
    ASSERT_TRUE(std::holds_alternative<SettingsChanges>(ApplySettingsDialog(values, settings, target)));
    EXPECT_EQ(settings.LocalPort, 65535);
    EXPECT_EQ(settings.PingPeriod, 60);
    EXPECT_EQ(settings.ServerAddress, (std::array<std::uint8_t, 4>{192, 168, 1, 10}));
}

TEST(SettingsApply, AStoredValueTheDialogWouldRefuseStillLetsOkThrough) {
    LinkSettings settings = Direct();
    // An untouched stored value outside the dialog's range does not block the apply and is kept as
    // 80.
    settings.ServerPort = 80;  // from an old file
    SettingsDialogValues values = DialogValuesFrom(settings);
    values.OneModemActive = false;
    RecordingTarget target;
    ASSERT_TRUE(std::holds_alternative<SettingsChanges>(ApplySettingsDialog(values, settings, target)));
    EXPECT_EQ(settings.ServerPort, 80);
}

// Credentials are kept as 8-byte code page 1251 strings and shown in the dialog as UTF-8. Equality
// is judged on the stored bytes, so an unchanged id and password in client mode only store and do
// not restart.
TEST(SettingsApply, CredentialsCompareAsStoredBytes) {
    LinkSettings settings = Client();
    settings.ClientId = MakeShortString<8>(Utf8ToCp1251("Ёжик"));
    settings.ClientPassword = MakeShortString<8>(Utf8ToCp1251("пароль12"));
    SettingsDialogValues values = DialogValuesFrom(settings);
    EXPECT_EQ(values.ClientId, "Ёжик");
    RecordingTarget target;
    ApplySettingsDialog(values, settings, target);
    EXPECT_THAT(target.calls, ElementsAre("save"));

    // A stored byte with no character of its own (0x98) shows as a stand-in;
    // left as it is, it neither restarts the link nor changes the value.
    settings.ClientPassword = MakeShortString<8>("a\x98");
    values = DialogValuesFrom(settings);
    target.calls.clear();
    ApplySettingsDialog(values, settings, target);
    EXPECT_THAT(target.calls, ElementsAre("save"));
    EXPECT_EQ(settings.ClientPassword.Text(), "a\x98");

    // Longer than the field: the first 8 characters are kept.
    values.ClientId = "абвгдежзи";
    target.calls.clear();
    ApplySettingsDialog(values, settings, target);
    EXPECT_EQ(settings.ClientId.Text(), Utf8ToCp1251("абвгдежз"));
    EXPECT_EQ(target.calls, kRestart);
}

}  // namespace
}  // namespace dlk::client
