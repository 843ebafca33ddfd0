#pragma once

#include <string>
#include <string_view>

namespace dlk {

// What every program says when it refuses a typed text that code page 1251
// cannot hold (stored, its characters would come back as '?'): one sentence,
// naming the field by the words of its label (UTF-8).
std::string Cp1251RefusalText(std::string_view field);

}  // namespace dlk
