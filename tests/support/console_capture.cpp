/*
 * Points descriptors 1 and 2 at unlinked temporary files and reads the text back at the end. The
 * constructor redirects, finish() restores and collects, and the destructor calls finish() in case
 * the test did not.
 */
#include "support/console_capture.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace lumivex::testing {

namespace {

// Runs before each switch of descriptors; otherwise earlier buffered output would land in the
// capture, and captured output on the console.
void flushEverything()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

}  // namespace

ConsoleCapture::ConsoleCapture()
{
    flushEverything();
    start(out_);
    start(err_);
    running_ = true;
}

ConsoleCapture::~ConsoleCapture()
{
    finish();
}

void ConsoleCapture::start(Stream& stream)
{
    char name[] = "/tmp/lumivex-console-XXXXXX";
    stream.file = ::mkstemp(name);
    ::unlink(name);
    stream.saved = ::dup(stream.fd);
    ::dup2(stream.file, stream.fd);
}

std::string ConsoleCapture::stop(Stream& stream)
{
    ::dup2(stream.saved, stream.fd);
    ::close(stream.saved);
    // The duplicated descriptors share one file offset, left at the end by the writes, hence the
    // rewind before reading.
    std::string text;
    char buffer[4096];
    ::lseek(stream.file, 0, SEEK_SET);
    for (ssize_t got = 0; (got = ::read(stream.file, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(stream.file);
    return text;
}

CapturedConsole ConsoleCapture::finish()
{
    if (!running_)
        return {};
    running_ = false;
    flushEverything();
    CapturedConsole captured;
    captured.out = stop(out_);
    captured.err = stop(err_);
    return captured;
}

}  // namespace lumivex::testing
