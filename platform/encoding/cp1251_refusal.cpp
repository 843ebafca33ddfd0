/*
 * Builds the refusal sentence for a typed text that code page 1251 cannot hold, with the field's
 * label words quoted inside it.
 */
#include "platform/encoding/cp1251_refusal.h"

namespace dlk {

std::string Cp1251RefusalText(std::string_view field) {
    return "В поле «" + std::string(field) +
           "» есть знаки, которых нет в кодировке 1251: сохранить такой текст нельзя.";
}

}  // namespace dlk
