/*
 * Moves the settings between the unit's memory pages and the editable page texts and schedule
 * table. Page 0 holds the settings, page 1 the schedule and page 2 the SMS. Reading fetches the
 * blocks of SettingsReadingOrder into a SettingsMemory, and DecodeSettings turns that copy into
 * texts. Writing runs through a ReadBack: EncodeSettings converts every number before it builds
 * any write, then lays the writes out in send order, split into payload-sized pieces.
 * SendSettingsWrites sends them, and TakeWrites replays the sent ones into the held copy so that
 * the next encode compares against what the unit now holds.
 */
#include "config/core/settings_transfer.h"

#include <algorithm>
#include <string>

#include "config/core/quoted_field.h"
#include "framework/core/str_to_int.h"
#include "platform/encoding/cp1251.h"
#include "platform/encoding/short_string.h"

namespace dlk::config {
namespace {

// Page 0.
constexpr std::uint8_t kSettingsBlock = 0x00;
// Page-0 offsets, each with its size on the lines below. The APN, for example, spans 0x10 to 0x2F.
// The time zone is at 0xFE, and the byte after it at 0xFF holds the schedule switch and count.
constexpr std::uint8_t kApn = 0x10, kLogin = 0x30, kPassword = 0x50, kNtpServer = 0x60;
constexpr std::uint8_t kServerAddress = 0x80, kServerPort = 0xB0, kTimeZone = 0xFE;
constexpr std::size_t kApnSize = 32, kLoginSize = 32, kPasswordSize = 16, kNtpServerSize = 32;
constexpr std::size_t kServerAddressSize = 48, kServerPortSize = 8;
// The time-out is a little-endian word at 0xB8-0xB9 and the length a byte at 0xBA. With the 8-byte
// port at 0xB0 they make the 12-byte write from 0xB0, whose last byte 0xBB is kept as read.
constexpr std::uint8_t kPacketTimeout = 0xB8, kPacketLength = 0xBA;
// The settings block is laid out as the 8-byte serial line record, the flags at 8, auto-disconnect
// at 9, ping at 10, and bytes 11-15 carried back as read.
constexpr std::uint8_t kAutoDisconnect = 0x09, kPingPeriod = 0x0A, kSettingsBlockRest = 0x0B;
constexpr std::size_t kSettingsBlockSize = 16;
// The top bit of byte 0xFF is the switch. Its remaining bits, masked with kMaxSchedulePoints, are
// the point count.
constexpr std::uint8_t kScheduleSwitch = 0x80;
// The zone is stored as index + 1. A stored 1 gives index 0, while 0 or 12 give -1, meaning no
// zone.
constexpr int kTimeZoneItems = 11;
// Page 2.
constexpr std::uint8_t kSmsHead = 0x00, kSmsPhone = 0x0A, kSmsLength = 0x16, kSmsText = 0x1E;
// The text field is a length byte followed by up to 70 characters. On page 2 the fixed head takes
// 0x00-0x09, the phone 0x0A-0x15, the length text 0x16-0x1D and the message text starts at 0x1E.
constexpr std::size_t kSmsTextField = 71, kSmsPhoneSize = 12;
constexpr std::uint8_t kSchedulePage = 1, kSmsPage = 2;
// A schedule record is a little-endian word with bit 14 as on/off and the low 14 bits as the
// minute. For example, minute 60 switched on gives 0x403C, stored as 3C 40.
constexpr std::uint16_t kOnBit = 0x4000, kMinuteBits = 0x3FFF;

// Returns a view into the page without copying. Address plus size must stay inside the page.
std::span<const std::uint8_t> Field(const SettingsPage& page, std::uint8_t address, std::size_t size) {
    return std::span(page).subspan(address, size);
}

std::string QuotedText(const SettingsPage& page, std::uint8_t address, std::size_t size) {
    return Cp1251ToUtf8(DecodeQuotedField(Field(page, address, size)));
}

// Sixteen bytes at a time from `address` on, the last piece as long as is left.
void AddField(std::vector<MemoryWrite>& writes, std::uint8_t page, std::uint8_t address,
              std::span<const std::uint8_t> bytes) {
    // Splits a field into payload-sized pieces. A 32-byte APN at 0x10 becomes writes at 0x10 and
    // 0x20 of 16 bytes each. The 71-byte SMS text at 0x1E becomes four writes of 16 and one of 7,
    // at 0x1E, 0x2E, 0x3E, 0x4E and 0x5E.
    for (std::size_t at = 0; at < bytes.size(); at += kReportPayloadSize) {
        const std::size_t size = std::min(kReportPayloadSize, bytes.size() - at);
        writes.push_back({{page, static_cast<std::uint8_t>(address + at), static_cast<std::uint8_t>(size)},
                          {bytes.begin() + at, bytes.begin() + at + size}});
    }
}

// Page-2 texts go out as the raw characters of the string, with no terminator added.
void AddText(std::vector<MemoryWrite>& writes, std::uint8_t address, std::string_view ascii) {
    AddField(writes, kSmsPage, address, std::span(reinterpret_cast<const std::uint8_t*>(ascii.data()), ascii.size()));
}

}  // namespace

// The order is NTP server, APN, login, password, the time-zone pair, the whole schedule page, the
// settings block, the server address and the port block.
std::vector<MemoryBlock> SettingsReadingOrder(bool with_sms) {
    std::vector<MemoryBlock> order = {
        {0, kNtpServer, 16}, {0, kNtpServer + 16, 16}, {0, kApn, 16},      {0, kApn + 16, 16},
        {0, kLogin, 16},     {0, kLogin + 16, 16},     {0, kPassword, 16}, {0, kTimeZone, 2},
    };
    // The schedule page is read whole, as 16 blocks of 16 bytes.
    for (int k = 0; k < 16; ++k) order.push_back({kSchedulePage, static_cast<std::uint8_t>(16 * k), 16});
    // The port block at 0xB0 also brings in the time-out and packet length at 0xB8-0xBA.
    for (MemoryBlock b : {MemoryBlock{0, kSettingsBlock, 16},
                          {0, kServerAddress, 16},
                          {0, kServerAddress + 16, 16},
                          {0, kServerAddress + 32, 16},
                          {0, kServerPort, 16}})
        order.push_back(b);
    // The block from 0x0A covers the phone and the length text. Five blocks from 0x1E cover the
    // 71-byte message. The fixed head is never read.
    if (with_sms) {
        order.push_back({kSmsPage, kSmsPhone, 16});
        for (int k = 0; k < 5; ++k) order.push_back({kSmsPage, static_cast<std::uint8_t>(kSmsText + 16 * k), 16});
    }
    return order;
}

// Returns at the first status that is not Ok, with the earlier blocks already copied into
// `memory`. Only an Ok result leaves a complete copy to decode.
LinkStatus ReadSettingsMemory(ReportLink& link, bool with_sms, SettingsMemory& memory) {
    for (const MemoryBlock& b : SettingsReadingOrder(with_sms)) {
        if (const LinkStatus status = link.ReadMemory(b.Page, b.Address, b.Count); status != LinkStatus::Ok)
            return status;
        // The count is bounded by the page end, so a block near the end never copies past its
        // page.
        const std::size_t size = std::min<std::size_t>(b.Count, kSettingsPageSize - b.Address);
        std::copy_n(link.Reply().Data.begin(), size, memory[b.Page].begin() + b.Address);
    }
    return LinkStatus::Ok;
}

void DecodeSettings(const SettingsMemory& memory, bool with_sms, char decimal_separator, SettingsPages& pages,
                    ScheduleTable& schedule) {
    const SettingsPage& p0 = memory[0];
    pages.NtpServer = QuotedText(p0, kNtpServer, kNtpServerSize);
    pages.Apn = QuotedText(p0, kApn, kApnSize);
    pages.Login = QuotedText(p0, kLogin, kLoginSize);
    pages.Password = QuotedText(p0, kPassword, kPasswordSize);

    // Subtracts one to undo the stored index + 1. Any stored value outside 1-11 becomes -1.
    const int zone = p0[kTimeZone] - 1;
    pages.TimeZoneIndex = zone >= 0 && zone < kTimeZoneItems ? zone : -1;
    pages.WorksBySchedule = (p0[kTimeZone + 1] & kScheduleSwitch) != 0;
    // Keeps only the count bits of the byte the switch shares.
    schedule.PointCount = p0[kTimeZone + 1] & kMaxSchedulePoints;
    schedule.Highlighted = false;
    const SettingsPage& p1 = memory[kSchedulePage];
    // Every record is decoded, not only the first PointCount of them. The third member is always
    // set to 0.
    for (std::size_t k = 0; k < kScheduleRecords; ++k) {
        const std::uint16_t word = static_cast<std::uint16_t>(p1[2 * k] | (p1[2 * k + 1] << 8));
        schedule.Points[k] = {static_cast<std::uint16_t>(word & kMinuteBits),
                              static_cast<std::uint8_t>((word & kOnBit) != 0), 0};
    }

    // The first 8 bytes form the serial line record. Each combo index changes only when the stored
    // value matches an entry, so a value no box offers leaves the previous selection in place.
    pages.SerialLine = SerialLineRecord::FromBytes(std::span(p0).first<8>());
    if (const auto i = BaudIndex(pages.SerialLine.Baud)) pages.BaudIndex = *i;
    if (const auto i = DataBitsIndex(pages.SerialLine.DataBits)) pages.DataBitsIndex = *i;
    if (const auto i = ParityIndex(pages.SerialLine.Parity)) pages.ParityIndex = *i;
    if (const auto i = StopBitsIndex(pages.SerialLine.StopBits)) pages.StopBitsIndex = *i;
    pages.Flags = SettingsFlags::FromByte(p0[8]);
    pages.AutoDisconnect = std::to_string(DecodeAutoDisconnect(p0[kAutoDisconnect]));
    pages.PingPeriod = std::to_string(DecodePingPeriod(p0[kPingPeriod]));

    pages.ServerAddress = QuotedText(p0, kServerAddress, kServerAddressSize);
    pages.ServerPort = QuotedText(p0, kServerPort, kServerPortSize);
    // Builds the little-endian word at 0xB8-0xB9, which is the same word EncodeSettings puts back,
    // and formats it with the caller's decimal separator.
    pages.PacketTimeout = FormatPacketTimeout(
        static_cast<std::uint16_t>(p0[kPacketTimeout] | (p0[kPacketTimeout + 1] << 8)), decimal_separator);
    pages.PacketLength = std::to_string(p0[kPacketLength]);

    // Without SMS, the phone and message texts keep whatever they held before.
    if (!with_sms) return;
    const SettingsPage& p2 = memory[kSmsPage];
    pages.Phone = Cp1251ToUtf8(DecodePhoneNumber(std::span(p2).subspan<kSmsPhone, kSmsPhoneSize>()));
    // A length above 70 is cut to the field rather than read past it.
    pages.SmsText = Cp1251ToUtf8(ReadShortString(Field(p2, kSmsText, kSmsTextField)));
}

namespace {

// The memory as read, or zeros when nothing was read, and whether a page
// field goes back as it was read; the fields dropped on the way are kept.
class ReadBack {
public:
    // Holds references only, so `pages` and `*as_read` must outlive the object. A null `as_read`
    // means no field counts as unchanged and no-owner bytes come back as zeros.
    ReadBack(const SettingsPages& pages, const SettingsAsRead* as_read) : pages_(pages), as_read_(as_read) {}

