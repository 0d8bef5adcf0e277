/*
 * Cuts fuzzer data into options and text, and keeps the services and the prompt the harnesses hand
 * to the parsers. resetServices sets the prompt's answer and builds the services; useComma and
 * formats then work on those same services. A failed check ends the process.
 */
#include "FuzzSupport.h"

#include "platform/ui/Prompt.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace velmora::fuzz {

namespace {

// Owned by resetServices and null until its first call; useComma and formats follow it untested,
// so the reset must come first.
common::BasicMeetServices* current = nullptr;

// Answers every question the same way and records nothing, so a long run keeps no memory.
class AnsweringPrompt : public ui::Prompt {
public:
    bool yes = true;

    void message(const QString&, const QString&, ui::Icon) override {}
    ui::Answer yesNo(const QString&, const QString&, ui::Icon) override { return yes ? ui::Answer::Yes : ui::Answer::No; }
    ui::Answer yesNoCancel(const QString&, const QString&, ui::Icon) override
    {
        // A refusal is given as Cancel here, never as No.
        return yes ? ui::Answer::Yes : ui::Answer::Cancel;
    }
    QString input(const QString&, const QString&, const QString& defaultValue) override { return defaultValue; }
};

AnsweringPrompt& answering()
{
    static AnsweringPrompt prompt;
    return prompt;
}

} // namespace

Input split(const std::uint8_t* data, std::size_t size)
{
    Input in;
    if (size == 0)
        return in;
    in.options = data[0];
    in.text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    return in;
}

common::BasicMeetServices& resetServices(bool yes)
{
    answering().yes = yes;
    static std::unique_ptr<common::BasicMeetServices> services;
    // The previous services are destroyed here, so a reference kept from an earlier call dangles.
    services = std::make_unique<common::BasicMeetServices>();
    current = services.get();
    return *services;
}

ui::Prompt& prompt() { return answering(); }

void useComma(bool comma)
{
    current->systemFormats.decimalPoint = !comma;
}

const common::SystemFormats& formats()
{
    return current->systemFormats;
}

void check(bool condition, const QString& input, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\ninput: \"%s\"\n", what, input.toUtf8().constData());
    std::abort();
}

} // namespace velmora::fuzz
