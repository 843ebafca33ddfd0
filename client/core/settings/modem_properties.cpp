/*
 * Converts a modem's stored settings into the texts the properties dialog shows, and checks those
 * texts back into settings. The validator rebuilds the shown values from the current settings to
 * tell an untouched name, which keeps its stored bytes, from an edited one that must fit code page
 * 1251. Addresses are refused only while Modbus is on; otherwise a wrong one keeps the current
 * value.
 */
#include "client/core/settings/modem_properties.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/encoding/cp1251.h"
#include "platform/encoding/cp1251_refusal.h"

namespace dlk::client {
namespace {

// Accepts 0..255 between spaces and tabs, digits only: " 42 " gives 42. "300", "1x" and "-1" are
// refused, the last because from_chars into unsigned takes no sign.
std::optional<std::uint8_t> ParseAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || text.size() > 3) return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

ModemPropertiesValues PropertiesValuesFrom(const ModemUserSettings& s) {
    ModemPropertiesValues v;
    v.Name = Cp1251ToUtf8(s.Name.Text());
    v.PausedAtStart = s.PausedAtStart != 0;
    v.Modbus = s.Modbus != 0;
    v.ModbusLo = std::to_string(s.ModbusLo);
    v.ModbusHi = std::to_string(s.ModbusHi);
    return v;
}

std::variant<ModemUserSettings, SettingsError> ValidateModemProperties(const ModemPropertiesValues& values,
                                                                       const ModemUserSettings& current) {
    const bool nameAsShown = values.Name == PropertiesValuesFrom(current).Name;
    if (!nameAsShown && !FitsCp1251(values.Name)) return SettingsError{"Edit1", Cp1251RefusalText("имя")};
    const auto hi = ParseAddress(values.ModbusHi);
    // Hi is checked before lo, so with both wrong the error names Edit3.
    if (!hi && values.Modbus) return SettingsError{"Edit3", "hi-адрес должен быть числом от 0 до 255"};
    const auto lo = ParseAddress(values.ModbusLo);
    if (!lo && values.Modbus) return SettingsError{"Edit2", "lo-адрес должен быть числом от 0 до 255"};
    ModemUserSettings s;
    s.Name = nameAsShown ? current.Name : MakeShortString<31>(Utf8ToCp1251(values.Name));
    s.PausedAtStart = values.PausedAtStart ? 1 : 0;
    s.Modbus = values.Modbus ? 1 : 0;
    // With Modbus off a wrong address gives nullopt here, and the current value is kept.
    s.ModbusLo = lo.value_or(current.ModbusLo);
    s.ModbusHi = hi.value_or(current.ModbusHi);
    return s;
}

}  // namespace dlk::client