    // Compares the typed text with the text decoded from the held copy. If the user retyped the
    // value the page already showed, the field still counts as unchanged and goes back byte for
    // byte.
    bool Unchanged(TextField field) const { return as_read_ != nullptr && pages_.*field == as_read_->Pages.*field; }
    // A text goes back as read while unchanged, and while it is one the
    // unit could not hold in an edit the user cannot reach to mend it.
    bool TextAsRead(TextField field) {
        if (Unchanged(field)) return true;
        // The checks run in this order: a changed text that is enabled or representable in code
        // page 1251 is encoded as typed. Only a greyed-out text that cannot be held is dropped and
        // sent back as read.
        if (FieldEnabled(pages_, field) || FitsCp1251(pages_.*field)) return false;
        dropped_.push_back(field);
        return true;
    }
    // A changed number converted, or `stored` for one unchanged or out of
    // the user's reach and not converting.
    template <class T, class Convert>
    T Number(TextField field, T stored, Convert convert) {
        // An unchanged number is never parsed, so the stored value returns even when its text
        // would not convert back exactly.
        if (Unchanged(field)) return stored;
        try {
            return convert(pages_.*field);
        } catch (const EConvertError&) {
            // Rethrowing for an enabled edit makes EncodeSettings fail before any write exists. A
            // greyed-out edit instead records the field and keeps the stored value.
            if (FieldEnabled(pages_, field)) throw;
            dropped_.push_back(field);
            return stored;
        }
    }
    const std::vector<TextField>& Dropped() const { return dropped_; }
    std::vector<std::uint8_t> Bytes(std::uint8_t page, std::uint8_t address, std::size_t size) const {
        if (as_read_ == nullptr) return std::vector<std::uint8_t>(size, 0);
        const auto field = Field(as_read_->Memory[page], address, size);
        return {field.begin(), field.end()};
    }
    std::uint8_t Byte(std::uint8_t page, std::uint8_t address) const { return Bytes(page, address, 1)[0]; }

private:
    const SettingsPages& pages_;
    const SettingsAsRead* as_read_;
    std::vector<TextField> dropped_;
};

// A text field as read or as typed.
std::vector<std::uint8_t> QuotedField(ReadBack& read, TextField field, const SettingsPages& pages, std::uint8_t address,
                                      std::size_t size) {
    // The bytes as read are sent when TextAsRead agrees, which also covers a dropped field.
    // Otherwise the typed text is converted to code page 1251 and encoded into `size` bytes.
    if (read.TextAsRead(field)) return read.Bytes(0, address, size);
    return EncodeQuotedField(Utf8ToCp1251(pages.*field), size);
}

}  // namespace

SettingsWriting EncodeSettings(const SettingsPages& pages, const ScheduleTable& schedule, bool with_sms,
                               char decimal_separator, const SettingsAsRead* as_read) {
    ReadBack read(pages, as_read);
    // Every changed number first, in the order the writes need them.
    const std::vector<std::uint8_t> timeout_read = read.Bytes(0, kPacketTimeout, 2);
    // The fallback is the little-endian word as read, or zero without `as_read`.
    const std::uint16_t tenths =
        read.Number(&SettingsPages::PacketTimeout, static_cast<std::uint16_t>(timeout_read[0] | (timeout_read[1] << 8)),
                    [&](std::string_view text) { return ParsePacketTimeout(text, decimal_separator); });
    // Splits the value into two little-endian bytes, low byte first, to match the layout
    // DecodeSettings reads.
    const std::vector<std::uint8_t> timeout = {static_cast<std::uint8_t>(tenths & 0xFF),
                                               static_cast<std::uint8_t>(tenths >> 8)};
    const std::uint8_t packet_length = read.Number(&SettingsPages::PacketLength, read.Byte(0, kPacketLength),
                                                   [](std::string_view text) { return ParsePacketLength(text); });
    const std::uint8_t auto_disconnect =
        read.Number(&SettingsPages::AutoDisconnect, read.Byte(0, kAutoDisconnect),
                    [](std::string_view text) { return EncodeAutoDisconnect(ParseSettingsInteger(text)); });
    const std::uint8_t ping =
        read.Number(&SettingsPages::PingPeriod, read.Byte(0, kPingPeriod),
                    [](std::string_view text) { return EncodePingPeriod(ParseSettingsInteger(text)); });

    SettingsWriting out;
    auto& w = out.Writes;
    // Each quoted field is written on page 0 in payload-sized pieces, through the same read-back
    // rule.
    auto add_quoted = [&](TextField field, std::uint8_t address, std::size_t size) {
        AddField(w, 0, address, QuotedField(read, field, pages, address, size));
    };
    // This order, followed by the settings block, NTP server, zone pair and schedule, is the send
    // order the procedure tests expect.
    add_quoted(&SettingsPages::Apn, kApn, kApnSize);
    add_quoted(&SettingsPages::Login, kLogin, kLoginSize);
    add_quoted(&SettingsPages::Password, kPassword, kPasswordSize);
    add_quoted(&SettingsPages::ServerAddress, kServerAddress, kServerAddressSize);

    // The port, the time-out and the packet length go in one write of 12;
    // byte 11 is not ours and goes back as it came.
    std::vector<std::uint8_t> server =
        QuotedField(read, &SettingsPages::ServerPort, pages, kServerPort, kServerPortSize);
    // The write adds up to 8 bytes of port, 2 of time-out, 1 of packet length and 1 kept byte,
    // giving 12 bytes, which is the single write 0xB0/0C.
    server.insert(server.end(), timeout.begin(), timeout.end());
    server.push_back(packet_length);
    server.push_back(read.Byte(0, kServerPort + 11));
    w.push_back({{0, kServerPort, 12}, server});

    // The settings block: bytes 11-15 are not ours either.
    out.SerialLine = TakeSerialLineSelection(pages.SerialLine, pages.BaudIndex, pages.StopBitsIndex, pages.ParityIndex,
                                             pages.DataBitsIndex);
    // The block adds up to 8 record bytes, the flags, auto-disconnect and ping (11 bytes so far),
    // then the 5 kept bytes 0x0B-0x0F, making 16 bytes.
    const auto line = out.SerialLine.ToBytes();
    std::vector<std::uint8_t> block(line.begin(), line.end());
    block.push_back(pages.Flags.ToByte());
    block.push_back(auto_disconnect);
    block.push_back(ping);
    const std::vector<std::uint8_t> rest = read.Bytes(0, kSettingsBlockRest, kSettingsBlockSize - kSettingsBlockRest);
    block.insert(block.end(), rest.begin(), rest.end());
    w.push_back({{0, kSettingsBlock, kSettingsBlockSize}, block});

    add_quoted(&SettingsPages::NtpServer, kNtpServer, kNtpServerSize);

    // No zone (-1) is stored as 0, which DecodeSettings reads back as -1.
    const bool zone_chosen = pages.TimeZoneIndex >= 0 && pages.TimeZoneIndex < kTimeZoneItems;
    // The count is clamped to kMaxSchedulePoints. Only that many records are encoded.
    const std::uint8_t count = std::min(schedule.PointCount, kMaxSchedulePoints);
    w.push_back({{0, kTimeZone, 2},
                 {static_cast<std::uint8_t>(zone_chosen ? pages.TimeZoneIndex + 1 : 0),
                  static_cast<std::uint8_t>(count | (pages.WorksBySchedule ? kScheduleSwitch : 0))}});

    // Records past the count are written as zero words, even though a read decodes them all.
    std::vector<std::uint8_t> table(2 * kScheduleRecords, 0);
    for (std::size_t k = 0; k < count; ++k) {
        const SchedulePoint& point = schedule.Points[k];
        const std::uint16_t word = (point.Minute & kMinuteBits) | (point.On ? kOnBit : 0);
        table[2 * k] = static_cast<std::uint8_t>(word & 0xFF);
        table[2 * k + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    // The whole table goes out as 16-byte writes on page 1, starting at address 0.
    AddField(w, kSchedulePage, 0, table);

    if (with_sms) {
        // The fixed head is written on every apply, whatever the unit held.
        AddText(w, kSmsHead, "0011000B91");
        // An unchanged phone goes back as its stored bytes. A changed one is always encoded;
        // nothing drops the phone.
        if (read.Unchanged(&SettingsPages::Phone)) {
            AddField(w, kSmsPage, kSmsPhone, read.Bytes(kSmsPage, kSmsPhone, kSmsPhoneSize));
        } else {
            const std::array<char, 12> phone = EncodePhoneNumber(Utf8ToCp1251(pages.Phone));
            AddText(w, kSmsPhone, std::string_view(phone.data(), phone.size()));
        }
        // The array is zero-filled, so bytes past the written string go out as zeros.
        std::array<std::uint8_t, kSmsTextField> text{};
        if (read.TextAsRead(&SettingsPages::SmsText)) {
            // As read, but counting no more characters than the field
            // holds and the page showed, so that the header agrees.
            const std::vector<std::uint8_t> stored = read.Bytes(kSmsPage, kSmsText, kSmsTextField);
            std::copy(stored.begin(), stored.end(), text.begin());
            // Clamps the length byte: a stored 200 is sent as 70, and the page shows the same 70
            // characters.
            text[0] = std::min<std::uint8_t>(text[0], kSmsTextField - 1);
        } else {
            WriteShortString(text, Utf8ToCp1251(pages.SmsText));
        }
        // The two digits are derived from the same length byte that is written, so the header and
        // the text agree. They land at 0x1C-0x1D, the last two bytes of the 8-byte write at 0x16.
        const std::array<char, 2> digits = SmsLengthDigits(text[0]);
        AddText(w, kSmsLength, std::string("0008A7") + digits[0] + digits[1]);
        // Four writes of 16 and one of 7: the unit's field ends there.
        AddField(w, kSmsPage, kSmsText, text);
    }
    out.Dropped = read.Dropped();
    return out;
}

// Uses its own ReadBack, so a call here records nothing in any encode's Dropped list. The list
// follows the order of the writes.
TextField FirstUnfitText(const SettingsPages& pages, bool with_sms, const SettingsAsRead* as_read) {
    ReadBack read(pages, as_read);
    std::vector<TextField> texts = {&SettingsPages::Apn,        &SettingsPages::Login,
                                    &SettingsPages::Password,   &SettingsPages::ServerAddress,
                                    &SettingsPages::ServerPort, &SettingsPages::NtpServer};
    if (with_sms) texts.insert(texts.end(), {&SettingsPages::Phone, &SettingsPages::SmsText});
    for (const TextField field : texts) {
        // A field is reported only when it was changed, its edit is enabled and code page 1251
        // cannot hold it.
        if (!read.TextAsRead(field) && !FitsCp1251(pages.*field)) return field;
    }
    return nullptr;
}

// On failure `sent` is the index of the failing write, so it counts exactly the writes that
// returned Ok. On success it equals writes.size().
LinkStatus SendSettingsWrites(ReportLink& link, std::span<const MemoryWrite> writes, std::size_t& sent) {
    for (sent = 0; sent < writes.size(); ++sent) {
        const MemoryWrite& write = writes[sent];
        const LinkStatus status =
            link.WriteMemory(write.Block.Page, write.Block.Address, write.Block.Count, write.Named);
        if (status != LinkStatus::Ok) return status;
    }
    return LinkStatus::Ok;
}

// Only the Named bytes are copied, limited to the block count and the page end. The pages are then
// decoded from the updated copy, as a fresh read would produce them.
void TakeWrites(SettingsAsRead& held, std::span<const MemoryWrite> writes, bool with_sms, char decimal_separator) {
    for (const MemoryWrite& write : writes) {
        // Bytes past those named went out as the request buffer held them.
        const std::size_t size =
            std::min({write.Named.size(), std::size_t{write.Block.Count}, kSettingsPageSize - write.Block.Address});
        std::copy_n(write.Named.begin(), size, held.Memory[write.Block.Page].begin() + write.Block.Address);
    }
    // The decoded schedule is thrown away, so the held copy keeps no schedule.
    ScheduleTable schedule;  // the schedule is the window's own: the held copy keeps none
    DecodeSettings(held.Memory, with_sms, decimal_separator, held.Pages, schedule);
}

}  // namespace dlk::config
