/*
 * Two rules over the pages' copy of the controls: the serial-line and packet values forced on a
 * unit type that fixes them, and which text fields the check boxes leave within the user's reach.
 */
#include "config/core/settings_pages.h"

namespace dlk::config {

void ForceFixedSettings(SettingsPages& pages) {
    pages.PacketLength = "0";
    pages.PacketTimeout = "3";
    pages.Flags.Compression = false;
    pages.BaudIndex = 3;      // 9600
    pages.DataBitsIndex = 1;  // 8
    pages.ParityIndex = 0;
    pages.StopBitsIndex = 0;
    pages.Flags.DtrControl = false;
    pages.Flags.InvertTx = false;
    pages.Flags.InvertRx = false;
}

bool FieldEnabled(const SettingsPages& pages, TextField field) {
    using P = SettingsPages;
    if (field == &P::NtpServer || field == &P::Apn || field == &P::Login || field == &P::Password)
        return pages.WorksBySchedule;
    if (field == &P::AutoDisconnect) return pages.Flags.ConnectOnCall;
    if (field == &P::SmsText) return pages.Flags.AlarmSms;
    // Any field no check box gates stays open.
    return true;
}

}  // namespace dlk::config
