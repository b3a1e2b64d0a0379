#pragma once

#include <string>

namespace lumivex::testing {

// Everything written to standard output and standard error while a capture
// runs: C stdio, iostreams and Qt's own messages alike, since the file
// descriptors themselves are redirected.
struct CapturedConsole {
    std::string out;
    std::string err;
};

class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Ends the capture (once) and gives what was written.
    CapturedConsole finish();

private:
    struct Stream {
        int fd;
        int saved = -1;
        int file = -1;
    };
    void start(Stream& stream);
    static std::string stop(Stream& stream);

    Stream out_{1};
    Stream err_{2};
    bool running_ = false;
};

}  // namespace lumivex::testing
