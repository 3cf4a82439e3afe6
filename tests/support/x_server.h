// An Xvfb of the test's own, on a display number it chose itself (so tests
// running at once never share one); ended with the object. The bench has
// its own, in shell (bench/cpu_session.sh).
#pragma once

#include <sys/types.h>

#include <string>

class XServer {
public:
    // A screen of size ("WIDTHxHEIGHT", 24-bit) with a black root window,
    // or a white one.
    explicit XServer(const std::string& size = "1024x768", bool whiteRoot = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // ":N", or empty when Xvfb could not be started.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
