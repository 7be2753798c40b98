#pragma once
// A first-in first-out list of diagnostic messages, kept by the AVI reader and writer.
#include <list>
#include <string>

namespace aviio {

class LoggingObject
{
public:
    void log(const std::string& message);
    void clearMessages();
    // Moves the oldest message into `message`; false when there is none.
    bool takeMessage(std::string& message);

private:
    std::list<std::string> messages;
};

// printf-style formatting into a standard string, for log messages.
std::string formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace aviio
