#pragma once

// Shared by the fuzz harnesses: the first byte of an input chooses options (one bit each), the
// rest is the text under test. A failed check aborts, so libFuzzer keeps the input that shows it.

#include "common/MeetServices.h"
#include "platform/ui/Prompt.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

struct Input {
    std::uint8_t options = 0;
    QString text;
    bool option(int bit) const { return (options >> bit) & 1; }
};

// Splits raw fuzzer data; the text is read as UTF-8.
Input split(const std::uint8_t* data, std::size_t size);

// Makes fresh meet services (returned, to be set as the input asks and handed to the parser) and
// sets the prompt to answer every question with `yes`. Call once per input, before the parser runs.
common::BasicMeetServices& resetServices(bool yes);

// The prompt handed to the parsers: it answers as the last reset asked and keeps nothing.
ui::Prompt& prompt();

// Sets the decimal separator of the services last made: a comma when `comma`.
void useComma(bool comma);

// The formats of the services last made.
const common::SystemFormats& formats();

// Aborts with the input and a reason when `condition` is false.
void check(bool condition, const QString& input, const char* what);

} // namespace velmora::fuzz
