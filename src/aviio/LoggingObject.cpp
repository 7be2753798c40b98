/*
 * Queues messages at the back and hands them out from the front, and builds formatted text by
 * measuring first and printing second.
 */
#include "aviio/LoggingObject.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace aviio {

void LoggingObject::log(const std::string& message)
{
    messages.push_back(message);
}

void LoggingObject::clearMessages()
{
    messages.clear();
}

bool LoggingObject::takeMessage(std::string& message)
{
    if (messages.empty())
        return false;
    message = std::move(messages.front());
    messages.pop_front();
    return true;
}

std::string formatMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args fresh for
    // printing.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // One char more for the terminator: a text of 2 needs 3.
        std::vector<char> buffer(size_t(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), size_t(length));
    }
    va_end(args);
    return text;
}

} // namespace aviio
