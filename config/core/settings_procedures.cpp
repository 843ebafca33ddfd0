/*
 * Runs the window's two settings exchanges over a ReportLink. OpenUnit identifies a unit, picks
 * its mode from the type table, and reads and decodes its settings. ApplySettings checks and
 * encodes the pages, sends the writes, and folds those that went out into the held copy.
 */
#include "config/core/settings_procedures.h"

#include "config/core/device_types.h"
#include "config/core/settings_transfer.h"
#include "framework/core/str_to_int.h"

namespace dlk::config {

LinkStatus OpenUnit(ReportLink& link, UnitMode found_as, char decimal_separator, SettingsPages& pages,
                    ScheduleTable& schedule, OpenedUnit& opened) {
    // Reset first, so that a failed identification leaves Identified false and nothing from an
    // earlier unit.
    opened = {};
    if (const LinkStatus status = link.Identify(opened.Identity); status != LinkStatus::Ok) return status;
    opened.Identified = true;
    const DeviceTypeRow& row = DeviceTypeFor(opened.Identity.DeviceType);
    // A type the table does not know is opened as a boot loader whatever discovery found, so its
    // settings are never read.
    opened.Mode = row.Known ? found_as : UnitMode::BootLoader;
    if (opened.Mode == UnitMode::Normal) {
        SettingsAsRead& read = opened.AsRead;
        if (const LinkStatus status = ReadSettingsMemory(link, row.SmsPage, read.Memory); status != LinkStatus::Ok)
            return status;
        DecodeSettings(read.Memory, row.SmsPage, decimal_separator, pages, schedule);
        // The held copy is taken before forcing, so it records what the unit holds rather than the
        // forced values.
        read.Pages = pages;
        if (row.FixedSettings) ForceFixedSettings(pages);
    }
    return LinkStatus::Ok;
}

IdentityTexts DescribeIdentity(const UnitIdentity& identity) {
    return {std::to_string(identity.UsbProgramVersion), std::to_string(identity.SerialNumber),
            DeviceTypeLabel(identity.DeviceType), std::to_string(identity.MainProgramVersion),
            std::to_string(identity.HardwareMajor) + "." + std::to_string(identity.HardwareMinor)};
}

ApplyResult ApplySettings(ReportLink& link, std::uint8_t device_type, char decimal_separator, SettingsPages& pages,
                          const ScheduleTable& schedule, SettingsAsRead* as_read) {
    const bool with_sms = DeviceTypeFor(device_type).SmsPage;
    if (const TextField unfit = FirstUnfitText(pages, with_sms, as_read)) return {ApplyOutcome::BadText, {}, unfit, {}};
    SettingsWriting writing;
    try {
        writing = EncodeSettings(pages, schedule, with_sms, decimal_separator, as_read);
    } catch (const EConvertError& error) {
        return {ApplyOutcome::BadNumber, error.what(), nullptr, {}};
    }
    pages.SerialLine = writing.SerialLine;
    // A dropped value goes out as held, and the field shows what goes out;
    // with nothing held there is nothing to show instead.
    if (as_read == nullptr)
        writing.Dropped.clear();
    else
        for (const TextField field : writing.Dropped) pages.*field = as_read->Pages.*field;
    // Counts the writes that went out before any failure, and only those reach as_read. For
    // example, if the third of five writes fails, the first two are taken.
    std::size_t sent = 0;
    const LinkStatus status = SendSettingsWrites(link, writing.Writes, sent);
    if (as_read != nullptr) TakeWrites(*as_read, std::span(writing.Writes).first(sent), with_sms, decimal_separator);
    if (status != LinkStatus::Ok) return {ApplyOutcome::LinkFailed, LinkStatusMessage(status), {}, writing.Dropped};
    return {ApplyOutcome::Done, kDoneText, {}, writing.Dropped};
}

}  // namespace dlk::config
